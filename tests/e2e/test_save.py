"""Typing and saving: a new document through the Save dialog, an existing file in place, and the
bytes on disk when the file is opened again."""

from e2e import wait_until


def save_through_the_dialog(d, app, path_typed):
    """Ctrl+S on an untitled document: the name typed into the Save dialog's name field, Enter."""
    app.main.key("ctrl+s")
    dialog = app.wait_dialog("Save As")
    d.type(path_typed)
    d.key("Return")
    app.wait_gone(dialog)


def choose_save_as_from_the_file_menu(d, app):
    app.main.key("alt+f")
    app.wait_popup()
    d.key("a")
    app.wait_no_popup()


def holds(path, expected, what=None):
    wait_until(lambda: path.exists() and path.read_bytes() == expected, 10,
               what or f"{path.name} to hold {expected!r} (it holds "
                       f"{path.read_bytes() if path.exists() else 'nothing'!r})")


def test_typed_text_goes_through_the_save_dialog_and_comes_back_byte_for_byte(d):
    d.set_layouts("us", "ru")
    app = d.start()
    app.wait_title("Scribora - Untitled1")
    app.main.activate()
    d.type("Line one")
    d.key("Return")
    d.type("Привет, мир")
    d.key("Return")
    d.type("end")
    # Cancelling the dialog writes nothing and keeps the document as it was.
    app.main.key("ctrl+s")
    dialog = app.wait_dialog("Save As")
    dialog.key("Escape")
    app.wait_gone(dialog)
    app.wait_title("Scribora - Untitled1")
    assert list(d.tmp.iterdir()) == []
    # A name without an extension gets the text documents' one.
    save_through_the_dialog(d, app, str(d.tmp / "letter"))
    saved = d.tmp / "letter.txt"
    expected = b"Line one\r\n" + "Привет, мир".encode("cp1251") + b"\r\nend"
    holds(saved, expected)
    app.wait_title(f"Scribora - {saved}")
    # Saved, so closing asks nothing; the file opens again as it was written.
    app.main.close()
    assert app.wait_exit() == 0
    again = d.start(saved)
    again.wait_title(f"Scribora - {saved}")
    again.main.key("ctrl+End")
    d.type(" ё")
    again.main.key("ctrl+s")
    holds(saved, expected + " ё".encode("cp1251"))
    assert [w.title() for w in again.windows()] == [f"Scribora - {saved}"], "the save asked something"


def test_an_existing_file_is_saved_in_place_with_cr_lf_and_its_own_8_bit_text(d):
    doc = d.tmp / "mixed.txt"
    # LF, CR LF and a lone CR; Windows-1251 letters; a byte the code page leaves undefined.
    doc.write_bytes(b"first\n\xcf\xf0\xe8\x98\r\nthird\rlast")
    app = d.start(doc)
    app.wait_title(f"Scribora - {doc}")
    app.main.key("ctrl+End")
    d.type("+")
    app.main.key("ctrl+s")
    holds(doc, b"first\r\n\xcf\xf0\xe8\x98\r\nthird\r\nlast+")
    assert [w.title() for w in app.windows()] == [f"Scribora - {doc}"], "the save asked something"
    # Save As under a new name: the new file gets the text, the old one keeps what it had.
    app.main.key("ctrl+Home")
    d.type("0")
    copy = d.tmp / "copy.txt"
    app.wait_active()
    choose_save_as_from_the_file_menu(d, app)
    dialog = app.wait_dialog("Save As")
    d.type(str(copy))
    d.key("Return")
    app.wait_gone(dialog)
    holds(copy, b"0first\r\n\xcf\xf0\xe8\x98\r\nthird\r\nlast+")
    app.wait_title(f"Scribora - {copy}")
    assert doc.read_bytes() == b"first\r\n\xcf\xf0\xe8\x98\r\nthird\r\nlast+"
