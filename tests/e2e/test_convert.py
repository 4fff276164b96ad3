"""Conversions as a user runs them, from the Convert menu and from the Convert tool button's
drop-down, saved and compared byte for byte."""

from e2e import wait_count, wait_until


def saved(app, path, expected):
    app.main.key("ctrl+s")
    wait_until(lambda: path.read_bytes() == expected, 10,
               f"{path.name} to hold {expected!r} (it holds {path.read_bytes()!r})")


def choose(app, popup, line):
    lines = wait_count(popup.menu_lines, 10, "the conversions' lines")
    popup.click(*lines[line])
    app.wait_no_popup()


def test_the_convert_menu_converts_the_whole_text(d):
    doc = d.tmp / "menu.txt"
    doc.write_bytes(b"Hello, World 123\r\n" + "Привет".encode("cp1251"))
    app = d.start(doc)
    app.wait_title(f"Scribora - {doc}")
    main = app.main
    main.click(*wait_count(main.menu_bar, 6, "the menu bar's buttons")[4])
    choose(app, app.wait_popup(), 7)             # ROT-13
    saved(app, doc, b"Uryyb, Jbeyq 123\r\n" + "Привет".encode("cp1251"))
    main.key("alt+c")
    app.wait_popup()
    d.key("d")                                   # WIN->DOS
    app.wait_no_popup()
    saved(app, doc, b"Uryyb, Jbeyq 123\r\n" + "Привет".encode("cp866"))


def test_the_tool_buttons_drop_down_converts_the_selection(d):
    doc = d.tmp / "dropdown.txt"
    doc.write_bytes(b"ghbdtn\r\nkeep")
    app = d.start(doc)
    app.wait_title(f"Scribora - {doc}")
    main = app.main
    main.key("ctrl+Home", "shift+End")          # the first line, typed in the wrong layout

    def drop_down():
        x, y = wait_count(main.tool_bar, 11, "the tool bar's buttons")[-1]
        main.click(x, y)
        popup = app.wait_popup()
        px, py, pw, _ = popup.geometry()
        gx, gy, _, _ = main.geometry()
        assert px <= gx + x <= px + pw and gy + y < py <= gy + y + 30, \
            f"the drop-down came at {popup.geometry()}, not under the button at {(gx + x, gy + y)}"
        return popup

    choose(app, drop_down(), 8)                  # QWERTY -> ЙЦУКЕН
    saved(app, doc, "привет".encode("cp1251") + b"\r\nkeep")
    # The converted text stays selected for the next conversion.
    choose(app, drop_down(), 2)                  # Uppercase
    saved(app, doc, "ПРИВЕТ".encode("cp1251") + b"\r\nkeep")
