"""The program under a dark desktop (the GTK platform theme with Adwaita's dark variant, as a dark
GNOME desktop gives it): the text area, the tab strip, the menu bar and the About box stay
readable (contrast 4.5 : 1 or more, read off the real window's pixels), a font colour of the
user's own keeps the white it was chosen against and stays stored as it was, and the tool bar
shows the pictures drawn for dark bars."""

from pathlib import Path

from e2e import Image, contrast
from steps import answer, start_on

DARK = {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"}
RESOURCES = Path(__file__).resolve().parents[2] / "resources"
# In the main window's client area: the first tab's caption, the text area, the menu bar's
# captions, the tool bar's row.
TAB = (4, 64, 76, 20)
TEXT = (4, 92, 300, 60)
MENU_BAR = (12, 2, 280, 18)
TOOL_ROW = 24


def luminance_of(colour):
    return contrast(colour, (0, 0, 0))


def start_dark(d, settings=None):
    """The program on a document of a few lines under the dark desktop."""
    if settings:
        d.write_settings(settings)
    app, _ = start_on(d, "sample.txt", b"The quick brown fox\r\njumps over the lazy dog\r\nWWWW MMMM 0123\r\n",
                      env=DARK)
    # Off the bars, so that no button is hot (without --sync: the pointer may be there already).
    d.x("xdotool", "mousemove", "5", "5")
    return app


def close(app):
    app.main.close()
    assert app.wait_exit(10) == 0


def picture(name, back):
    """A tool-bar picture as it shows on a bar of colour back."""
    return Image.of_file(RESOURCES / name, back)


def test_the_default_colour_follows_the_dark_desktop_and_the_bars_and_tabs_stay_readable(d):
    app = start_dark(d)
    w = app.main
    back, ink, k = w.grab(*TEXT).text_contrast()
    assert luminance_of(back) < 2, f"the text area follows the dark desktop (its paper is {back})"
    assert k >= 4.5, f"text {ink} on {back}: {k:.2f} : 1"
    for place, what in ((TAB, "the tab's caption"), (MENU_BAR, "the menu bar's captions")):
        back, ink, k = w.grab(*place).text_contrast()
        assert luminance_of(back) < 3, f"{what} on a dark bar ({back})"
        assert k >= 4.5, f"{what}: {ink} on {back}: {k:.2f} : 1"
    close(app)
    assert d.settings()["Font_Color"] == "0"


def test_a_colour_of_ones_own_keeps_its_white_paper_and_stays_stored(d):
    # Red and yellow as chosen on the classic white window, red darkened as far as reading needs
    # and yellow, unreadable on white, made readable on it too.
    for stored, hue in (("255", lambda c: c[0] > 180 and c[1] < 40 and c[2] < 40),
                        ("65535", lambda c: c[0] > c[2] + 40 and c[1] > c[2] + 40)):
        app = start_dark(d, {"Font_Color": stored})
        back, ink, k = app.main.grab(*TEXT).text_contrast()
        assert back == (255, 255, 255), f"{stored}: the paper the colour was chosen against (it is {back})"
        assert k >= 4.5 and hue(ink), f"{stored}: text {ink} on {back}: {k:.2f} : 1"
        close(app)
        assert d.settings()["Font_Color"] == stored


def test_the_tool_bar_shows_the_pictures_drawn_for_dark_bars(d):
    app = start_dark(d)
    w = app.main
    row = w.grab(0, TOOL_ROW, 420, 32)
    back = row.colours()[0][0]
    assert luminance_of(back) < 3, f"a dark tool bar ({back})"
    dark_new = picture("tb00_new-dark.png", back)
    # Where the New picture is: the place in the row where it matches best.
    _, x, y = row.find(dark_new, range(0, 40), range(0, 8))
    # The enabled buttons of an unchanged document: New, Open, Close, Find and Convert, each 31
    # pixels wide, with an 8-pixel divider after Close, Find, Delete and Undo.
    for name, offset in (("tb00_new", 0), ("tb01_open", 31), ("tb03_close", 93), ("tb04_find", 132),
                         ("tb10_convert", 342)):
        dark = row.difference(x + offset, y, picture(f"{name}-dark.png", back))
        light = row.difference(x + offset, y, picture(f"{name}.png", back))
        assert dark < 4 and dark < light / 2, f"{name}: {dark:.1f} from the dark bar's picture, {light:.1f} from the other"


def test_the_about_box_and_its_link_stay_readable(d):
    app = start_dark(d)
    app.main.key("alt+h")
    app.wait_popup()
    d.key("Return")
    about = app.wait_dialog("About Scribora")
    _, _, width, height = about.geometry()
    # The texts right of the picture, then the link alone (navy, chosen for a light dialog), left
    # of the OK button: lighter, and still blue.
    for place, what in (((60, 4, width - 150, height - 24), "the texts"), ((142, height - 22, 150, 18), "the link")):
        back, ink, k = about.grab(*place).text_contrast()
        assert luminance_of(back) < 3, f"{what} on the dark dialog ({back})"
        assert k >= 4.5, f"{what}: {ink} on {back}: {k:.2f} : 1"
    assert ink[2] > ink[0] + 30, f"the link keeps its blue ({ink})"
    answer(app, about, "Return")
