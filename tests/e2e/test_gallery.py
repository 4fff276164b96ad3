"""The component gallery as a user starts it: its bitmap-font labels count, scroll, blink and show
the panel through them, and closing the window ends the program with all its timer threads, at
whatever moment it is closed."""

import time
from pathlib import Path

from e2e import wait_until

TITLE = "Scribora component gallery"
# Places in the window's client area, as examples/Gallery.dfm.in lays them out.
COUNTER = (16, 236, 160, 16)
SCROLLING = (16, 200, 524, 16)
BLINKING = (252, 112, 108, 16)
TRANSPARENT = (252, 64, 144, 32)
PANEL = (0x20, 0x50, 0xA0)
SHEET_BACK = (0x1C, 0x21, 0x33)


def start_gallery(d, env=None):
    app = d.start(program=Path(d.program).parent / "examples" / "scribora_gallery", env=env)
    return app, app.wait_window(TITLE)


def lit(image):
    """How many pixels show a glyph's amber dots."""
    count = 0
    for y in range(image.height):
        for x in range(image.width):
            r, g, b = image.pixel(x, y)
            count += r > 200 and 120 < g < 210 and b < 60
    return count


def changes(window, place, what, timeout=10):
    first = window.grab(*place).data
    wait_until(lambda: window.grab(*place).data != first, timeout, what)


def test_the_labels_count_scroll_and_blink_and_the_panel_shows_through_the_transparent_one(d):
    app, window = start_gallery(d)
    changes(window, COUNTER, "the thread timer's count to change")
    changes(window, SCROLLING, "the scrolling text to move")
    wait_until(lambda: lit(window.grab(*BLINKING)) == 0, 10, "the blinking text to be hidden")
    wait_until(lambda: lit(window.grab(*BLINKING)) > 0, 10, "the blinking text to be shown again")
    over_panel = window.grab(*TRANSPARENT)
    colours = {over_panel.pixel(x, y) for y in range(over_panel.height) for x in range(over_panel.width)}
    assert PANEL in colours and lit(over_panel) > 0
    assert SHEET_BACK not in colours  # the glyphs' own background is left out


def test_closing_the_window_ends_the_gallery_and_its_timers(d):
    app, window = start_gallery(d)
    changes(window, COUNTER, "the thread timer's count to change")
    window.close()
    assert app.wait_exit(10) == 0


def test_closing_at_any_moment_ends_the_gallery_cleanly_even_with_the_main_thread_held(d):
    # Closed before the first tick and at moments after the counting began: between ticks and
    # while ticks wait for the main thread. With the main thread held as the window is destroyed,
    # the synchronised counter's next tick is always waiting then, the blink and scroll workers
    # ticking throughout. Freed memory is scribbled over, so that a tick that touched it would
    # not go unnoticed.
    for counting, delay in ((False, 0.0), (True, 0.0), (True, 0.04), (True, 0.13), (True, 0.3)):
        for hold in (0, 150):
            app, window = start_gallery(d, env={"SCRIBORA_GALLERY_HOLD_MS": str(hold), "MALLOC_PERTURB_": "165"})
            if counting:
                changes(window, COUNTER, "the thread timer's count to change")
            time.sleep(delay)
            window.close()
            status = app.wait_exit(10)
            assert status == 0, (f"closed {delay} s after {'counting began' if counting else 'the start'}, "
                                 f"held {hold} ms: status {status}\n{app.output()}")
