"""Conversions as a user runs them, from the Convert menu and from the Convert tool button's
drop-down, saved and compared byte for byte."""

from e2e import wait_count
from steps import CONVERSIONS, TOOL_BUTTONS, choose, choose_by_keys, click_menu, saved, start_on


def test_the_convert_menu_converts_the_whole_text(d):
    app, doc = start_on(d, "menu.txt", b"Hello, World 123\r\n" + "Привет".encode("cp1251"))
    choose(app, click_menu(app, "Convert"), 7, CONVERSIONS, "the conversions' lines")  # ROT-13
    saved(app, doc, b"Uryyb, Jbeyq 123\r\n" + "Привет".encode("cp1251"))
    choose_by_keys(app, "alt+c", "d")                                                 # WIN->DOS
    saved(app, doc, b"Uryyb, Jbeyq 123\r\n" + "Привет".encode("cp866"))


def test_the_tool_buttons_drop_down_converts_the_selection(d):
    app, doc = start_on(d, "dropdown.txt", b"ghbdtn\r\nkeep")
    main = app.main
    main.key("ctrl+Home", "shift+End")          # the first line, typed in the wrong layout

    def drop_down():
        x, y = wait_count(main.tool_bar, TOOL_BUTTONS, "the tool bar's buttons")[-1]
        main.click(x, y)
        popup = app.wait_popup()
        px, py, pw, _ = popup.geometry()
        gx, gy, _, _ = main.geometry()
        assert px <= gx + x <= px + pw and gy + y < py <= gy + y + 30, \
            f"the drop-down came at {popup.geometry()}, not under the button at {(gx + x, gy + y)}"
        return popup

    choose(app, drop_down(), 8, CONVERSIONS, "the conversions' lines")   # QWERTY -> ЙЦУКЕН
    saved(app, doc, "привет".encode("cp1251") + b"\r\nkeep")
    # The converted text stays selected for the next conversion.
    choose(app, drop_down(), 2, CONVERSIONS, "the conversions' lines")   # Uppercase
    saved(app, doc, "ПРИВЕТ".encode("cp1251") + b"\r\nkeep")
