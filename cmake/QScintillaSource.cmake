# The edit engine built from Debian's own source package of the QScintilla the system ships, with
# our patches applied (cmake/qscintilla/*.patch, in series order), as the static library behind
# the target QScintilla::QScintilla. The engine's code is never copied into our tree: the source
# package is fetched once per build folder through a sources list and apt lists of the build
# folder's own (the system's apt configuration is not touched), and its files are checked as apt
# and dpkg-source check any source package: the .dsc against the signed archive index, the
# tarballs against the .dsc. Only what the program needs is compiled (no lexers, the printer),
# once per build folder and incrementally, like our own code.
#
# -DSCRIBORA_SYSTEM_QSCINTILLA=ON links the system library instead (cmake/FindQScintilla.cmake).

set(_qsci_root ${CMAKE_BINARY_DIR}/qscintilla)
set(_qsci_patches ${CMAKE_SOURCE_DIR}/cmake/qscintilla/width-cache.patch
                   ${CMAKE_SOURCE_DIR}/cmake/qscintilla/long-lines.patch
                   ${CMAKE_SOURCE_DIR}/cmake/qscintilla/fast-fill.patch
                   ${CMAKE_SOURCE_DIR}/cmake/qscintilla/prompt-widen.patch)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_qsci_patches})

# The version the system ships: the source version of its development package.
execute_process(COMMAND dpkg-query -W -f=\${source:Package}=\${source:Version} libqscintilla2-qt6-dev
                OUTPUT_VARIABLE _qsci_source RESULT_VARIABLE _qsci_found ERROR_QUIET)
if(NOT _qsci_found EQUAL 0 OR NOT _qsci_source MATCHES "^qscintilla2=")
  message(FATAL_ERROR "The engine is built from Debian's source package of the installed "
                      "libqscintilla2-qt6-dev, which is not installed (scripts/deps installs it). "
                      "-DSCRIBORA_SYSTEM_QSCINTILLA=ON links the system library instead.")
endif()
string(REGEX REPLACE "^qscintilla2=" "" _qsci_version "${_qsci_source}")
set(_qsci_tree ${_qsci_root}/qscintilla2-${_qsci_version})

function(_qsci_run what)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${_qsci_root} RESULT_VARIABLE result
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "QScintilla's source: ${what} failed:\n${out}")
  endif()
endfunction()

string(REGEX REPLACE "^[0-9]+:" "" _qsci_file_version "${_qsci_version}")
set(_qsci_dsc ${_qsci_root}/qscintilla2_${_qsci_file_version}.dsc)
set(_applied ${_qsci_root}/applied.patch)

