"""Faults only a real desktop shows: the About box under a window manager, a save past the
file-size limit, files that cannot be read whole, arguments that look like toolkit options."""

import os
import resource
import signal

from e2e import wait_bytes, wait_until
from steps import TOO_LARGE, answer, answer_dialog, desktop_entry, file_with, own_desktop, script, start_on, too_large_file


def open_about(app, by_mouse):
    """Help > About, chosen by the keys or by clicks on the Help button and the About entry."""
    app.main.key("alt+h")
    menu = app.wait_popup()
    if by_mouse:
        # The drop-down hangs under its button: the Help button is just above its top left.
        x, y, _, _ = menu.geometry()
        app.d.key("Escape")
        app.wait_gone(menu)
        app.d.click(x + 10, y - 8)
        menu = app.wait_popup()
        menu.click(20, 12)  # About, the first entry
    else:
        app.d.key("Return")
    return app.wait_dialog("About Scribora")


def close_about(d, box, how):
    if how == "ok":
        _, _, width, _ = box.geometry()
        box.click(width - 25, 19)
    elif how == "title bar":
        box.close()
    else:
        box.key(how)


def test_the_about_box_closes_every_way_and_the_program_goes_on(d):
    app, doc = start_on(d, "notes.txt", b"")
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
    wait_bytes(doc, typed.encode(), f"{typed!r} saved in the file")
    assert app.alive()


def limit_file_size(size):
    def preexec():
        _, hard = resource.getrlimit(resource.RLIMIT_FSIZE)
        resource.setrlimit(resource.RLIMIT_FSIZE, (size, hard))
    return preexec


def test_a_save_past_the_file_size_limit_fails_with_the_save_message_and_the_program_goes_on(d):
    old = b"a line of text\r\n" * 512  # 8 KiB, twice the limit below: reading is not limited
    app, doc = start_on(d, "long.txt", old, preexec=limit_file_size(4096))
    app.main.key("x")
    # Past the recovery pause (about a second after typing) the copy of the text is written, and
    # it too is larger than the limit: that write fails like any other, said once, and the
    # program goes on with its text.
    copy_failed = app.wait_dialog("Scribora", timeout=10)
    assert app.alive(), f"the recovery copy ended the program:\n{app.output()}"
    answer(app, copy_failed, "Return")
    d.key("ctrl+s")
    message = app.wait_dialog("Scribora")
    assert app.alive(), f"the save ended the program:\n{app.output()}"
    answer(app, message, "Return")
    assert doc.read_bytes() == old
    # Still modified and still taking keys: a second try asks again.
    app.main.key("ctrl+s")
    answer_dialog(app, "Scribora", "Return")
    assert app.alive() and doc.read_bytes() == old
    # The settings written at close are small enough; the close goes through.
    app.main.close()
    answer_dialog(app, "Scribora", "alt+n")
    assert app.wait_exit(10) == 0


def test_no_write_from_the_start_on_is_ended_by_a_file_size_limit_of_nothing(d):
    # With no room at all every write of the program meets the limit, from its first: the copy of
    # the settings it reads at the start, the recovery copies, a save. Each is a failed write; the
    # program lives, its settings still count, and nothing of the user's is lost.
    settings = "[Scribora]\nLeft=240\nTop=150\nWidth=600\nHeight=420\n"
    d.write_settings({})
    d.settings_path().write_text(settings)
    old = b"a line of text\r\n"
    app, doc = start_on(d, "notes.txt", old, preexec=limit_file_size(0))
    wait_until(lambda: app.main.frame() == (240, 150, 600, 420), 10,
               f"the window where the settings put it (it is at {app.main.frame()})")
    app.main.key("x")
    copy_failed = app.wait_dialog("Scribora", timeout=10)
    assert app.alive(), f"a write ended the program:\n{app.output()}"
    answer(app, copy_failed, "Return")
    app.main.key("ctrl+s")
    answer_dialog(app, "Scribora", "Return")
    assert app.alive() and doc.read_bytes() == old
    app.main.close()
    answer_dialog(app, "Scribora", "alt+n")
    assert app.wait_exit(10) == 0
    assert d.settings_path().read_text() == settings


