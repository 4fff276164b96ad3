# The translations of the interface: each translations/<name>.ts (kept in the tree, updated by
# scripts/translations) compiled by Qt's lrelease into <build>/translations/<name>.qm, where the
# program built here finds them beside itself, and installed into the data folder
# (share/scribora/translations), where the installed program finds them.
find_program(SCRIBORA_LRELEASE NAMES lrelease lrelease-qt6
             HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS}
             REQUIRED)
set(SCRIBORA_TRANSLATIONS_BUILD_DIR ${CMAKE_BINARY_DIR}/translations)
file(GLOB SCRIBORA_TS_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/translations/*.ts)
set(SCRIBORA_QM_FILES "")
foreach(_ts IN LISTS SCRIBORA_TS_FILES)
  get_filename_component(_name ${_ts} NAME_WE)
  set(_qm ${SCRIBORA_TRANSLATIONS_BUILD_DIR}/${_name}.qm)
  add_custom_command(OUTPUT ${_qm}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${SCRIBORA_TRANSLATIONS_BUILD_DIR}
                     COMMAND ${SCRIBORA_LRELEASE} -silent -nounfinished ${_ts} -qm ${_qm}
                     DEPENDS ${_ts} VERBATIM)
  list(APPEND SCRIBORA_QM_FILES ${_qm})
endforeach()
add_custom_target(translations ALL DEPENDS ${SCRIBORA_QM_FILES})
add_dependencies(scribora translations)

# Where the installed program looks, from the folder of its program file.
include(GNUInstallDirs)
set(SCRIBORA_TRANSLATIONS_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/scribora/translations)
file(RELATIVE_PATH _relative ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${SCRIBORA_TRANSLATIONS_INSTALL_DIR})
target_compile_definitions(scribora_app PRIVATE SCRIBORA_INSTALLED_TRANSLATIONS="${_relative}")
install(FILES ${SCRIBORA_QM_FILES} DESTINATION ${SCRIBORA_TRANSLATIONS_INSTALL_DIR})
