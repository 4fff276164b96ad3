# The layering rules the sources keep:
# - app/ and components/ are written against the class library in platform/, so from Qt they
#   include only QtCore's headers (value types such as QString, QStringList, QByteArray, QRect,
#   and QtCore's services), never a header of QtGui, QtWidgets or QScintilla (QWidget, QPainter,
#   QApplication, QScreen, QMenu, ...), and nothing under platform/qt/;
# - the public headers of platform/ (those outside platform/qt/) include no QtWidgets or
#   QScintilla header, and of QtGui only the value types they hold (QColor, QFont, QIcon,
#   QPixmap, QImage): they forward-declare the widget and painting classes they name;
# - no class outside platform/qt/ derives from a Qt class.
# A header is a module's when that module's include folder has it.
#
#   cmake -DSOURCE_DIR=<tree> -DQT_INCLUDES=<dir|dir|...> -P LayeringRule.cmake
#
# Fails with every offending line listed.

cmake_policy(VERSION 3.20)

# Includes still waiting for their own move, as "file:header"; each must still occur, so that the
# list only shrinks.
set(PENDING
    "app/Search.cpp:platform/qt/MemoSearch.h" # the search goes through TMemo
)

string(REPLACE "|" ";" includes "${QT_INCLUDES}")
set(qtcore "")
set(qtgui "")
set(qtwidgets "")
foreach(dir IN LISTS includes)
  if(dir MATCHES "/QtCore/?$")
    set(qtcore "${dir}")
  elseif(dir MATCHES "/QtGui/?$")
    set(qtgui "${dir}")
  elseif(dir MATCHES "/QtWidgets/?$")
    set(qtwidgets "${dir}")
  endif()
endforeach()
if(NOT EXISTS "${qtcore}/QString" OR NOT EXISTS "${qtgui}/QPainter" OR NOT EXISTS "${qtwidgets}/QWidget")
  message(FATAL_ERROR "QtCore's, QtGui's and QtWidgets' include folders not found among: ${QT_INCLUDES}")
endif()
set(GUI_VALUE_TYPES QColor QFont QIcon QPixmap QImage)

set(offences "")

# The header an #include line names, in `header`; false for a line that names none.
macro(included_header line)
  set(header "")
  if("${line}" MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
    set(header "${CMAKE_MATCH_1}")
  endif()
endmacro()

# app/ and components/: QtCore alone, nothing of platform/qt/.
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/app/*.h" "${SOURCE_DIR}/app/*.cpp"
     "${SOURCE_DIR}/components/*.h" "${SOURCE_DIR}/components/*.cpp")
set(seen "")
foreach(source IN LISTS sources)
  file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    included_header("${line}")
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

# The public platform headers: no widget or painting header.
file(GLOB headers RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/platform/*.h")
foreach(source IN LISTS headers)
  file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    included_header("${line}")
    if(header MATCHES "^(QtWidgets|QtGui|Qsci)/"
       OR (header MATCHES "^Q[^/]*$" AND EXISTS "${qtwidgets}/${header}")
       OR (header MATCHES "^Q[^/]*$" AND EXISTS "${qtgui}/${header}" AND NOT header IN_LIST GUI_VALUE_TYPES))
      string(APPEND offences "\n  ${source}: ${line} (forward-declare it)")
    endif()
  endforeach()
endforeach()

# Qt's subclasses: in platform/qt/ alone.
file(GLOB_RECURSE code RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/app/*.h" "${SOURCE_DIR}/app/*.cpp"
     "${SOURCE_DIR}/components/*.h" "${SOURCE_DIR}/components/*.cpp" "${SOURCE_DIR}/platform/*.h"
     "${SOURCE_DIR}/platform/*.cpp")
foreach(source IN LISTS code)
  if(source MATCHES "^platform/qt/")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" lines
       REGEX "^[ \t]*(class|struct)[ \t]+[A-Za-z_:]+[^;{(]*:[^;{(]*(public|protected|private)[ \t]+Q[A-Za-z]+")
  foreach(line IN LISTS lines)
    string(APPEND offences "\n  ${source}: ${line} (a handle of platform/qt/)")
  endforeach()
endforeach()

if(offences)
  message(FATAL_ERROR "The layering rules of platform/README.md are broken:${offences}")
endif()
