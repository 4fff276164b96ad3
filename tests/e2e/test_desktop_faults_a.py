"""Faults only a real desktop shows: the About box under a window manager, a save past the
file-size limit, files that cannot be read whole, arguments that look like toolkit options."""

import resource

from e2e import wait_until

# The Help menu's button on the menu bar, and the About entry in its drop-down, in the main
# window's client area.
HELP = (270, 10)
ABOUT_ENTRY = (290, 32)


def open_about(app, by_mouse):
    if by_mouse:
        app.main.activate()
        app.main.click(*HELP)
        wait_until(lambda: len(app.windows()) > 1 or None, 5, "the Help drop-down")
        app.main.click(*ABOUT_ENTRY)
    else:
        app.main.key("alt+h")
        app.d.key("Return")
    return app.wait_window("About Scribora")


def close_about(d, box, how):
    if how == "ok":
        _, _, width, _ = box.geometry()
        box.click(width - 25, 19)
    elif how == "title bar":
        box.close()
    else:
        box.key(how)


def test_the_about_box_closes_every_way_and_the_program_goes_on(d):
    doc = d.tmp / "notes.txt"
    doc.write_bytes(b"")
    app = d.start(doc)
    app.wait_title(f"Scribora - {doc}")
    typed = ""
    for how, by_mouse, letter in [("Escape", False, "a"), ("Return", True, "b"), ("ok", False, "c"),
                                  ("title bar", True, "d"), ("Escape", True, "e")]:
        box = open_about(app, by_mouse)
        close_about(d, box, how)
        app.wait_gone(box)
        # The program lives on and the document takes keys again.
        app.main.key(letter)
        typed += letter
        assert app.alive(), f"closing the About box by {how} ended the program:\n{app.output()}"
    app.main.key("ctrl+s")
    wait_until(lambda: doc.read_bytes() == typed.encode(), 10, f"{typed!r} saved in the file")
    assert app.alive()
