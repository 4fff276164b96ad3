"""The File menu's Encoding submenu and the Convert menu's repair as a user runs them: a KOI8-R file
too short for the detector reopened in KOI8-R by keys (those of a Russian layout) and saved in
other encodings (asked first where one lacks a character typed), and misread text put right through the Convert menu and the
Convert tool button's drop-down, each after its question shows what the repair will do."""

from e2e import wait_count
from steps import CONVERSIONS, TOOL_BUTTONS, answer_dialog, choose, choose_by_keys, file_with, saved, start_on, \
    start_on_files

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
    # KOI8-R read as Windows-1251 and kept so, in a UTF-8 file; and UTF-8 read as Windows-1251
    # behind a word that is right, in another. (The second comes from its file: no key of the
    # Russian layout types "Ђ", and a key lent for it can be read late by a busy program.)
    whole = file_with(d.tmp / "misread.txt", "рТЙЧЕФ, НЙТ\r\n".encode("utf-8"))
    part = file_with(d.tmp / "answer.txt", "Ответ: РџСЂРёРІРµС‚".encode("utf-8"))
    app = start_on_files(d, whole, part)
    app.wait_active()
    main = app.main

    # The misread word selected, repaired from the drop-down.
    main.key("ctrl+End")
    main.key(*["shift+Left"] * 12)

    def drop_down():
        x, y = wait_count(main.tool_bar, TOOL_BUTTONS, "the tool bar's buttons")[-1]
        main.click(x, y)
        return app.wait_popup()

    choose(app, drop_down(), CONVERSIONS - 1, CONVERSIONS, "the drop-down's lines")
    answer_dialog(app, "Scribora", "alt+n")             # No: nothing changes
    saved(app, part, "Ответ: РџСЂРёРІРµС‚".encode("utf-8"), "the text as it was after No")
    choose(app, drop_down(), CONVERSIONS - 1, CONVERSIONS, "the drop-down's lines")
    answer_dialog(app, "Scribora", "Return")
    saved(app, part, "Ответ: Привет".encode("utf-8"), "the selection repaired")
    # The repaired word stays selected: what is typed next takes its place.
    app.d.type("мир")
    saved(app, part, "Ответ: мир".encode("utf-8"), "the repaired word typed over")

    # The whole text of the other file, from the Convert menu by its keys.
    main.key("shift+F6")
    app.wait_title(f"Scribora - {whole}")
    choose_by_keys(app, "alt+c", "e")                  # Convert > Repair Encoding...
    answer_dialog(app, "Scribora", "Return")            # Yes, the default
    saved(app, whole, "Привет, мир\r\n".encode("utf-8"), "the whole text repaired")
