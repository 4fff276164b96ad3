"""What the manual page says of the command line: there are no options, every argument is a file
name, one that begins with a dash (as the toolkit's own -platform and -display do) included."""

from steps import answer_dialog, file_with


def test_arguments_the_toolkit_would_take_are_file_names(d):
    platform = file_with(d.tmp / "-platform", b"not an option")
    display = file_with(d.tmp / "-display", b"nor this")
    # Given as the toolkit's options would be, relative to the folder the program starts in.
    app = d.start("-platform", "offscreen", "-display", ":0")
    # The window is on this display, not offscreen, with the last file shown; the others are
    # tabs of their own (a missing "offscreen" and ":0" were asked about and left out).
    for _ in range(2):
        answer_dialog(app, "Scribora", "alt+n")
    app.wait_title("Scribora - -display")
    app.main.key("shift+F6")
    app.wait_title("Scribora - -platform")
    assert platform.read_bytes() == b"not an option" and display.read_bytes() == b"nor this"
