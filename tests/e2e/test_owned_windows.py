"""The windows the main window owns, as the window manager keeps them: the About box, the Find and
Replace dialogs and the program's messages stand above it (also while it stays on top, and while
it is maximised), go and come back with it when it is minimised, follow it to the new window that
Stay On Top makes, and the questions asked while the program starts stand over where its window
opens. Ownership and stacking are read from the window manager (WM_TRANSIENT_FOR,
_NET_CLIENT_LIST_STACKING)."""

import os
import re
import signal

from e2e import wait_until
from steps import answer, choose_by_keys, start_untitled

MAIN_TITLE = re.compile(r"^Scribora( - .*)?$")
SCREEN = (1280, 800)
HIDDEN = "_NET_WM_STATE_HIDDEN"


def owner_of(w):
    """The window w is transient for, or None."""
    out = w.d.x("xprop", "-id", str(w.id), "WM_TRANSIENT_FOR", check=False)
    m = re.search(r"window id # (0x[0-9a-f]+)", out)
    return int(m.group(1), 16) if m else None


def stacking(d):
    """The managed windows, bottom to top."""
    out = d.x("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
    return [int(v, 16) for v in re.findall(r"0x[0-9a-f]+", out)]


def owned_and_above(d, window, owner, what):
    """window belongs to owner and stands above it, as the window manager has them."""
    def check():
        order = stacking(d)
        return (owner_of(window) == owner.id and window.id in order and owner.id in order
                and order.index(window.id) > order.index(owner.id))
    wait_until(check, 5, f"{what}: {window} transient for {owner} and above it (transient for "
                         f"{owner_of(window)}, stacking {stacking(d)})")


def centre(frame):
    x, y, w, h = frame
    return x + w / 2, y + h / 2


def near(a, b, tolerance):
    return abs(a[0] - b[0]) <= tolerance and abs(a[1] - b[1]) <= tolerance


def hidden(w):
    return not w.mapped() or HIDDEN in w.state()


def open_about(app, window):
    window.key("alt+h")
    app.wait_popup()
    app.d.key("Return")
    return app.wait_dialog("About Scribora")


def stay_on_top_from_the_menu(app, window):
    """View > Stay On Top (the View menu's last entry); the main window is made anew."""
    window.activate()
    choose_by_keys(app, "alt+v", "Up", "Return", window=window)
    return wait_until(lambda: next((w for w in app.windows() if MAIN_TITLE.search(w.title()) and w != window),
                                   None), 10, "the main window made anew")


def test_the_about_box_stays_above_the_main_window_goes_with_it_and_opens_centred(d):
    cases = [
        ("a normal window", {}, False),
        ("stay on top from the settings", {"StayOnTop": "1"}, False),
        ("stay on top from the menu", {}, True),
        ("maximised, staying on top", {"StayOnTop": "1", "State": "2"}, False),
    ]
    for what, settings, from_menu in cases:
        d.settings_path().unlink(missing_ok=True)
        if settings:
            d.write_settings(settings)
        app = start_untitled(d)
        main = stay_on_top_from_the_menu(app, app.main) if from_menu else app.main
        box = open_about(app, main)
        owned_and_above(d, box, main, what)
        # Centred on the screen, as designed, whatever the main window is.
        wait_until(lambda: near(centre(box.frame()), (SCREEN[0] / 2, SCREEN[1] / 2), 3), 5,
                   f"{what}: the box centred on the screen (it is at {box.frame()})")
        # Minimised with its owner, and back with it, above it and with the keyboard.
        d.x("xdotool", "windowminimize", str(main.id))
        wait_until(lambda: hidden(main) and hidden(box), 5, f"{what}: both minimised")
        d.x("wmctrl", "-i", "-a", hex(main.id))
        wait_until(lambda: not hidden(main) and not hidden(box), 5, f"{what}: both back")
        owned_and_above(d, box, main, f"{what}, restored")
        app.wait_active(box)
        if what == "a normal window":
            # Minimised from the box's own frame: the blocked main window goes with it.
            d.x("xdotool", "windowminimize", str(box.id))
            wait_until(lambda: hidden(main) and hidden(box), 5, f"{what}: both minimised from the box")
            d.x("wmctrl", "-i", "-a", hex(main.id))
            wait_until(lambda: not hidden(box), 5, f"{what}: the box back with the main window")
            app.wait_active(box)
        answer(app, box, "Escape")
        app.wait_active(main)
        main.close()
        assert app.wait_exit(10) == 0, f"{what}: the program did not end well"


def test_find_replace_and_a_message_follow_the_main_window_made_anew(d):
    app = start_untitled(d)
    main = app.main
    d.type("abc")
    main.key("ctrl+r")
    replace = app.wait_dialog("Replace")
    main.key("ctrl+f")
    find = app.wait_dialog("Find")
    d.type("zz")
    for step in ("on", "off"):
        what = f"stay on top {step}"
        main = stay_on_top_from_the_menu(app, main)
        for dialog in (find, replace):
            owned_and_above(d, dialog, main, f"{what}: {dialog.title()}")
        # Ctrl+F goes to the Find dialog, which stands where the user sees it.
        main.activate()
        d.key("ctrl+f")
        app.wait_active(find)
        owned_and_above(d, find, main, f"{what}: Find after Ctrl+F")
        # Its message too belongs to the new window.
        d.key("Return")
        message = app.wait_dialog("Scribora")
        owned_and_above(d, message, main, f"{what}: the not-found message")
        answer(app, message, "Return")
    assert main.title() == "Scribora - Untitled1"


def test_start_up_questions_open_over_where_the_window_opens(d):
    bounds = {"Left": 640, "Top": 330, "Width": 560, "Height": 420}
    cases = [
        ("the missing-file question, stored bounds", bounds, (640 + 280, 330 + 210)),
        ("the missing-file question, maximised", {**bounds, "State": "2"}, (SCREEN[0] / 2, SCREEN[1] / 2)),
    ]
    for what, settings, expected in cases:
        d.write_settings(settings)
        app = d.start(d.tmp / "missing.txt")
        question = app.wait_dialog("Scribora")
        wait_until(lambda: near(centre(question.frame()), expected, 12), 5,
                   f"{what}: centred on {expected} (it is at {question.frame()})")
        answer(app, question, "alt+n")
        app.wait_title("Scribora")
        if "State" not in settings:
            # The window itself then opens where it was asked to.
            wait_until(lambda: app.main.frame() == (640, 330, 560, 420), 5,
                       f"{what}: the window at its bounds (it is at {app.main.frame()})")
        app.main.close()
        assert app.wait_exit(10) == 0

    # The restore question after a run that was killed with unsaved text.
    d.write_settings(bounds)
    app = start_untitled(d)
    app.main.activate()
    d.type("unsaved")
    copies = d.home / ".local/state/Scribora/recovery"
    wait_until(lambda: any(copies.glob("*/*.copy")), 15, "a recovery copy")
    os.kill(app.pid, signal.SIGKILL)
    app.wait_exit(10)
    again = d.start()
    question = again.wait_dialog("Scribora", timeout=20)
    wait_until(lambda: near(centre(question.frame()), (640 + 280, 330 + 210), 12), 5,
               f"the restore question over the window (it is at {question.frame()})")
    answer(again, question, "Return")
    again.wait_title("Scribora - Untitled1")
