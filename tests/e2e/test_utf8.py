"""Files as Linux keeps them: a UTF-8 file with LF breaks opens readable, takes typed text of any
script and is saved in its own form; the File menu's Encoding submenu changes how a file is saved."""

from steps import choose_by_keys, saved, start_on

TEXT = "Привет, мир\nвторая строка\n"


def test_a_utf8_file_with_lf_breaks_opens_takes_typed_text_and_saves_in_its_own_form(d):
    d.set_layouts("us", "ru", "gr")
    app, doc = start_on(d, "Привет.txt", TEXT.encode("utf-8"))
    # The name in Cyrillic stands in the title as it is.
    assert app.main.title() == f"Scribora - {doc}"
    # An edit undone by hand: modified, the text as the file holds it, saved byte for byte.
    app.main.key("ctrl+End")
    d.type("x")
    app.main.key("BackSpace")
    saved(app, doc, TEXT.encode("utf-8"), "the unchanged text, in UTF-8 with LF breaks")
    # Cyrillic and Greek typed at the end, each kept as it is: no '?', no Windows-1251.
    d.type("ёж λ")
    app.main.key("Return")
    d.type("end")
    saved(app, doc, (TEXT + "ёж λ\nend").encode("utf-8"))
    assert [w.title() for w in app.windows()] == [f"Scribora - {doc}"], "the save asked something"


def test_the_encoding_submenu_saves_a_windows_1251_file_as_utf8_with_its_characters(d):
    app, doc = start_on(d, "ansi.txt", "Привет\r\nмир".encode("cp1251"))
    app.wait_active()
    choose_by_keys(app, "alt+f", "e", "u")
    saved(app, doc, "Привет\r\nмир".encode("utf-8"))
    # And the line breaks: Unix LF.
    app.wait_active()
    choose_by_keys(app, "alt+f", "b", "u")
    saved(app, doc, "Привет\nмир".encode("utf-8"))
