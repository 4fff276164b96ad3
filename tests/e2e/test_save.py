"""Typing and saving: a new document through the Save dialog, an existing file in place, and the
bytes on disk when the file is opened again."""

from e2e import wait_bytes
from steps import answer_dialog, choose_by_keys, name_in_save_dialog, save_as, saved, start_on, start_untitled


def test_typed_text_goes_through_the_save_dialog_and_comes_back_byte_for_byte(d):
    d.set_layouts("us", "ru")
    app = start_untitled(d)
    app.main.activate()
    d.type("Line one")
    d.key("Return")
    d.type("Привет, мир")
    d.key("Return")
    d.type("end")
    # Cancelling the dialog writes nothing and keeps the document as it was.
    app.main.key("ctrl+s")
    answer_dialog(app, "Save As", "Escape")
    app.wait_title("Scribora - Untitled1")
    assert list(d.tmp.iterdir()) == []
    # A name without an extension gets the text documents' one.
    save_as(app, d.tmp / "letter")
    letter = d.tmp / "letter.txt"
    expected = b"Line one\r\n" + "Привет, мир".encode("cp1251") + b"\r\nend"
    wait_bytes(letter, expected)
    app.wait_title(f"Scribora - {letter}")
    # Saved, so closing asks nothing; the file opens again as it was written.
    app.main.close()
    assert app.wait_exit() == 0
    again = d.start(letter)
    again.wait_title(f"Scribora - {letter}")
    again.main.key("ctrl+End")
    d.type(" ё")
    saved(again, letter, expected + " ё".encode("cp1251"))
    assert [w.title() for w in again.windows()] == [f"Scribora - {letter}"], "the save asked something"


def test_an_existing_file_is_saved_in_place_with_cr_lf_and_its_own_8_bit_text(d):
    # LF, CR LF and a lone CR; Windows-1251 letters; a byte the code page leaves undefined.
    app, doc = start_on(d, "mixed.txt", b"first\n\xcf\xf0\xe8\x98\r\nthird\rlast")
    app.main.key("ctrl+End")
    d.type("+")
    saved(app, doc, b"first\r\n\xcf\xf0\xe8\x98\r\nthird\r\nlast+")
    assert [w.title() for w in app.windows()] == [f"Scribora - {doc}"], "the save asked something"
    # Save As under a new name: the new file gets the text, the old one keeps what it had.
    app.main.key("ctrl+Home")
    d.type("0")
    copy = d.tmp / "copy.txt"
    app.wait_active()
    choose_by_keys(app, "alt+f", "a")
    name_in_save_dialog(app, copy)
    wait_bytes(copy, b"0first\r\n\xcf\xf0\xe8\x98\r\nthird\r\nlast+")
    app.wait_title(f"Scribora - {copy}")
    assert doc.read_bytes() == b"first\r\n\xcf\xf0\xe8\x98\r\nthird\r\nlast+"
