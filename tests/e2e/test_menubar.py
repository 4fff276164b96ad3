"""The menu bar as a user meets it under a window manager: Alt with the mouse, Escape on a
drop-down the mouse opened, and a window too narrow for the whole bar."""

import re
import time

from e2e import wait_until
from steps import start_untitled

# Where the bar's buttons sit in the client area (the first band of the cool bar, after its grip).
BAR_Y = 10
FILE_X = 27
EDIT_X = 65


def popups(app):
    """(x, y, width, height) of each drop-down on screen: the program's override-redirect windows."""
    found = []
    out = app.d.x("xdotool", "search", "--onlyvisible", "--pid", str(app.pid), check=False)
    for wid in out.split():
        info = app.d.x("xwininfo", "-id", wid, check=False)
        if "Override Redirect State: yes" not in info or "IsViewable" not in info:
            continue
        get = lambda key: int(re.search(rf"{key}:\s+(-?\d+)", info).group(1))
        w, h = get("Width"), get("Height")
        if w > 10 and h > 10:  # not Qt's tiny helper windows
            found.append((get("Absolute upper-left X"), get("Absolute upper-left Y"), w, h))
    return found


def dropped_down(app, what):
    return wait_until(lambda: popups(app), 5, f"the {what} drop-down")


def none_down(app):
    wait_until(lambda: not popups(app), 5, "the drop-down to close")


def settled_title(app, title):
    """The title is this one and stays so: no key still on its way changes it."""
    app.wait_title(title)
    time.sleep(0.5)
    assert app.title() == title


def test_alt_held_through_a_click_then_f_x_types_and_does_not_quit(d):
    app = start_untitled(d)
    main = app.main
    main.activate()
    # openbox takes Alt with a press of the mouse for itself (to move the window): the program
    # never sees the click, only the pointer leaving for the window manager's grab.
    _, _, w, h = main.geometry()
    d.key_down("alt")
    main.click(w // 2, h // 2)
    d.key_up("alt")
    d.key("f", "x")
    d.key("ctrl+n")
    settled_title(app, "Scribora - Untitled2")
    assert app.alive()


def test_escape_on_a_drop_down_the_mouse_opened_steps_back_to_its_button(d):
    app = start_untitled(d)
    main = app.main
    main.activate()
    # Escape closes the drop-down and leaves File highlighted: Down opens it again, N is New.
    main.click(FILE_X, BAR_Y)
    dropped_down(app, "File")
    d.key("Escape")
    none_down(app)
    d.key("Down", "n")
    app.wait_title("Scribora - Untitled2")
    # From Edit, Left still moves to File.
    main.click(EDIT_X, BAR_Y)
    dropped_down(app, "Edit")
    d.key("Escape", "Left", "Down", "n")
    app.wait_title("Scribora - Untitled3")
    # A second Escape leaves the menu bar: Down and N then go to the document.
    main.click(FILE_X, BAR_Y)
    dropped_down(app, "File")
    d.key("Escape", "Escape", "Down", "n")
    none_down(app)
    d.key("ctrl+n")
    settled_title(app, "Scribora - Untitled4")


def test_in_a_narrow_window_alt_and_a_letter_opens_the_drop_down_inside_the_window(d):
    app = start_untitled(d)
    main = app.main
    main.activate()
    d.x("xdotool", "windowsize", "--sync", str(main.id), "200", "300")
    wait_until(lambda: main.geometry()[2] <= 220, 5, "the narrow window")
    x, _, w, _ = main.geometry()
    for key, what in (("alt+h", "Help"), ("alt+f", "File"), ("alt+c", "Convert")):
        d.key(key)
        menus = dropped_down(app, what)
        left = menus[0][0]
        assert x <= left < x + w, f"the {what} drop-down opens at x={left}, the window spans {x} to {x + w}"
        d.key("Escape", "Escape")
        none_down(app)
