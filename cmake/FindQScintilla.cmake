# QScintilla for Qt 6, which brings no CMake package of its own: the imported target
# QScintilla::QScintilla carries the library, its headers and the QSCINTILLA_DLL define its
# headers want when the library is a shared one, so that a target linking it needs nothing else.
find_library(QScintilla_LIBRARY NAMES qscintilla2_qt6)
find_path(QScintilla_INCLUDE_DIR Qsci/qsciscintilla.h PATH_SUFFIXES qt6 x86_64-linux-gnu/qt6)
mark_as_advanced(QScintilla_LIBRARY QScintilla_INCLUDE_DIR)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(QScintilla REQUIRED_VARS QScintilla_LIBRARY QScintilla_INCLUDE_DIR)

if(QScintilla_FOUND AND NOT TARGET QScintilla::QScintilla)
  add_library(QScintilla::QScintilla UNKNOWN IMPORTED)
  set_target_properties(QScintilla::QScintilla PROPERTIES
                        IMPORTED_LOCATION "${QScintilla_LIBRARY}"
                        INTERFACE_INCLUDE_DIRECTORIES "${QScintilla_INCLUDE_DIR}"
                        INTERFACE_COMPILE_DEFINITIONS QSCINTILLA_DLL
                        INTERFACE_LINK_LIBRARIES Qt6::Widgets)
endif()
