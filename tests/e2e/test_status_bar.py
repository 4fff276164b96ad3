"""The status bar as a user and a screen reader meet it: the caret's line and column (from 1, columns
in characters) while moving, the selection's length while selecting (a line break one character),
the document's encoding and line breaks, "Modified"; Go to Line (Ctrl+G) moving the caret; View >
Status Bar hiding it, and the next start keeping it hidden."""

import configparser

from e2e import wait_bytes
from steps import answer_dialog, choose_by_keys, file_with, start_on_files, wait_status

# Lines "line 1 абв" to "line 300 абв" with LF breaks, in UTF-8: a Cyrillic letter is two bytes
# and one character.
LINES = "\n".join(f"line {n} абв" for n in range(1, 301)).encode()


def caret(line, column, selected="", encoding="UTF-8", breaks="LF", modified=""):
    return [f"Line {line}, Column {column}", selected, encoding, breaks, modified]


def test_the_figures_follow_the_caret_and_the_selection(d):
    d.accessibility()
    doc = file_with(d.tmp / "lines.txt", LINES)
    app = start_on_files(d, doc)
    app.main.activate()
    wait_status(app, caret(1, 1))
    d.key("End")
    wait_status(app, caret(1, 11), "the column past the three Cyrillic letters to count characters")
    d.key("Down", "Down", "Home", "Right", "Right")
    wait_status(app, caret(3, 3))
    d.key("shift+Right", "shift+Right", "shift+Right")
    wait_status(app, caret(3, 6, "3 selected"))
    # Across a line break: line 3 from its third column (8 characters), its break, 5 of line 4.
    d.key("shift+Down")
    wait_status(app, caret(4, 6, "14 selected"))
    d.key("ctrl+End")
    wait_status(app, caret(300, 13))
    d.type("!")
    wait_status(app, caret(300, 14, modified="Modified"))
    d.key("ctrl+s")
    wait_bytes(doc, LINES + b"!", "the text saved")
    wait_status(app, caret(300, 14))


def test_go_to_line_moves_the_caret_and_refuses_a_line_the_text_lacks(d):
    d.accessibility()
    doc = file_with(d.tmp / "lines.txt", LINES)
    app = start_on_files(d, doc)
    app.main.activate()
    d.key("Down", "End")
    wait_status(app, caret(2, 11))
    d.key("ctrl+g")
    box = app.wait_dialog("Go to Line")
    # 301 is no line of the text: Enter leaves the dialog open and the caret where it was.
    d.type("301")
    d.key("Return")
    assert box.mapped(), "the dialog took a line the text does not have"
    d.key("ctrl+a")
    d.type("250")
    d.key("Return")
    app.wait_gone(box)
    wait_status(app, caret(250, 1))
    # The caret took the focus back: typing goes to the start of line 250.
    d.type(">")
    d.key("ctrl+s")
    wait_bytes(doc, LINES.replace(b"\nline 250 ", b"\n>line 250 "), "the text typed at line 250")
    # Escape leaves the caret where it is.
    d.key("ctrl+g")
    answer_dialog(app, "Go to Line", "1", "Escape")
    wait_status(app, caret(250, 2))


def test_view_status_bar_hides_it_and_the_next_start_keeps_it_hidden(d):
    d.accessibility()
    doc = file_with(d.tmp / "plain.txt", b"plain\r\ntext")
    app = start_on_files(d, doc)
    wait_status(app, caret(1, 1, encoding="Windows-1251", breaks="CR LF"))
    # The View menu opens on its first entry; Up goes round to Stay On Top, Toolbar, Status Bar.
    choose_by_keys(app, "alt+v", "Up", "Up", "Up", "Return")
    wait_status(app, None, "the status bar to go")
    d.key("ctrl+q")
    assert app.wait_exit() == 0
    parser = configparser.ConfigParser(interpolation=None, strict=False)
    parser.optionxform = str
    parser.read_string(d.settings_path().read_text())
    assert parser["View"]["StatusBar"] == "0"
    again = start_on_files(d, doc)
    again.main.activate()
    d.key("ctrl+End")
    # Shown again from the menu, at once with the caret's place.
    choose_by_keys(again, "alt+v", "Up", "Up", "Up", "Return")
    wait_status(again, caret(2, 5, encoding="Windows-1251", breaks="CR LF"))
