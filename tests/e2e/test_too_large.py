"""A file too large for the editor: the question, the desktop's viewer started on the file's
absolute path, and the window closing when that file was all there was to show."""

import os
from urllib.parse import quote, unquote_to_bytes

from e2e import wait_until
from steps import answer, file_with, opener_stub, saved, too_large_file


def question(app):
    return app.wait_dialog("Scribora", timeout=20)


def test_yes_starts_the_viewer_on_the_absolute_path_and_the_only_tab_closes_the_program(d):
    env, log = opener_stub(d)
    big = too_large_file(d)
    app = d.start("big.txt", env=env, cwd=d.tmp)    # a relative name, as typed in a shell
    question(app).key("Return")                      # Yes, the default
    assert app.wait_exit(20) == 0
    wait_until(log.exists, 10, "the viewer to be started")
    assert log.read_text() == f"{big}\n"


def test_no_with_another_document_open_keeps_the_window_and_starts_nothing(d):
    env, log = opener_stub(d)
    small = file_with(d.tmp / "small.txt", b"small")
    big = too_large_file(d)
    app = d.start(small, big, env=env)
    answer(app, question(app), "alt+n")
    app.wait_title(f"Scribora - {big}")
    assert app.alive() and not log.exists()
    # The other document is still there and takes keys.
    app.main.key("shift+F6")
    app.wait_title(f"Scribora - {small}")
    app.main.key("ctrl+End")
    d.type("er")
    saved(app, small, b"smaller", "the other document to take the typing")


def test_no_for_the_only_tab_closes_the_program_too(d):
    env, log = opener_stub(d)
    too_large_file(d)
    app = d.start("big.txt", env=env)
    question(app).key("alt+n")
    assert app.wait_exit(20) == 0
    assert not log.exists()


def test_no_viewer_to_start_is_reported(d):
    empty = d.root / "empty-bin"
    empty.mkdir()
    too_large_file(d)
    app = d.start("big.txt", env={"PATH": str(empty)})
    answer(app, question(app), "Return")
    # The failure's own message, then the window goes as before.
    question(app).key("Return")
    assert app.wait_exit(20) == 0


def test_the_viewer_gets_a_name_that_is_not_utf8_as_an_address_of_its_very_bytes(d):
    # An argument reaches the viewer as UTF-8, which cannot hold such a name; a file address
    # spells each byte, and names that file and no other.
    env, log = opener_stub(d)
    big = too_large_file(d, os.fsdecode(b"big\xe9.txt"))
    app = d.start(big, env=env)
    question(app).key("Return")
    assert app.wait_exit(20) == 0
    wait_until(log.exists, 10, "the viewer to be started")
    assert log.read_bytes() == b"file://" + quote(bytes(big), safe="/").encode() + b"\n"
    assert unquote_to_bytes(log.read_bytes()[len(b"file://"):-1]) == bytes(big)
