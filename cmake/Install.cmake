# Installing Scribora as a desktop program, by the freedesktop conventions, under any prefix:
#   cmake --install build --prefix /usr/local      (DESTDIR=/some/root is honoured)
# puts the program in bin/, its desktop entry in share/applications/, its icon in the hicolor
# theme, its software-centre metadata in share/metainfo/, its manual page (in English, and in
# Russian in man/ru/man1) and its copyright and change log in share/doc/scribora/. The Debian
# package (scripts/package) is made of the same install. The version and the release's date and
# notes all come from resources/version.txt (the notes' Russian forms from release-notes.ru).
include(GNUInstallDirs)

set(SCRIBORA_APP_ID org.example.scribora)
# The desktop entry's name, which the program gives its windows so the desktop ties them to it.
target_compile_definitions(scribora_app PRIVATE SCRIBORA_APP_ID="${SCRIBORA_APP_ID}")
set(SCRIBORA_MAINTAINER "The Scribora developers <developers@scribora.example.org>")
set(_desktop ${CMAKE_SOURCE_DIR}/resources/desktop)
set(_generated ${CMAKE_BINARY_DIR}/desktop)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# --- The release: its date and notes --------------------------------------------------------------
file(STRINGS ${SCRIBORA_VERSION_FILE} _date_line REGEX "^ReleaseDate=")
if(NOT _date_line MATCHES "^ReleaseDate=([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
  message(FATAL_ERROR "${SCRIBORA_VERSION_FILE} has no ReleaseDate=YYYY-MM-DD line")
endif()
set(SCRIBORA_RELEASE_DATE "${CMAKE_MATCH_1}-${CMAKE_MATCH_2}-${CMAKE_MATCH_3}")
math(EXPR _year "${CMAKE_MATCH_1}")
math(EXPR _month "1${CMAKE_MATCH_2} - 100")
math(EXPR _day "1${CMAKE_MATCH_3} - 100")
# The change log wants the day of the week (Zeller's congruence: 0 is Saturday).
set(_y ${_year})
set(_m ${_month})
if(_m LESS 3)
  math(EXPR _m "${_m} + 12")
  math(EXPR _y "${_y} - 1")
endif()
math(EXPR _weekday "(${_day} + (13 * (${_m} + 1)) / 5 + ${_y} + ${_y} / 4 - ${_y} / 100 + ${_y} / 400) % 7")
set(_weekdays Sat Sun Mon Tue Wed Thu Fri)
list(GET _weekdays ${_weekday} _weekday_name)
math(EXPR _month_index "${_month} - 1")
set(_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET _months ${_month_index} _month_name)
set(SCRIBORA_RELEASE_DATE_RFC2822 "${_weekday_name}, ${CMAKE_MATCH_3} ${_month_name} ${_year} 00:00:00 +0000")

file(STRINGS ${SCRIBORA_VERSION_FILE} _notes REGEX "^ReleaseNote=")
if(NOT _notes)
  message(FATAL_ERROR "${SCRIBORA_VERSION_FILE} has no ReleaseNote= line")
endif()
# The metadata gives each note in Russian too, from the translations beside the metadata.
set(_notes_ru_file ${_desktop}/release-notes.ru)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_notes_ru_file})
file(STRINGS ${_notes_ru_file} _notes_ru ENCODING UTF-8 REGEX "^ReleaseNote(\\[ru\\])?=")
list(LENGTH _notes_ru _notes_ru_count)
function(_scribora_xml_text text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
set(SCRIBORA_RELEASE_NOTES_XML "")
set(SCRIBORA_RELEASE_NOTES_CHANGELOG "")
foreach(_note IN LISTS _notes)
  string(REGEX REPLACE "^ReleaseNote=[ \t]*" "" _note "${_note}")
  # Its Russian form is the line after its own there.
  list(FIND _notes_ru "ReleaseNote=${_note}" _at)
  math(EXPR _at "${_at} + 1")
  set(_note_ru "")
  if(_at GREATER 0 AND _at LESS _notes_ru_count)
    list(GET _notes_ru ${_at} _note_ru)
  endif()
  if(NOT _note_ru MATCHES "^ReleaseNote\\[ru\\]=[ \t]*(.+)$")
    message(FATAL_ERROR "${_notes_ru_file} has no Russian form of the release note: ${_note}")
  endif()
  set(_note_ru "${CMAKE_MATCH_1}")
  _scribora_xml_text("${_note}" _xml)
  _scribora_xml_text("${_note_ru}" _xml_ru)
  string(APPEND SCRIBORA_RELEASE_NOTES_XML "          <li>${_xml}</li>\n")
  string(APPEND SCRIBORA_RELEASE_NOTES_XML "          <li xml:lang=\"ru\">${_xml_ru}</li>\n")
  # A change-log item is wrapped at 78 columns, its later lines under its first word.
  string(REPLACE " " ";" _words "${_note}")
  set(_line "  *")
  foreach(_word IN LISTS _words)
    string(LENGTH "${_line} ${_word}" _length)
    if(_length GREATER 78 AND NOT _line MATCHES "^ *\\*?$")
      string(APPEND SCRIBORA_RELEASE_NOTES_CHANGELOG "${_line}\n")
      set(_line "   ")
    endif()
    string(APPEND _line " ${_word}")
  endforeach()
  string(APPEND SCRIBORA_RELEASE_NOTES_CHANGELOG "${_line}\n")
endforeach()
string(STRIP "${SCRIBORA_RELEASE_NOTES_XML}" SCRIBORA_RELEASE_NOTES_XML)
set(SCRIBORA_RELEASE_NOTES_XML "          ${SCRIBORA_RELEASE_NOTES_XML}")
string(REGEX REPLACE "\n$" "" SCRIBORA_RELEASE_NOTES_CHANGELOG "${SCRIBORA_RELEASE_NOTES_CHANGELOG}")

# --- The files made from templates ----------------------------------------------------------------
configure_file(${_desktop}/${SCRIBORA_APP_ID}.metainfo.xml.in ${_generated}/${SCRIBORA_APP_ID}.metainfo.xml @ONLY)
configure_file(${_desktop}/scribora.1.in ${_generated}/scribora.1 @ONLY)
configure_file(${_desktop}/scribora.ru.1.in ${_generated}/ru/scribora.1 @ONLY)
configure_file(${_desktop}/changelog.in ${_generated}/changelog @ONLY)
# Compressed as Debian wants them: at the highest level, without a name or time stamp inside.
find_program(GZIP NAMES gzip REQUIRED)
foreach(_file scribora.1 ru/scribora.1 changelog)
  add_custom_command(OUTPUT ${_generated}/${_file}.gz
                     COMMAND ${GZIP} -9nc ${_generated}/${_file} > ${_generated}/${_file}.gz
                     DEPENDS ${_generated}/${_file})
  list(APPEND _compressed ${_generated}/${_file}.gz)
endforeach()
add_custom_target(desktop_files ALL DEPENDS ${_compressed})

# --- What is installed ----------------------------------------------------------------------------
install(TARGETS scribora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${_desktop}/${SCRIBORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${_generated}/${SCRIBORA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
foreach(_size 16 24 32 48 64 128 256)
  set(_png ${CMAKE_SOURCE_DIR}/resources/scribora-${_size}.png)
  if(_size EQUAL 256)
    set(_png ${CMAKE_SOURCE_DIR}/resources/scribora.png)
  endif()
  install(FILES ${_png} RENAME scribora.png
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${_size}x${_size}/apps)
endforeach()
install(FILES ${_desktop}/scribora.svg DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
install(FILES ${_generated}/scribora.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_generated}/ru/scribora.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
install(FILES ${_desktop}/copyright ${_generated}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/scribora)

# --- The Debian package (cpack -G DEB, run by scripts/package) ------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME scribora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Scribora developers")
set(CPACK_PACKAGE_CONTACT "${SCRIBORA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tabbed plain-text editor")
set(CPACK_PACKAGE_HOMEPAGE_URL https://scribora.example.org)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program file needs, as dpkg-shlibdeps finds them; the desktop's opener
# (xdg-open) opens the About box's link, and Qt's own translations show the standard dialogs and
# buttons in the interface's language.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
Scribora edits any number of plain-text files at once, each in a tab of one
window, and saves each in the form it was read in: UTF-8, UTF-16 or the
Cyrillic code page it recognises (Windows-1251, KOI8-R, KOI8-U, CP866,
ISO-8859-5, Mac Cyrillic; byte for byte), with LF or CR LF line breaks. It
converts text in place (Windows-1251 to CP866 and back, case changes, ROT-13,
text typed in the wrong keyboard layout), repairs text read in the wrong
encoding, saves in or reads again in any of its encodings, inserts the date
and time, finds and
replaces, stamps the date and time into .LOG journals, keeps copies of unsaved
text for after a crash, and hands files too large to edit to another program.")
include(CPack)
