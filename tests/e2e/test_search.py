"""Find, Find Next, Replace and Replace All through their dialogs, and the not-found message, in
documents of any encoding; what they did is read from the saved file."""

from steps import answer, answer_dialog, file_with, saved, start_on, start_on_files


def not_found(app, key="Return"):
    """The not-found message: a box of its own titled "Scribora"; closed with key."""
    answer_dialog(app, "Scribora", key)


def find_in_dialog(app, text):
    """Ctrl+F, the text typed into the Find dialog and Find Next, its default button, pressed;
    returns the dialog, still open."""
    app.main.key("ctrl+f")
    find = app.wait_dialog("Find")
    app.d.type(text)
    app.d.key("Return")
    return find


def typed_and_saved(app, doc, text, expected):
    """Once the main window has the focus back: text typed into the document, saved, compared."""
    app.wait_active()
    app.d.type(text)
    saved(app, doc, expected)


def test_find_and_find_next_select_each_match_and_say_when_there_is_none(d):
    app, doc = start_on(d, "find.txt", b"one two\r\nThree TWO two")
    answer(app, find_in_dialog(app, "two"), "Escape")
    app.wait_active()
    d.type("2")                          # typed over the match
    app.main.key("F3")                   # the next one, in any letter case
    d.type("II")
    saved(app, doc, b"one 2\r\nThree II two")
    # Match case, set in the dialog, holds for F3 too; the last one is then the only one left.
    app.main.key("ctrl+f")
    find = app.wait_dialog("Find")
    find.key("alt+c")
    # Closed from its title bar: an Escape within a tenth of a second of Alt+C would only end
    # the check box's pressed look.
    find.close()
    app.wait_gone(find)
    app.main.key("F3")
    typed_and_saved(app, doc, "3", b"one 2\r\nThree II 3")
    # Nothing more: the message, and the text and the program as they were.
    app.main.key("F3")
    not_found(app)
    typed_and_saved(app, doc, "!", b"one 2\r\nThree II 3!")


def test_not_found_from_the_find_dialog_leaves_the_dialog_and_the_text(d):
    app, doc = start_on(d, "nothing.txt", b"abc")
    find = find_in_dialog(app, "zzz")
    not_found(app, "space")
    assert find.mapped(), "the Find dialog went with the message"
    answer(app, find, "Escape")
    typed_and_saved(app, doc, "x", b"xabc")


def test_replace_then_replace_all_through_the_replace_dialog(d):
    app, doc = start_on(d, "replace.txt", b"one two one\r\ntwo one")
    app.main.key("ctrl+r")
    replace = app.wait_dialog("Replace")
    d.type("one")
    replace.key("alt+p")
    d.type("1")
    replace.key("Return")                # Find Next selects the first "one"
    replace.key("alt+r")                 # Replace: it, and the next one is selected
    replace.key("alt+p", "ctrl+a")
    d.type("I")
    replace.key("alt+a")                 # Replace All: every one left
    answer(app, replace, "Escape")
    saved(app, doc, b"1 two I\r\ntwo I")
    # Replace with nothing more to find puts the replacement at the caret and says so.
    app.main.key("ctrl+Home")
    app.main.key("ctrl+r")
    replace = app.wait_dialog("Replace")
    replace.key("alt+r")
    not_found(app)
    answer(app, replace, "Escape")
    saved(app, doc, b"I1 two I\r\ntwo I")


def test_the_find_field_takes_any_script_and_each_document_is_searched_by_its_own_characters(d):
    d.set_layouts("us", "gr")
    utf8 = file_with(d.tmp / "utf8.txt", "альфа λ и ? омега\n".encode("utf-8"))
    ansi = file_with(d.tmp / "ansi.txt", "альфа ? омега".encode("cp1251"))
    app = start_on_files(d, utf8, ansi)
    # Windows-1251 has no λ: it is found nowhere, not even as the "?" it would be typed as.
    find = find_in_dialog(app, "λ")
    not_found(app)
    answer(app, find, "Escape")
    typed_and_saved(app, ansi, "x", "xальфа ? омега".encode("cp1251"))
    # The UTF-8 document has it: F3 looks for the same text, which the field kept as typed.
    app.main.key("shift+F6")
    app.wait_title(f"Scribora - {utf8}")
    app.main.key("ctrl+Home", "F3")
    typed_and_saved(app, utf8, "L", "альфа L и ? омега\n".encode("utf-8"))
