"""The program as a screen reader meets it: its tree read over AT-SPI on a session bus of the
test's own (the accessibility bus and registry as a desktop session starts them) by a reader of
the tests' own (atspi_reader.py). The window is a frame named by its caption, the menu bar a menu
bar of named menu items, the tool bar named push buttons, the tabs a page tab list; dialogs and
message boxes are read with their text; the text area gives its text and caret; and the reader's
actions press buttons and open menus."""

from e2e import wait_until
from steps import MENU_BAR, answer, start_on, start_untitled

TOOL_BAR = ["New", "Open", "Save", "Close", "|", "Find", "|", "Cut", "Copy", "Paste", "Delete", "|", "Undo", "|",
            "Convert"]


def walk(node):
    yield node
    for child in node["children"]:
        yield from walk(child)


def find(tree, role, name=None):
    for n in walk(tree):
        if n["role"] == role and (name is None or n["name"] == name):
            return n
    return None


def shown(node):
    return [c for c in node["children"] if "visible" in c["states"]]


def window(tree, role, name):
    """The program's top-level window of that role and name."""
    for w in tree["children"]:
        if w["role"] == role and w["name"] == name:
            return w
    raise AssertionError(f"no {role} {name!r} among {[(w['role'], w['name']) for w in tree['children']]}")


def labels(node):
    return [n["name"] for n in walk(node) if n["role"] == "label"]


def test_the_window_its_bars_its_tabs_and_its_text_are_named_with_their_roles(d):
    d.accessibility()
    app, path = start_on(d, "R&D notes.txt", b"first line\r\n")
    app.main.activate()
    d.key("ctrl+End")
    d.type("typed")
    tree = app.accessible()

    frame = window(tree, "frame", f"Scribora - {path}")
    bar = find(frame, "menu bar")
    assert [(i["role"], i["name"]) for i in shown(bar)] == [("menu item", n) for n in MENU_BAR]
    file_item = shown(bar)[0]
    assert file_item["keys"] == ["Alt+F"] and file_item["actions"] == ["ShowMenu"]

    tools = find(frame, "tool bar")
    read = ["|" if b["role"] == "separator" else b["name"] for b in shown(tools)]
    assert read == TOOL_BAR
    assert all(b["role"] in ("push button", "separator") for b in shown(tools))
    assert shown(tools)[1]["keys"] == ["Ctrl+O"] and shown(tools)[1]["actions"] == ["Press"]

    tabs = find(frame, "page tab list")
    assert [(t["role"], t["name"]) for t in shown(tabs) if t["role"] == "page tab"] == [("page tab", path.name)]
    assert all(n["name"] for n in walk(frame) if n["role"] == "push button" and "visible" in n["states"])

    text = find(frame, "text")
    assert text["text"] == "first line\r\ntyped"
    assert text["caret"] == len("first line\r\ntyped")
    assert "focused" in text["states"]


def test_dialogs_and_message_boxes_are_read_with_their_text(d):
    d.accessibility()
    app = start_untitled(d)
    app.main.key("alt+h")
    app.wait_popup()
    d.key("Return")
    about = app.wait_dialog("About Scribora")
    tree = app.accessible()
    box = window(tree, "dialog", "About Scribora")
    read = labels(box)
    assert "Scribora" in read and "A tabbed plain-text editor, free software under the GPL." in read
    assert any(name.startswith("Version ") for name in read)
    assert any(name.startswith("https://") for name in read), read
    assert find(box, "push button", "OK")
    answer(app, about, "Return")

    # A search that finds nothing tells so in a message box.
    app.main.key("ctrl+f")
    find_box = app.wait_dialog("Find")
    d.type("zzz")
    d.key("Return")
    app.wait_dialog("Scribora")
    tree = app.accessible()
    assert find(window(tree, "dialog", "Find"), "text", None) is not None
    message = window(tree, "alert", "Scribora")
    assert 'Cannot find "zzz".' in labels(message)
    assert find(message, "push button", "OK")


def test_a_reader_presses_a_tool_button_and_opens_a_menu(d):
    d.accessibility()
    app = start_untitled(d)
    assert app.accessible("--do", "push button", "New") == {"done": True}
    app.wait_title("Scribora - Untitled2")
    assert app.accessible("--do", "menu item", "Edit") == {"done": True}
    app.wait_popup()
    edit = find(window(app.accessible(), "frame", "Scribora - Untitled2"), "menu item", "Edit")
    assert "expanded" in edit["states"]
    # The menu dropped down is read under its entry, submenus and all.
    entries = [n["name"].split("\t")[0] for n in walk(edit) if n["role"] == "menu item" and n is not edit]
    assert entries[:2] == ["Undo", "Cut"] and "Select All" in entries, entries
    assert entries[-6:] == ["Insert Time/Date", "Date and Time", "Short Date", "Long Date", "Short Time",
                            "Long Time"], entries
    d.key("Escape")
    d.key("Escape")
    app.wait_no_popup()
    wait_until(lambda: "expanded" not in find(app.accessible(), "menu item", "Edit")["states"], 10,
               "the Edit menu item to be told closed")
