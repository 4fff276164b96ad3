"""Drops from another program, where the keyboard focus goes, and the Search and Convert menus,
as a user meets them on a desktop with a window manager."""

import re

from e2e import wait_count, wait_until

# The first tab and a point of the text area below the tabs, in the main window's client area
# at its designed size (521 x 379).
FIRST_TAB = (40, 74)
TEXT_AREA = (250, 220)
# The menu bar's buttons and the tool bar's pictures, left to right, as read off the screen.
MENUS = ["File", "Edit", "View", "Search", "Convert", "Help"]
FIND_BUTTON = 4  # New, Open, Save, Close, then Find


def file_with(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)
    return path


def long_folder(d):
    """A folder whose path is longer than 300 characters, each name short enough on its own."""
    folder = d.tmp
    while len(str(folder)) < 300:
        folder = folder / ("d" * 60)
    folder.mkdir(parents=True)
    return folder


def wait_file(path, data, what):
    wait_until(lambda: path.exists() and path.read_bytes() == data, 10,
               f"{what}: {path.name} to hold {data!r} (it holds "
               f"{path.read_bytes() if path.exists() else None!r})")


def save_as(app, path):
    """Ctrl+S on an untitled document: the Save dialog, the whole path typed into its name."""
    app.main.key("ctrl+s")
    dialog = app.wait_dialog(re.compile(r"^Save"))
    app.d.type(str(path))
    app.d.key("Return")
    app.wait_gone(dialog)


def open_menu(app, name):
    """Clicks the menu's button on the menu bar; returns the menu that drops down."""
    buttons = wait_count(app.main.menu_bar, len(MENUS), "the menu bar's buttons")
    app.main.click(*buttons[MENUS.index(name)])
    return app.wait_popup()


def test_files_dropped_on_the_text_area_the_tab_strip_and_the_tool_bar_open(d):
    app = d.start()
    app.wait_title("Scribora - Untitled1")
    tool_bar = wait_count(app.main.tool_bar, 11, "the tool bar's pictures")
    for n, (name, point) in enumerate((("the text area", TEXT_AREA), ("the tab strip", FIRST_TAB),
                                       ("the tool bar's Find button", tool_bar[FIND_BUTTON])), 1):
        path = file_with(d.tmp / f"dropped on {n}.txt", b"text %d" % n)
        drop = d.drag([path], *point, window=app.main)
        assert drop.accepted, f"a drop on {name} was refused: {drop}"
        app.wait_title(f"Scribora - {path}")


def test_a_dropped_path_longer_than_300_characters_is_taken_whole(d):
    folder = long_folder(d)
    present = file_with(folder / "present.txt", b"kept")
    missing = folder / "missing.txt"
    app = d.start()
    app.wait_title("Scribora - Untitled1")
    d.drag([present], *TEXT_AREA, window=app.main)
    app.wait_title(f"Scribora - {present}")
    # The missing file's question offers to create it; Yes and the first save create that very
    # file, not one under a cut-off name.
    d.drag([missing], *TEXT_AREA, window=app.main)
    question = app.wait_dialog("Scribora")
    question.key("Return")
    app.wait_gone(question)
    app.wait_title(f"Scribora - {missing}")
    app.wait_active()
    d.type("made")
    d.key("ctrl+s")
    wait_file(missing, b"made", "the first save")


def test_the_drag_source_hears_that_the_drop_finished_while_its_question_is_still_open(d):
    app = d.start()
    app.wait_title("Scribora - Untitled1")
    missing = d.tmp / "missing.txt"
    drop = d.drag([missing], *TEXT_AREA, window=app.main)
    assert drop.accepted and drop.finished is not None and drop.finished < 2, \
        f"the drag source was held: {drop}"
    question = app.wait_dialog("Scribora")
    question.key("alt+n")
    app.wait_gone(question)
    app.wait_title("Scribora - Untitled1")


def test_typed_text_reaches_the_active_document_after_new_closing_clicking_and_a_question(d):
    a = file_with(d.tmp / "a.txt", b"A")
    b = file_with(d.tmp / "b.txt", b"B")
    app = d.start(a, b)
    app.wait_title(f"Scribora - {b}")
    main = app.main
    main.activate()

    # Closing a tab: New, then Ctrl+F4 on the unchanged new tab.
    d.key("ctrl+n")
    app.wait_title("Scribora - Untitled3")
    d.key("ctrl+F4")
    app.wait_title(f"Scribora - {b}")
    d.type("1")
    d.key("ctrl+s")
    wait_file(b, b"1B", "after closing a tab")

    # Clicking a tab.
    main.click(*FIRST_TAB)
    app.wait_title(f"Scribora - {a}")
    d.type("2")
    d.key("ctrl+s")
    wait_file(a, b"2A", "after clicking a tab")

    # Ctrl+Tab from there.
    d.key("ctrl+Tab")
    app.wait_title(f"Scribora - {b}")
    d.type("3")
    d.key("ctrl+s")
    wait_file(b, b"13B", "after Ctrl+Tab")

    # A question: a changed new tab closed without saving.
    d.key("ctrl+n")
    app.wait_title("Scribora - Untitled4")
    d.type("x")
    d.key("ctrl+F4")
    question = app.wait_dialog("Scribora")
    question.key("alt+n")
    app.wait_gone(question)
    app.wait_title(f"Scribora - {b}")
    app.wait_active()
    d.type("4")
    d.key("ctrl+s")
    wait_file(b, b"134B", "after the save-changes question")

    # New, once every tab is closed.
    d.key("ctrl+F4", "ctrl+F4")
    app.wait_title("Scribora")
    d.key("ctrl+n")
    app.wait_title("Scribora - Untitled5")
    d.type("new")
    fresh = d.tmp / "fresh.txt"
    save_as(app, fresh)
    wait_file(fresh, b"new", "after New")


def test_find_next_replace_and_the_conversions_work_after_the_edit_menu_opened_with_no_tab(d):
    app = d.start()
    app.wait_title("Scribora - Untitled1")
    main = app.main
    main.activate()
    # Something to find next, searched for once.
    d.type("abc")
    d.key("Home", "ctrl+f")
    find = app.wait_dialog("Find")
    d.type("b")
    d.key("Return", "Escape")
    app.wait_gone(find)
    # The last tab closes, and the Edit menu opens with no document.
    app.wait_active()
    d.key("ctrl+F4")
    question = app.wait_dialog("Scribora")
    question.key("alt+n")
    app.wait_gone(question)
    app.wait_title("Scribora")
    app.wait_active()
    open_menu(app, "Edit")
    # The first Escape steps back to the menu bar's button, the second leaves the menu bar.
    d.key("Escape", "Escape")
    app.wait_no_popup()
    app.wait_active()
    d.key("ctrl+n")
    app.wait_title("Scribora - Untitled2")

    # F3 finds the b: typing replaces it.
    d.type("abcb")
    d.key("Home", "F3")
    d.type("X")
    # Ctrl+R opens the Replace dialog.
    d.key("ctrl+r")
    replace = app.wait_dialog("Replace")
    d.key("Escape")
    app.wait_gone(replace)
    # The Convert menu's Uppercase: its third line.
    app.wait_active()
    menu = open_menu(app, "Convert")
    lines = wait_count(menu.menu_lines, 10, "the Convert menu's lines")
    menu.click(*lines[2])
    app.wait_no_popup()
    path = d.tmp / "converted.txt"
    save_as(app, path)
    wait_file(path, b"AXCB", "Find Next, then Uppercase")
