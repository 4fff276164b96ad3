# The program's version, read from resources/version.txt, the one place it is written: the
# version block that the About box shows is built from the same file. Included before project(),
# so that the project, the installed files and the package all carry it.
set(SCRIBORA_VERSION_FILE ${CMAKE_CURRENT_LIST_DIR}/../resources/version.txt)
file(STRINGS ${SCRIBORA_VERSION_FILE} _file_version REGEX "^FileVersion=")
string(REGEX REPLACE "^FileVersion=([0-9]+(\\.[0-9]+)*)[ \t]*$" "\\1" SCRIBORA_VERSION "${_file_version}")
if(NOT SCRIBORA_VERSION MATCHES "^[0-9]+(\\.[0-9]+)*$")
  message(FATAL_ERROR "${SCRIBORA_VERSION_FILE} has no FileVersion=N.N.N.N line")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SCRIBORA_VERSION_FILE})
unset(_file_version)
