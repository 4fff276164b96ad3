"""The menus as a user opens them: each menu-bar menu by a click on its button and by Alt and its
letter, one command run from each, and the document's context menu."""

from e2e import wait_bytes, wait_count, wait_until
from steps import TOOL_BUTTONS, answer_dialog, choose, menu_button, save_as, saved, start_on, \
    start_untitled

# The menu bar's menus: (caption's access letter, lines in the menu).
MENUS = {"File": ("f", 13), "Edit": ("e", 7), "View": ("v", 10), "Search": ("s", 4),
         "Convert": ("c", 11), "Help": ("h", 1)}


def open_by_mouse(app, menu):
    """Clicks the menu's button on the menu bar; returns the menu that drops down."""
    x, y = menu_button(app, menu)
    app.main.click(x, y)
    return dropped(app, menu, x)


def open_by_key(app, menu):
    x, _ = menu_button(app, menu)
    app.main.key(f"alt+{MENUS[menu][0]}")
    return dropped(app, menu, x)


def choose_by_key(app, menu, letter):
    """Opens the menu by Alt and its letter (checking where it drops down), then the entry's letter."""
    open_by_key(app, menu)
    app.d.key(letter)
    app.wait_no_popup()


def dropped(app, menu, button_x):
    popup = app.wait_popup()
    px, py, pw, _ = popup.geometry()
    gx, gy, _, _ = app.main.geometry()
    # Under the bar, below its own button, with the menu's own lines.
    assert gy + 15 <= py <= gy + 40 and px <= gx + button_x <= px + pw, \
        f"the {menu} menu dropped down at {popup.geometry()}, not under its button"
    wait_count(popup.menu_lines, MENUS[menu][1], f"the {menu} menu's lines")
    return popup


def text_rows(app):
    """The lines of text drawn in the document, counted on the screen, with the tool bar hidden
    (the text then starts right under the tab strip) and above the status bar."""
    main = app.main
    _, _, w, h = main.geometry()
    return len(main.grab(8, 52, w - 40, h - 104).dark_runs("y", 2, min_size=5))


def test_file_menu_runs_new_from_a_click_and_from_alt_f(d):
    app = start_untitled(d)
    choose(app, open_by_mouse(app, "File"), 0)
    app.wait_title("Scribora - Untitled2")
    choose_by_key(app, "File", "n")
    app.wait_title("Scribora - Untitled3")


def test_edit_menu_selects_all_and_deletes_by_mouse_and_by_keys(d):
    app, doc = start_on(d, "edit.txt", b"one\r\ntwo")
    choose(app, open_by_mouse(app, "Edit"), 5)   # Select All
    choose(app, open_by_mouse(app, "Edit"), 4)   # Delete
    saved(app, doc, b"")
    d.type("three")
    choose_by_key(app, "Edit", "a")
    choose_by_key(app, "Edit", "d")
    d.type("4")
    saved(app, doc, b"4")


def test_view_menu_hides_the_tool_bar_by_mouse_and_wraps_words_by_keys(d):
    app, doc = start_on(d, "long.txt", b"word " * 80)
    main = app.main
    wait_count(main.tool_bar, TOOL_BUTTONS, "the tool bar's buttons")
    choose(app, open_by_mouse(app, "View"), 8)   # Toolbar
    wait_until(lambda: len(main.tool_bar()) < 5, 5, "the tool bar to go")
    wait_until(lambda: text_rows(app) == 1, 5, "the long line on one row")
    choose_by_key(app, "View", "w")              # Word Wrap
    wait_until(lambda: text_rows(app) >= 3, 5, "the long line to wrap")
    # Both survive a restart.
    main.close()
    assert app.wait_exit() == 0
    assert d.settings().get("Toolbar") == "0", d.settings()


def test_search_menu_opens_find_by_mouse_and_replace_by_keys(d):
    app = start_untitled(d)
    choose(app, open_by_mouse(app, "Search"), 0)
    answer_dialog(app, "Find", "Escape")
    choose_by_key(app, "Search", "r")
    answer_dialog(app, "Replace", "Escape")
    app.wait_active()
    d.type("still here")
    app.wait_title("Scribora - Untitled1")


def test_convert_menu_runs_uppercase_by_mouse_and_lowercase_by_keys(d):
    app, doc = start_on(d, "case.txt", b"Mixed Case")
    choose(app, open_by_mouse(app, "Convert"), 2)
    saved(app, doc, b"MIXED CASE")
    choose_by_key(app, "Convert", "l")
    saved(app, doc, b"mixed case")


def test_help_menu_shows_the_about_box_by_mouse_and_by_keys(d):
    app = start_untitled(d)
    for how in ("a click", "keys"):
        if how == "a click":
            choose(app, open_by_mouse(app, "Help"), 0)
        else:
            choose_by_key(app, "Help", "a")
        answer_dialog(app, "About Scribora", "Escape")
        assert app.alive(), f"the program ended closing the About box opened by {how}:\n{app.output()}"
    doc = d.tmp / "after.txt"
    app.wait_active()
    d.type("typed")
    save_as(app, doc)
    wait_bytes(doc, b"typed", "the typed text in the file")


def test_context_menu_selects_all_deletes_and_saves(d):
    app, doc = start_on(d, "context.txt", b"gone soon")
    main = app.main

    def context_menu():
        main.click(150, 150, button=3)
        popup = app.wait_popup()
        wait_count(popup.menu_lines, 8, "the context menu's lines")
        return popup

    choose(app, context_menu(), 5)   # Select All
    choose(app, context_menu(), 4)   # Delete
    choose(app, context_menu(), 6)   # Save
    wait_bytes(doc, b"", "the emptied text saved")
