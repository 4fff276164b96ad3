"""Drops from another program, where the keyboard focus goes, and the Search and Convert menus,
as a user meets them on a desktop with a window manager."""

from e2e import wait_bytes, wait_count
from steps import CONVERSIONS, TOOL_BUTTONS, answer_dialog, choose, click_menu, file_with, save_as, \
    start_on_files, start_untitled

# The first tab and a point of the text area below the tabs, in the main window's client area
# at its designed size (521 x 379).
FIRST_TAB = (40, 74)
TEXT_AREA = (250, 220)
# The tool bar's pictures, left to right, as read off the screen.
FIND_BUTTON = 4  # New, Open, Save, Close, then Find


def long_folder(d):
    """A folder whose path is longer than 300 characters, each name short enough on its own."""
    folder = d.tmp
    while len(str(folder)) < 300:
        folder = folder / ("d" * 60)
    folder.mkdir(parents=True)
    return folder


def type_and_save(d, text, path, expected, what):
    """Typed to whatever has the keyboard focus, then Ctrl+S, with no window activated first: the
    focus the program itself left is what is checked."""
    d.type(text)
    d.key("ctrl+s")
    wait_bytes(path, expected, what)


def test_files_dropped_on_the_text_area_the_tab_strip_and_the_tool_bar_open(d):
    app = start_untitled(d)
    tool_bar = wait_count(app.main.tool_bar, TOOL_BUTTONS, "the tool bar's pictures")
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
    app = start_untitled(d)
    d.drag([present], *TEXT_AREA, window=app.main)
    app.wait_title(f"Scribora - {present}")
    # The missing file's question offers to create it; Yes and the first save create that very
    # file, not one under a cut-off name.
    d.drag([missing], *TEXT_AREA, window=app.main)
    answer_dialog(app, "Scribora", "Return")
    app.wait_title(f"Scribora - {missing}")
    app.wait_active()
    type_and_save(d, "made", missing, b"made", "the first save")


def test_the_drag_source_hears_that_the_drop_finished_while_its_question_is_still_open(d):
    app = start_untitled(d)
    missing = d.tmp / "missing.txt"
    drop = d.drag([missing], *TEXT_AREA, window=app.main)
    assert drop.accepted and drop.finished is not None and drop.finished < 2, \
        f"the drag source was held: {drop}"
    answer_dialog(app, "Scribora", "alt+n")
    app.wait_title("Scribora - Untitled1")


def test_typed_text_reaches_the_active_document_after_new_closing_clicking_and_a_question(d):
    a = file_with(d.tmp / "a.txt", b"A")
    b = file_with(d.tmp / "b.txt", b"B")
    app = start_on_files(d, a, b)
    main = app.main
    main.activate()

    # Closing a tab: New, then Ctrl+F4 on the unchanged new tab.
    d.key("ctrl+n")
    app.wait_title("Scribora - Untitled3")
    d.key("ctrl+F4")
    app.wait_title(f"Scribora - {b}")
    type_and_save(d, "1", b, b"1B", "after closing a tab")

    # Clicking a tab.
    main.click(*FIRST_TAB)
    app.wait_title(f"Scribora - {a}")
    type_and_save(d, "2", a, b"2A", "after clicking a tab")

    # Ctrl+Tab from there.
    d.key("ctrl+Tab")
    app.wait_title(f"Scribora - {b}")
    type_and_save(d, "3", b, b"13B", "after Ctrl+Tab")

    # A question: a changed new tab closed without saving.
    d.key("ctrl+n")
    app.wait_title("Scribora - Untitled4")
    d.type("x")
    d.key("ctrl+F4")
    answer_dialog(app, "Scribora", "alt+n")
    app.wait_title(f"Scribora - {b}")
    app.wait_active()
    type_and_save(d, "4", b, b"134B", "after the save-changes question")

    # New, once every tab is closed.
    d.key("ctrl+F4", "ctrl+F4")
    app.wait_title("Scribora")
    d.key("ctrl+n")
    app.wait_title("Scribora - Untitled5")
    d.type("new")
    fresh = d.tmp / "fresh.txt"
    save_as(app, fresh)
    wait_bytes(fresh, b"new", "after New")


def test_find_next_replace_and_the_conversions_work_after_the_edit_menu_opened_with_no_tab(d):
    app = start_untitled(d)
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
    answer_dialog(app, "Scribora", "alt+n")
    app.wait_title("Scribora")
    app.wait_active()
    click_menu(app, "Edit")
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
    choose(app, click_menu(app, "Convert"), 2, CONVERSIONS, "the Convert menu's lines")
    path = d.tmp / "converted.txt"
    save_as(app, path)
    wait_bytes(path, b"AXCB", "Find Next, then Uppercase")
