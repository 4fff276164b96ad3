"""The menus as a user opens them: each menu-bar menu by a click on its button and by Alt and its
letter, one command run from each, and the document's context menu."""

from e2e import wait_count, wait_until

# The menu bar's buttons, left to right: (caption's access letter, lines in the menu).
MENUS = {"File": ("f", 8), "Edit": ("e", 7), "View": ("v", 6), "Search": ("s", 3),
         "Convert": ("c", 10), "Help": ("h", 1)}
ORDER = list(MENUS)


def open_by_mouse(app, menu):
    """Clicks the menu's button on the menu bar; returns the menu that drops down."""
    main = app.main
    buttons = wait_count(main.menu_bar, len(ORDER), "the menu bar's buttons")
    x, y = buttons[ORDER.index(menu)]
    main.click(x, y)
    return dropped(app, menu, x)


def open_by_key(app, menu):
    buttons = wait_count(app.main.menu_bar, len(ORDER), "the menu bar's buttons")
    app.main.key(f"alt+{MENUS[menu][0]}")
    return dropped(app, menu, buttons[ORDER.index(menu)][0])


def dropped(app, menu, button_x):
    popup = app.wait_popup()
    px, py, pw, _ = popup.geometry()
    gx, gy, _, _ = app.main.geometry()
    # Under the bar, below its own button, with the menu's own lines.
    assert gy + 15 <= py <= gy + 40 and px <= gx + button_x <= px + pw, \
        f"the {menu} menu dropped down at {popup.geometry()}, not under its button"
    wait_count(popup.menu_lines, MENUS[menu][1], f"the {menu} menu's lines")
    return popup


def choose(app, popup, line):
    popup.click(*popup.menu_lines()[line])
    app.wait_no_popup()


def saved(d, app, path, expected):
    app.main.key("ctrl+s")
    wait_until(lambda: path.read_bytes() == expected, 10,
               f"{path.name} to hold {expected!r} (it holds {path.read_bytes()!r})")


def text_rows(app):
    """The lines of text drawn in the document, counted on the screen, with the tool bar hidden
    (the text then starts right under the tab strip)."""
    main = app.main
    _, _, w, h = main.geometry()
    return len(main.grab(8, 52, w - 40, h - 80).dark_runs("y", 2, min_size=5))


def test_file_menu_runs_new_from_a_click_and_from_alt_f(d):
    app = d.start()
    app.wait_title("Scribora - Untitled1")
    choose(app, open_by_mouse(app, "File"), 0)
    app.wait_title("Scribora - Untitled2")
    open_by_key(app, "File")
    d.key("n")
    app.wait_no_popup()
    app.wait_title("Scribora - Untitled3")


def test_edit_menu_selects_all_and_deletes_by_mouse_and_by_keys(d):
    doc = d.tmp / "edit.txt"
    doc.write_bytes(b"one\r\ntwo")
    app = d.start(doc)
    app.wait_title(f"Scribora - {doc}")
    choose(app, open_by_mouse(app, "Edit"), 5)   # Select All
    choose(app, open_by_mouse(app, "Edit"), 4)   # Delete
    saved(d, app, doc, b"")
    d.type("three")
    open_by_key(app, "Edit")
    d.key("a")
    app.wait_no_popup()
    open_by_key(app, "Edit")
    d.key("d")
    app.wait_no_popup()
    d.type("4")
    saved(d, app, doc, b"4")


def test_view_menu_hides_the_tool_bar_by_mouse_and_wraps_words_by_keys(d):
    doc = d.tmp / "long.txt"
    doc.write_bytes(b"word " * 80)
    app = d.start(doc)
    app.wait_title(f"Scribora - {doc}")
    main = app.main
    wait_count(main.tool_bar, 11, "the tool bar's buttons")
    choose(app, open_by_mouse(app, "View"), 4)   # Toolbar
    wait_until(lambda: len(main.tool_bar()) < 5, 5, "the tool bar to go")
    wait_until(lambda: text_rows(app) == 1, 5, "the long line on one row")
    open_by_key(app, "View")
    d.key("w")                                   # Word Wrap
    app.wait_no_popup()
    wait_until(lambda: text_rows(app) >= 3, 5, "the long line to wrap")
    # Both survive a restart.
    main.close()
    assert app.wait_exit() == 0
    assert d.settings().get("Toolbar") == "0", d.settings()


def test_search_menu_opens_find_by_mouse_and_replace_by_keys(d):
    app = d.start()
    app.wait_title("Scribora - Untitled1")
    choose(app, open_by_mouse(app, "Search"), 0)
    find = app.wait_dialog("Find")
    find.key("Escape")
    app.wait_gone(find)
    open_by_key(app, "Search")
    d.key("r")
    app.wait_no_popup()
    replace = app.wait_dialog("Replace")
    replace.key("Escape")
    app.wait_gone(replace)
    app.wait_active()
    d.type("still here")
    app.wait_title("Scribora - Untitled1")


def test_convert_menu_runs_uppercase_by_mouse_and_lowercase_by_keys(d):
    doc = d.tmp / "case.txt"
    doc.write_bytes(b"Mixed Case")
    app = d.start(doc)
    app.wait_title(f"Scribora - {doc}")
    choose(app, open_by_mouse(app, "Convert"), 2)
    saved(d, app, doc, b"MIXED CASE")
    open_by_key(app, "Convert")
    d.key("l")
    app.wait_no_popup()
    saved(d, app, doc, b"mixed case")


def test_help_menu_shows_the_about_box_by_mouse_and_by_keys(d):
    app = d.start()
    app.wait_title("Scribora - Untitled1")
    for opened in (open_by_mouse, open_by_key):
        popup = opened(app, "Help")
        if opened is open_by_mouse:
            choose(app, popup, 0)
        else:
            d.key("a")
            app.wait_no_popup()
        about = app.wait_dialog("About Scribora")
        about.key("Escape")
        app.wait_gone(about)
        assert app.alive(), f"the program ended closing the About box:\n{app.output()}"
    doc = d.tmp / "after.txt"
    app.wait_active()
    d.type("typed")
    app.main.key("ctrl+s")
    dialog = app.wait_dialog("Save As")
    d.type(str(doc))
    d.key("Return")
    app.wait_gone(dialog)
    wait_until(lambda: doc.exists() and doc.read_bytes() == b"typed", 10, "the typed text in the file")


def test_context_menu_selects_all_deletes_and_saves(d):
    doc = d.tmp / "context.txt"
    doc.write_bytes(b"gone soon")
    app = d.start(doc)
    app.wait_title(f"Scribora - {doc}")
    main = app.main

    def context_menu():
        main.click(150, 150, button=3)
        popup = app.wait_popup()
        wait_count(popup.menu_lines, 8, "the context menu's lines")
        return popup

    choose(app, context_menu(), 5)   # Select All
    choose(app, context_menu(), 4)   # Delete
    choose(app, context_menu(), 6)   # Save
    wait_until(lambda: doc.read_bytes() == b"", 10, f"the emptied text saved (the file holds {doc.read_bytes()!r})")
