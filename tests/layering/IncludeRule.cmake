# The layering rule for includes: app/ and components/ are written against the class library in
# platform/, so from Qt they include only QtCore's headers (value types such as QString,
# QStringList, QByteArray, QRect, and QtCore's services), never a header of QtGui, QtWidgets or
# QScintilla (QWidget, QPainter, QApplication, QScreen, QMenu, ...), and nothing under
# platform/qt/. A header counts as QtCore's when QtCore's include folder has it.
#
#   cmake -DSOURCE_DIR=<tree> -DQTCORE_INCLUDES=<dir|dir|...> -P IncludeRule.cmake
#
# Fails with every offending line listed.

cmake_policy(VERSION 3.20)

# Includes still waiting for their own move, as "file:header"; each must still occur, so that the
# list only shrinks.
set(PENDING
    "app/Search.cpp:platform/qt/MemoSearch.h" # the search goes through TMemo
)

string(REPLACE "|" ";" includes "${QTCORE_INCLUDES}")
set(qtcore "")
foreach(dir IN LISTS includes)
  if(dir MATCHES "/QtCore/?$")
    set(qtcore "${dir}")
  endif()
endforeach()
if(NOT qtcore OR NOT EXISTS "${qtcore}/QString")
  message(FATAL_ERROR "QtCore's include folder not found among: ${QTCORE_INCLUDES}")
endif()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/app/*.h" "${SOURCE_DIR}/app/*.cpp"
     "${SOURCE_DIR}/components/*.h" "${SOURCE_DIR}/components/*.cpp")
set(offences "")
set(seen "")
foreach(source IN LISTS sources)
  file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(header "${CMAKE_MATCH_1}")
    set(bad FALSE)
    if(header MATCHES "^platform/qt/")
      set(bad TRUE)
    elseif(header MATCHES "^Q")
      if(header MATCHES "^([^/]+)/" AND NOT CMAKE_MATCH_1 STREQUAL "QtCore")
        set(bad TRUE)
      elseif(NOT header MATCHES "/" AND NOT EXISTS "${qtcore}/${header}")
        set(bad TRUE)
      endif()
    endif()
    if(bad)
      if("${source}:${header}" IN_LIST PENDING)
        list(APPEND seen "${source}:${header}")
      else()
        string(APPEND offences "\n  ${source}: ${line}")
      endif()
    endif()
  endforeach()
endforeach()

foreach(pending IN LISTS PENDING)
  string(REGEX REPLACE ":.*" "" file "${pending}")
  if(EXISTS "${SOURCE_DIR}/${file}" AND NOT pending IN_LIST seen)
    string(APPEND offences "\n  ${pending} is no longer included: take it off the pending list")
  endif()
endforeach()

if(offences)
  message(FATAL_ERROR "app/ and components/ include only QtCore from Qt and nothing of platform/qt/:${offences}")
endif()
