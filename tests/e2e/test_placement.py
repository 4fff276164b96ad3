"""Where the window comes back, and with what, under the window manager: the settings across
restarts in every state, settings that fit no window, stay-on-top while maximised, a font beyond
any font, and a settings lock left behind by another machine.

The stored Left, Top, Width and Height are the window's outside, decorations included."""

import re
import time

from e2e import Failure, Window, wait_until
from steps import choose_by_keys

DESIGNED = (200, 128, 521, 379)  # the first run's window, outside
SCREEN = (1280, 800)
MAXIMISED = {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}
ABOVE = "_NET_WM_STATE_ABOVE"
HIDDEN = "_NET_WM_STATE_HIDDEN"
MAIN_TITLE = re.compile(r"^Scribora( - .*)?$")


def stored_bounds(d):
    s = d.settings()
    return tuple(int(s[k]) for k in ("Left", "Top", "Width", "Height"))


def start(d):
    """Starts the program and returns it with its main window, also when that starts minimised
    (and so is not mapped)."""
    app = d.start()

    def find():
        app._check_alive()
        out = d.x("xdotool", "search", "--pid", str(app.pid), "--name", "^Scribora", check=False)
        for wid in out.split():
            w = Window(d, wid)
            try:
                if MAIN_TITLE.search(w.title()) and ("Iconic" in d.x("xprop", "-id", str(w.id), "WM_STATE")
                                                     or w.mapped()):
                    return w
            except Exception:
                pass
        return None
    return app, wait_until(find, 20, "the main window")


def close(app, w):
    w.close()
    assert app.wait_exit(10) == 0


def settled(w, what):
    """The window's outside once the window manager has framed it and it has stopped changing."""
    seen = []

    def steady():
        if w.frame_extents() == (0, 0, 0, 0):
            return None
        seen.append(w.frame())
        time.sleep(0.2)
        return seen[-1] if len(seen) > 1 and seen[-1] == seen[-2] else None
    return wait_until(steady, 10, f"{what}: the window framed and still")


def at(w, frame, what):
    wait_until(lambda: w.frame() == frame, 5, f"{what}: the window at {frame} (it is at {w.frame()})")


def in_state(w, present=(), absent=(), what="the state"):
    wait_until(lambda: set(present) <= w.state() and not set(absent) & w.state(), 5,
               f"{what}: {sorted(present)} set and {sorted(absent)} not (the window has {sorted(w.state())})")