# Unpacks the source package anew, fetching it first unless this build folder has it.
function(_qsci_extract)
  if(NOT EXISTS ${_qsci_dsc})
    message(STATUS "Fetching Debian's source package ${_qsci_source} (once for this build folder)")
    file(MAKE_DIRECTORY ${_qsci_root}/apt/lists/partial ${_qsci_root}/apt/cache/archives/partial)
    # The archive the system's own packages come from, for sources, signed by Debian's key.
    set(entry "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]")
    file(WRITE ${_qsci_root}/apt/sources.list
         "${entry} http://deb.debian.org/debian bookworm main\n"
         "${entry} http://deb.debian.org/debian bookworm-updates main\n"
         "${entry} http://deb.debian.org/debian-security bookworm-security main\n")
    set(apt apt-get -q -o Dir::Etc::SourceList=${_qsci_root}/apt/sources.list -o Dir::Etc::SourceParts=/dev/null
        -o Dir::State::Lists=${_qsci_root}/apt/lists -o Dir::Cache=${_qsci_root}/apt/cache
        -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
    _qsci_run("apt-get update" ${apt} update)
    # apt checks the .dsc and the tarballs against the archive's signed index.
    _qsci_run("apt-get source" ${apt} source --download-only ${_qsci_source})
  endif()
  set(again FALSE)
  if(EXISTS ${_qsci_tree})
    set(again TRUE)
  endif()
  file(REMOVE_RECURSE ${_qsci_tree})
  file(REMOVE ${_applied})
  # dpkg-source checks the tarballs' sizes and checksums against the .dsc before it unpacks.
  _qsci_run("dpkg-source -x" dpkg-source --no-copy -x ${_qsci_dsc} ${_qsci_tree})
  # The unpacked files keep the tarball's old times: unpacked anew, over a tree that was built,
  # they are made newer than what was built from it, so that all of it is built again.
  if(again)
    file(GLOB_RECURSE unpacked ${_qsci_tree}/*)
    file(TOUCH_NOCREATE ${unpacked})
  endif()
  file(TOUCH ${_qsci_tree}/.scribora-extracted)
endfunction()

if(NOT EXISTS ${_qsci_tree}/.scribora-extracted)
  _qsci_extract()
endif()

# Our patches, applied once; a changed patch is taken back with its old text and applied anew,
# so that only the files it touches are rebuilt (a tree that no longer takes it back is
# unpacked anew).
set(_wanted "")
foreach(p IN LISTS _qsci_patches)
  file(READ ${p} text)
  string(APPEND _wanted "${text}")
endforeach()
set(_had "")
if(EXISTS ${_applied})
  file(READ ${_applied} _had)
endif()
if(NOT _had STREQUAL _wanted)
  if(NOT _had STREQUAL "")
    execute_process(COMMAND patch -d ${_qsci_tree} -p1 -R -s -f -i ${_applied} RESULT_VARIABLE undone
                    OUTPUT_QUIET ERROR_QUIET)
    if(NOT undone EQUAL 0)
      _qsci_extract()
    endif()
    file(REMOVE ${_applied})
  endif()
  if(NOT _wanted STREQUAL "")
    file(WRITE ${_qsci_root}/wanted.patch "${_wanted}")
    # A tree changed by hand does not take the patches: it is unpacked anew for them.
    execute_process(COMMAND patch -d ${_qsci_tree} -p1 -s -N --dry-run -i ${_qsci_root}/wanted.patch
                    RESULT_VARIABLE fits OUTPUT_QUIET ERROR_QUIET)
    if(NOT fits EQUAL 0)
      _qsci_extract()
    endif()
    _qsci_run("applying cmake/qscintilla/" patch -d ${_qsci_tree} -p1 -s -N -i ${_qsci_root}/wanted.patch)
    file(RENAME ${_qsci_root}/wanted.patch ${_applied})
  endif()
endif()

set(_qt ${_qsci_tree}/src)
set(_sci ${_qsci_tree}/scintilla)
# The Qt layer, without the lexers and the API files, which the program does not use; with the
# engine's printer, through which File > Print prints.
set(_qsci_sources
    ${_qt}/qsciprinter.cpp ${_qt}/Qsci/qsciprinter.h
    ${_qt}/qsciscintilla.cpp ${_qt}/qsciscintillabase.cpp ${_qt}/qscicommand.cpp ${_qt}/qscicommandset.cpp
    ${_qt}/qscidocument.cpp ${_qt}/qscilexer.cpp ${_qt}/qsciabstractapis.cpp ${_qt}/qscistyle.cpp
    ${_qt}/qscistyledtext.cpp ${_qt}/ScintillaQt.cpp ${_qt}/PlatQt.cpp ${_qt}/ListBoxQt.cpp
    ${_qt}/SciClasses.cpp ${_qt}/SciAccessibility.cpp ${_qt}/InputMethod.cpp
    ${_qt}/Qsci/qsciscintilla.h ${_qt}/Qsci/qsciscintillabase.h ${_qt}/Qsci/qscilexer.h
    ${_qt}/Qsci/qsciabstractapis.h ${_qt}/Qsci/qscicommand.h ${_qt}/Qsci/qscicommandset.h
    ${_qt}/ScintillaQt.h ${_qt}/SciClasses.h ${_qt}/SciAccessibility.h ${_qt}/ListBoxQt.h)
# The engine itself; without lexers (no SCI_LEXER) the catalogue and external lexers go too.
file(GLOB _sci_sources ${_sci}/src/*.cpp)
list(REMOVE_ITEM _sci_sources ${_sci}/src/Catalogue.cpp ${_sci}/src/ExternalLexer.cpp)
# The two helpers of the lexers' library that the engine's own code calls, and the lexers'
# link request answered with nothing to link.
list(APPEND _sci_sources ${_sci}/lexlib/CharacterCategory.cpp ${_sci}/lexlib/CharacterSet.cpp
     ${CMAKE_SOURCE_DIR}/cmake/qscintilla/NoLexers.cpp)

add_library(qscintilla_engine STATIC ${_qsci_sources} ${_sci_sources})
set_target_properties(qscintilla_engine PROPERTIES AUTOMOC ON POSITION_INDEPENDENT_CODE ON)
target_include_directories(qscintilla_engine SYSTEM PUBLIC ${_qt})
target_include_directories(qscintilla_engine PRIVATE ${_sci}/include ${_sci}/src ${_sci}/lexlib)
target_compile_definitions(qscintilla_engine PRIVATE SCINTILLA_QT INCLUDE_DEPRECATED_FEATURES)
# The engine's own warnings are not ours to mend: none is shown, so none is an error.
target_compile_options(qscintilla_engine PRIVATE -w)
target_link_libraries(qscintilla_engine PUBLIC Qt6::Widgets Qt6::PrintSupport)
add_library(QScintilla::QScintilla ALIAS qscintilla_engine)
set(SCRIBORA_QSCINTILLA_VERSION ${_qsci_version})
