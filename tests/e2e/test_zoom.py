"""The view's zoom as a user meets it: Ctrl++ (Ctrl, Shift and =), Ctrl+=, Ctrl+- and Ctrl+0, Ctrl with
the mouse wheel, one zoom for every tab, typing nothing; stored on its own and shown again at the
next start, the editor font as it was."""

import configparser

from e2e import wait_until
from steps import file_with, start_on_files

TEXT = b"MMMMMMMMMMMM\r\nsecond line\r\n"


def text_width(app):
    """How wide the text of the shown document is drawn: the dark stretch of its first lines."""
    main = app.main
    width = main.geometry()[2]
    runs = main.grab(10, 92, width - 30, 40).dark_runs("x", gap=40)
    return runs[-1][1] - runs[0][0] if runs else 0


def wait_width(app, check, what):
    last = []

    def look():
        last[:] = [text_width(app)]
        return check(last[0])
    try:
        wait_until(look, 5, what)
    except AssertionError as e:
        raise AssertionError(f"{e}; the text is {last[0] if last else '?'} pixels wide") from None
    return last[0]


def stored(d):
    parser = configparser.ConfigParser(interpolation=None, strict=False)
    parser.optionxform = str
    parser.read_string(d.settings_path().read_text())
    return parser


def test_the_zoom_keys_and_the_wheel_zoom_every_tab_and_the_zoom_is_kept(d):
    paths = [file_with(d.tmp / name, TEXT) for name in ("first.txt", "second.txt")]
    app = start_on_files(d, *paths)
    app.main.activate()
    plain = wait_width(app, lambda w: w > 50, "the text to be drawn")
    d.key("ctrl+plus", "ctrl+equal", "ctrl+KP_Add")
    larger = wait_width(app, lambda w: w > plain * 1.2, "the text to grow with three zoom keys")
    # The other tab shows the same zoom.
    d.key("ctrl+Prior")
    app.wait_title(f"Scribora - {paths[0]}")
    wait_width(app, lambda w: w == larger, "the first tab to show the same zoom")
    d.key("ctrl+0")
    wait_width(app, lambda w: w == plain, "Ctrl+0 to give the text its size back")
    d.key("ctrl+minus")
    smaller = wait_width(app, lambda w: w < plain, "Ctrl+- to make the text smaller")
    # Ctrl and the wheel over the text, then the second tab follows too.
    main = app.main
    x, y, w, h = main.geometry()
    d.move_mouse(x + w // 2, y + h // 2)
    d.x("xdotool", "keydown", "ctrl", "click", "4", "click", "4", "keyup", "ctrl")
    wheeled = wait_width(app, lambda w: w > smaller * 1.1, "Ctrl and the wheel to zoom in")
    d.key("ctrl+Next")
    app.wait_title(f"Scribora - {paths[1]}")
    wait_width(app, lambda w: w == wheeled, "the second tab to follow the wheel's zoom")
    # Nothing was typed: the program ends without a question.
    d.key("ctrl+q")
    assert app.wait_exit() == 0
    settings = stored(d)
    assert settings["View"]["Zoom"] == "1", dict(settings["View"])
    assert settings["Scribora"]["Font_Size"] == "10"
    assert [p.read_bytes() for p in paths] == [TEXT, TEXT]
    # The next start shows the same zoom.
    again = start_on_files(d, paths[0])
    again.main.activate()
    wait_width(again, lambda w: w == wheeled, "the next start to show the stored zoom")