def test_a_program_started_from_the_editor_gets_the_default_handling_of_the_file_size_signal(d):
    log = d.root / "viewer.log"
    viewer = script(d.root / "viewer-bin/viewer", f"grep -E '^Sig(Ign|Cgt):' /proc/$$/status >> '{log}'\n")
    desktop_entry(d, "test-viewer.desktop", f"{viewer} %f")
    big = too_large_file(d)
    app = d.start(big, env=own_desktop(d), preexec=limit_file_size(1 << 20))
    answer_dialog(app, "Scribora", "Return")  # Yes: the viewer
    app.wait_exit(10)
    wait_until(lambda: log.exists() and log.read_text().count("Sig") == 2, 10, "the viewer to report its signals")
    masks = dict(line.split(":") for line in log.read_text().split("\n") if line)
    xfsz = 1 << (signal.SIGXFSZ - 1)
    assert not int(masks["SigIgn"], 16) & xfsz and not int(masks["SigCgt"], 16) & xfsz, masks


def test_a_too_large_file_answered_no_leaves_a_tab_whose_save_asks_for_a_name(d):
    small = file_with(d.tmp / "small.txt", b"small")
    big = too_large_file(d)
    app = d.start(small, big)
    answer_dialog(app, "Scribora", "alt+n")
    app.wait_title(f"Scribora - {big}")
    app.main.key("x")
    d.key("ctrl+s")
    # The Save dialog, not a write of the one typed letter over the file.
    dialog = app.wait_dialog("Save As")
    assert big.stat().st_size == TOO_LARGE
    answer(app, dialog, "Escape")
    assert big.stat().st_size == TOO_LARGE and app.alive()


NOBODY = 65534


def as_nobody(d):
    """Root reads every file, so an unreadable one is tried by the program running as nobody."""
    if os.geteuid() != 0:
        return None
    os.chmod(d.root, 0o755)
    for top in (d.home, d.runtime, d.tmp):
        for dirpath, dirnames, filenames in os.walk(top):
            for name in [dirpath, *(os.path.join(dirpath, n) for n in filenames)]:
                os.chown(name, NOBODY, NOBODY)

    def preexec():
        os.setgroups([])
        os.setgid(NOBODY)
        os.setuid(NOBODY)
    return preexec


def test_a_file_that_cannot_be_read_is_said_so_and_opens_no_tab(d):
    secret = d.tmp / "secret.txt"
    secret.write_bytes(b"keep me")
    folder = d.tmp / "folder"
    folder.mkdir()
    preexec = as_nobody(d)
    if preexec:
        os.chown(secret, 0, 0)  # not the user the program runs as
    secret.chmod(0o200)
    for path in (secret, folder):
        app = d.start(path, preexec=preexec)
        # An OK box: Yes would be the create question's answer that writes over the file.
        answer_dialog(app, "Scribora", "Return")
        app.wait_title("Scribora")  # no tab
        app.main.key("ctrl+n")
        app.wait_title("Scribora - Untitled2")
        app.main.close()
        assert app.wait_exit(10) == 0, f"{path.name}: the program did not end well"
    secret.chmod(0o600)
    assert secret.read_bytes() == b"keep me"


def test_arguments_that_look_like_toolkit_options_are_file_names(d):
    for name in ("-reverse", "-style"):
        (d.tmp / name).write_bytes(name.encode())
    app = d.start("-reverse", "-style", "-platform")
    # -platform names no file: the missing-file question, answered No.
    answer_dialog(app, "Scribora", "alt+n")
    app.wait_title("Scribora - -style")
    app.main.key("shift+F6")
    app.wait_title("Scribora - -reverse")
    app.main.key("shift+F6")
    app.wait_title("Scribora - -style")
