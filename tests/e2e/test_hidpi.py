"""The program on a screen that shows a pixel as more than one (QT_SCALE_FACTOR 1.5 and 2): the
tool bar's pictures are those drawn for the scale, pixel for pixel; a menu drops down right under
its button; the bitmap-font label is its 1x image enlarged without blending, in its place; and the
stored bounds are in the same units, device-independent pixels, whatever the factor, so a restart
at another factor gives the same window, scaled."""

import time
from pathlib import Path

from e2e import Image, wait_until
from steps import start_untitled

RESOURCES = Path(__file__).resolve().parents[2] / "resources"
GALLERY_TITLE = "Scribora component gallery"
# Gallery labels in the window's client area at one pixel per pixel: the left-aligned one on its
# own colour, and the transparent one over the blue panel.
LABELS = [(16, 48, 156, 32), (252, 64, 144, 32)]


def scaled(factor):
    return {"QT_SCALE_FACTOR": str(factor)}


def edit_menu_place(d, app):
    """Where the Edit menu drops down, relative to the window's client area."""
    w = app.main
    w.key("alt+e")
    mx, my, _, _ = app.wait_popup().geometry()
    wx, wy, _, _ = w.geometry()
    d.key("Escape")
    d.key("Escape")
    app.wait_no_popup()
    return mx - wx, my - wy


def test_the_pictures_and_menus_are_drawn_and_placed_for_the_scale(d):
    app = start_untitled(d, env=scaled(1))
    plain = edit_menu_place(d, app)
    app.kill()
    for factor, suffix in ((1.5, "@1.5x"), (2, "@2x")):
        app = start_untitled(d, env=scaled(factor))
        w = app.main
        d.x("xdotool", "mousemove", "0", "0")
        size = round(24 * factor)
        row = w.grab(0, round(24 * factor), round(420 * factor), round(32 * factor))
        back = row.colours()[0][0]
        drawn = Image.of_file(RESOURCES / f"tb00_new{suffix}.png", back)
        assert (drawn.width, drawn.height) == (size, size)
        diff, _, _ = row.find(drawn, range(0, round(40 * factor)), range(0, round(8 * factor)))
        assert diff < 3, f"at {factor}: the New picture is {diff:.1f} from the one drawn for the scale"
        # The Edit menu drops down where it does at 1x, scaled: under its button.
        place = edit_menu_place(d, app)
        assert all(abs(a - b * factor) <= 1.5 for a, b in zip(place, plain)), (factor, place, plain)
        w.close()
        assert app.wait_exit(10) == 0


def start_gallery(d, factor):
    app = d.start(program=Path(d.program).parent / "examples" / "scribora_gallery", env=scaled(factor))
    return app, app.wait_window(GALLERY_TITLE)


def test_the_bitmap_font_label_is_enlarged_without_blending_in_its_place(d):
    app, w = start_gallery(d, 1)
    plain = [w.grab(*place) for place in LABELS]
    app.kill()
    for factor in (2, 1.5):
        app, w = start_gallery(d, factor)
        for place, one in zip(LABELS, plain):
            x, y, width, height = (round(v * factor) for v in place)
            shown = w.grab(x, y, width, height)
            if factor == 2:
                # Each pixel of the label's image is a 2 x 2 block, where it was.
                for j in range(shown.height):
                    for i in range(shown.width):
                        assert shown.pixel(i, j) == one.pixel(i // 2, j // 2), f"at ({i}, {j}) of {place}"
            else:
                # No colour that the label does not have at 1x: nothing blurred between pixels.
                ours = {c for c, _ in one.colours()}
                blended = [c for c, n in shown.colours() if c not in ours]
                assert not blended, f"{place} at 1.5 shows colours of its own: {blended[:5]}"
        app.kill()


def stored(d):
    s = d.settings()
    return tuple(int(s[k]) for k in ("Left", "Top", "Width", "Height"))


def frame_settled(w):
    seen = []

    def steady():
        seen.append(w.frame())
        time.sleep(0.2)
        return seen[-1] if len(seen) > 1 and seen[-1] == seen[-2] and w.frame_extents() != (0, 0, 0, 0) else None
    return wait_until(steady, 10, "the window framed and still")


def test_the_stored_bounds_are_device_independent_and_a_restart_at_another_factor_scales_them(d):
    app = start_untitled(d, env=scaled(1))
    app.main.close()
    assert app.wait_exit(10) == 0
    first = stored(d)

    # At 2 the same bounds show twice as large, and closing stores them unchanged.
    app = start_untitled(d, env=scaled(2))
    x, y, width, height = frame_settled(app.main)
    assert abs(width - 2 * first[2]) <= 2 and abs(height - 2 * first[3]) <= 2, (first, (x, y, width, height))
    # Moved and resized by the window manager there, in device pixels.
    d.x("xdotool", "windowsize", str(app.main.id), "700", "500")
    d.x("xdotool", "windowmove", str(app.main.id), "120", "90")
    wait_until(lambda: app.main.geometry()[2:] == (700, 500), 5, "the window resized")
    x, y, width, height = frame_settled(app.main)
    app.main.close()
    assert app.wait_exit(10) == 0
    moved = stored(d)
    assert all(abs(a - b / 2) <= 1 for a, b in zip(moved, (x, y, width, height))), (moved, (x, y, width, height))

    # At 1.5 the window is where and as large as stored, scaled. A bound that 1.5 device pixels
    # per pixel cannot show exactly comes back a pixel off once; from then on every start, at 1.5
    # or at 1, keeps the bounds as they are.
    kept = moved
    for factor in (1.5, 1.5, 1):
        app = start_untitled(d, env=scaled(factor))
        shown = frame_settled(app.main)
        assert all(abs(a * factor - b) <= 2 for a, b in zip(kept, shown)), (factor, kept, shown)
        app.main.close()
        assert app.wait_exit(10) == 0
        now = stored(d)
        assert all(abs(a - b) <= 1 for a, b in zip(now, kept)) if kept == moved else now == kept, (factor, now, kept)
        kept = now