def drag(d, x, y, dx, dy):
    """A real drag with the first button, in a few steps, as a hand does it."""
    d.x("xdotool", "mousemove", "--sync", str(x), str(y), "mousedown", "1")
    for i in range(1, 6):
        d.x("xdotool", "mousemove", "--sync", str(x + dx * i // 5), str(y + dy * i // 5))
    d.x("xdotool", "mouseup", "1")


def maximise(d, w, on=True):
    """As the title bar's maximise button does it: a request to the window manager."""
    d.x("wmctrl", "-i", "-r", hex(w.id), "-b", ("add" if on else "remove") + ",maximized_vert,maximized_horz")
    in_state(w, MAXIMISED, (), "maximised") if on else in_state(w, (), MAXIMISED, "restored")


def minimise(d, w):
    d.x("xdotool", "windowminimize", str(w.id))
    in_state(w, (HIDDEN,), (), "minimised")


def comes_back_at(d, frame, what):
    """A start puts the window at frame, and closing it stores frame again."""
    app, w = start(d)
    at(w, frame, what)
    close(app, w)
    assert stored_bounds(d) == frame, f"{what}: stored {stored_bounds(d)}, shown {frame}"


def title_bar_on_screen(frame, title_height=20):
    x, y, width, _ = frame
    return 0 <= y and y + title_height <= SCREEN[1] and min(x + width, SCREEN[0]) - max(x, 0) >= min(width, 60)


def test_the_first_window_is_the_designed_size_outside_where_it_was_asked_for(d):
    # The window manager's placement leaves the asked-for place alone.
    for run in range(4):
        comes_back_at(d, DESIGNED, f"run {run + 1}")


def test_settings_come_back_the_same_after_three_restarts_in_every_state(d):
    app, w = start(d)
    settled(w, "the first run")
    # Moved by its title bar and sized by its corner, with the mouse.
    x, y, width, height = w.frame()
    drag(d, x + 150, y + 8, 60, 40)
    at(w, (x + 60, y + 40, width, height), "moved by the title bar")
    x, y, width, height = w.frame()
    drag(d, x + width - 2, y + height - 2, 70, 50)
    wait_until(lambda: w.frame()[2:] == (width + 70, height + 50), 5, f"the window sized (it is {w.frame()})")
    moved = w.frame()
    # The tool bar hidden, a fixed-pitch face chosen, stay on top, then maximised; the View menu
    # opens with its first item current, so Up goes round to its last ones.
    choose_by_keys(app, "alt+v", "Up", "Up", "Return", window=w)
    choose_by_keys(app, "alt+v", "f", window=w)
    dialog = app.wait_dialog("Font")
    d.key("ctrl+a")
    d.type("DejaVu Sans Mono")
    d.key("alt+s", "ctrl+a")
    d.type("14")
    d.key("Return")
    app.wait_gone(dialog)
    app.wait_active(w)
    choose_by_keys(app, "alt+v", "Up", "Return", window=w)
    # The window is made anew for stay-on-top: found again.
    w = app.wait_window(MAIN_TITLE)
    in_state(w, (ABOVE,), (), "stay on top")
    at(w, moved, "stay on top")
    maximise(d, w)
    close(app, w)
    first = d.settings()
    assert stored_bounds(d) == moved, f"stored {stored_bounds(d)}, the window was at {moved} before maximised"
    assert (first["State"], first["StayOnTop"], first["Toolbar"]) == ("2", "1", "0")
    assert (first["Font_Name"], first["Font_Size"], first["Font_Pitch"]) == ("DejaVu Sans Mono", "14", "2")

    for run in range(3):
        app, w = start(d)
        in_state(w, MAXIMISED | {ABOVE}, (), f"restart {run + 1}")
        close(app, w)
        assert d.settings() == first, f"restart {run + 1} changed the settings"

    # Restored, the window has the bounds it was given; minimised, it comes back so as well.
    app, w = start(d)
    in_state(w, MAXIMISED, (), "maximised again")
    maximise(d, w, False)
    at(w, moved, "restored from a maximised start")
    minimise(d, w)
    close(app, w)
    minimised = d.settings()
    assert minimised == {**first, "State": "1"}, f"closed minimised, stored {minimised}"
    for run in range(3):
        app, w = start(d)
        in_state(w, (HIDDEN,), (), f"minimised restart {run + 1}")
        close(app, w)
        assert d.settings() == minimised, f"minimised restart {run + 1} changed the settings"
    app, w = start(d)
    d.x("wmctrl", "-i", "-a", hex(w.id))
    in_state(w, (), (HIDDEN,) + tuple(MAXIMISED), "brought back from minimised")
    at(w, moved, "restored from a minimised start")
    close(app, w)
    assert d.settings() == {**first, "State": "0"}, f"closed restored, stored {d.settings()}"


def test_stay_on_top_while_maximised_keeps_the_bounds_to_restore(d):
    d.write_settings({"Left": 150, "Top": 90, "Width": 600, "Height": 420})
    app, w = start(d)
    bounds = settled(w, "the stored bounds")
    maximise(d, w)
    choose_by_keys(app, "alt+v", "Up", "Return", window=w)
    # The window is made anew for stay-on-top: find it again.
    w = app.wait_window(MAIN_TITLE)
    in_state(w, MAXIMISED | {ABOVE}, (), "stay on top, maximised")
    maximise(d, w, False)
    at(w, bounds, "restored after stay-on-top")
    close(app, w)
    assert stored_bounds(d) == bounds, f"stored {stored_bounds(d)}, the window was at {bounds}"


def test_settings_that_fit_no_window_give_a_usable_window_on_the_screen_and_are_written_so(d):
    cases = [
        {"Width": "0", "Height": "0"},
        {"Width": "-5", "Height": "-300"},
        {"Left": "-99999999", "Width": "999999999"},
        {"Left": "40000"},
        {"Left": "2147483647", "Top": "2147483647", "Width": "2147483647", "Height": "2147483647"},
        {"Left": "-2147483648", "Top": "-2147483648"},
        {"Top": "-16"},
        {"Top": "790"},
    ]
    for values in cases:
        d.settings_path().unlink(missing_ok=True)
        d.write_settings(values)
        app, w = start(d)
        frame = settled(w, str(values))
        assert title_bar_on_screen(frame), f"{values}: the title bar is off the screen at {frame}"
        assert 240 <= frame[2] <= SCREEN[0] and 180 <= frame[3] <= SCREEN[1], f"{values}: unusable size {frame}"
        close(app, w)
        assert stored_bounds(d) == frame, f"{values}: stored {stored_bounds(d)}, shown {frame}"
        # And they round-trip from then on.
        comes_back_at(d, frame, f"{values}: the next start")


def test_a_font_beyond_what_a_font_can_be_comes_back_within_the_font_dialogs_range(d):
    cases = [
        ({"Font_Size": "22000000"}, "Font_Size", "1638"),
        ({"Font_Size": "2147483647"}, "Font_Size", "1638"),
        ({"Font_Size": "0"}, "Font_Size", "1"),
        ({"Font_Size": "-40"}, "Font_Size", "1"),
        ({"Font_Charset": "300"}, "Font_Charset", "204"),
        ({"Font_Charset": "-2"}, "Font_Charset", "204"),
    ]
    for values, name, written in cases:
        d.write_settings(values)
        app, w = start(d)
        app.wait_title("Scribora - Untitled1")
        close(app, w)
        assert d.settings()[name] == written, f"{values}: {name} written as {d.settings()[name]}"


def test_a_settings_lock_left_by_another_machine_does_not_hold_the_closing_program(d):
    app, w = start(d)
    app.wait_title("Scribora - Untitled1")
    # Just left by a program on another machine that shares this home folder.
    lock = d.settings_path().with_name("Scribora.ini.lock")
    lock.parent.mkdir(parents=True, exist_ok=True)
    lock.write_text("4242\nscribora\nanother-machine.example\n")
    began = time.monotonic()
    w.close()
    try:
        assert app.wait_exit(5) == 0
    except Failure:
        raise Failure(f"the program still runs {time.monotonic() - began:.1f} s after its window was closed")
    assert len(d.settings()) == 17, "the settings were not written"
