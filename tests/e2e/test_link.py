"""The About box's link as a user clicks it, with a stand-in for the desktop's opener on PATH."""

import time

from e2e import wait_until
from steps import opener_stub, start_untitled

# A point on the link in the About box's client area: its line is the last, right of "Please visit".
LINK = (200, 68)


def start_with_opener(d):
    env, log = opener_stub(d)
    app = start_untitled(d, env=env)
    app.main.key("alt+h", "a")
    about = app.wait_window("About Scribora")
    about.activate()
    return app, about, log


def opened(log):
    return log.read_text().splitlines() if log.exists() else []


def test_a_double_click_on_the_link_opens_its_page_once_and_a_second_click_again(d):
    app, about, log = start_with_opener(d)
    x, y, _, _ = about.geometry()
    d.move_mouse(x + LINK[0], y + LINK[1])
    d.x("xdotool", "click", "--repeat", "2", "--delay", "60", "1")
    wait_until(lambda: opened(log), 10, "the opener to be started")
    time.sleep(1)
    assert opened(log) == ["https://scribora.example.org"]
    # A click well after it is a click of its own; the box stays open.
    d.x("xdotool", "click", "1")  # the pointer is there already
    wait_until(lambda: len(opened(log)) == 2, 10, "the opener to be started again")
    assert about.mapped()
