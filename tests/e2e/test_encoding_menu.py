"""The File menu's Encoding submenu and the Convert menu's repair as a user runs them: a KOI8-R file
too short for the detector reopened in KOI8-R by keys (those of a Russian layout) and saved in
other encodings (asked first where one lacks a character typed), and misread text put right through the Convert menu and the
Convert tool button's drop-down, each after its question shows what the repair will do."""

from e2e import wait_count
from steps import CONVERSIONS, TOOL_BUTTONS, answer_dialog, choose, choose_by_keys, key_of_its_own, saved, \
    start_on

SHORT = "Ах, ёж!\r\n"


def test_a_short_koi8r_file_is_reopened_as_koi8r_by_keys_and_saved_in_other_encodings(d):
    d.set_layouts("us", "ru")
    # Too short to tell: it opens as Windows-1251, "бИ, ЈЦ!".
    app, doc = start_on(d, "short.txt", SHORT.encode("koi8_r"))
    app.wait_active()
    # Encoding > Reopen As > KOI8-R, by the keys of F, E, R and K in the Russian layout.
    choose_by_keys(app, "alt+Cyrillic_a", "Cyrillic_u", "Cyrillic_ka", "Cyrillic_el")
    # Read anew and unmodified; saved in UTF-8 it is the text the KOI8-R bytes hold.
    choose_by_keys(app, "alt+f", "e", "u")             # Encoding > UTF-8
    saved(app, doc, SHORT.encode("utf-8"), "the text reopened, saved in UTF-8")
    # "№" typed in the Russian layout: KOI8-R lacks it, so choosing KOI8-R asks first.
    app.main.key("ctrl+End")
    d.type("№")
    choose_by_keys(app, "alt+f", "e", "k")             # Encoding > KOI8-R
    answer_dialog(app, "Scribora", "alt+n")
    saved(app, doc, (SHORT + "№").encode("utf-8"), "still UTF-8 after No")
    choose_by_keys(app, "alt+f", "e", "k")
    answer_dialog(app, "Scribora", "Return")            # Yes, the default
    saved(app, doc, (SHORT + "?").encode("koi8_r"), "KOI8-R, the numero sign a '?'")
    # CP866 has every character left: nothing is asked.
    choose_by_keys(app, "alt+f", "e", "c")             # Encoding > CP866
    saved(app, doc, (SHORT + "?").encode("cp866"), "CP866")
    assert [w.title() for w in app.windows()] == [f"Scribora - {doc}"], "something was asked"


def test_misread_text_is_repaired_from_the_convert_menu_and_its_drop_down_after_the_question(d):
    d.set_layouts("us", "ru")
    # KOI8-R read as Windows-1251 and kept so, in a UTF-8 file.
    app, doc = start_on(d, "misread.txt", "рТЙЧЕФ, НЙТ\r\n".encode("utf-8"))
    app.wait_active()
    choose_by_keys(app, "alt+c", "e")                  # Convert > Repair Encoding...
    answer_dialog(app, "Scribora", "Return")            # Yes, the default
    saved(app, doc, "Привет, мир\r\n".encode("utf-8"), "the whole text repaired")

    # UTF-8 read as Windows-1251, selected behind a word that is right, from the drop-down.
    for char in "ЏЂІµ‚":                             # no key of the Russian layout types them
        key_of_its_own(d, char)
    app.main.key("ctrl+End")
    app.d.type("Ответ: РџСЂРёРІРµС‚")
    app.main.key(*["shift+Left"] * 12)
    main = app.main

    def drop_down():
        x, y = wait_count(main.tool_bar, TOOL_BUTTONS, "the tool bar's buttons")[-1]
        main.click(x, y)
        return app.wait_popup()

    choose(app, drop_down(), CONVERSIONS - 1, CONVERSIONS, "the drop-down's lines")
    answer_dialog(app, "Scribora", "alt+n")             # No: nothing changes
    saved(app, doc, "Привет, мир\r\nОтвет: РџСЂРёРІРµС‚".encode("utf-8"), "the text as it was after No")
    choose(app, drop_down(), CONVERSIONS - 1, CONVERSIONS, "the drop-down's lines")
    answer_dialog(app, "Scribora", "Return")
    saved(app, doc, "Привет, мир\r\nОтвет: Привет".encode("utf-8"), "the selection repaired")
    # The repaired word stays selected: what is typed next takes its place.
    app.d.type("мир")
    saved(app, doc, "Привет, мир\r\nОтвет: мир".encode("utf-8"), "the repaired word typed over")
