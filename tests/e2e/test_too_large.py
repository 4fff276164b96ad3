"""A file too large for the editor: the question, the desktop's viewer started on the file's
absolute path, and the window closing when that file was all there was to show."""

import os

from e2e import wait_until

# More than the 256 Mi characters a document holds; sparse, so it costs no disk and no time (the
# size is judged before anything is read).
TOO_LARGE = 300 * 1024 * 1024


def viewer_stub(d):
    """A folder for the front of PATH with an xdg-open that notes its arguments; returns (env, log)."""
    folder = d.root / "stub-bin"
    folder.mkdir()
    log = d.root / "viewer.log"
    stub = folder / "xdg-open"
    stub.write_text(f"#!/bin/sh\nprintf '%s\\n' \"$@\" >> '{log}'\n")
    stub.chmod(0o755)
    return {"PATH": f"{folder}{os.pathsep}{os.environ.get('PATH', '')}"}, log


def big_file(d, name="big.txt"):
    path = d.tmp / name
    with open(path, "wb") as f:
        f.truncate(TOO_LARGE)
    return path


def question(app):
    return app.wait_dialog("Scribora", timeout=20)


def test_yes_starts_the_viewer_on_the_absolute_path_and_the_only_tab_closes_the_program(d):
    env, log = viewer_stub(d)
    big = big_file(d)
    app = d.start("big.txt", env=env, cwd=d.tmp)    # a relative name, as typed in a shell
    box = question(app)
    box.key("Return")                                # Yes, the default
    assert app.wait_exit(20) == 0
    wait_until(log.exists, 10, "the viewer to be started")
    assert log.read_text() == f"{big}\n"


def test_no_with_another_document_open_keeps_the_window_and_starts_nothing(d):
    env, log = viewer_stub(d)
    small = d.tmp / "small.txt"
    small.write_bytes(b"small")
    big = big_file(d)
    app = d.start(small, big, env=env)
    box = question(app)
    box.key("alt+n")
    app.wait_gone(box)
    app.wait_title(f"Scribora - {big}")
    assert app.alive() and not log.exists()
    # The other document is still there and takes keys.
    app.main.key("shift+F6")
    app.wait_title(f"Scribora - {small}")
    app.main.key("ctrl+End")
    d.type("er")
    app.main.key("ctrl+s")
    wait_until(lambda: small.read_bytes() == b"smaller", 10, "the other document to take the typing")


def test_no_for_the_only_tab_closes_the_program_too(d):
    env, log = viewer_stub(d)
    big_file(d)
    app = d.start("big.txt", env=env)
    question(app).key("alt+n")
    assert app.wait_exit(20) == 0
    assert not log.exists()


def test_no_viewer_to_start_is_reported(d):
    empty = d.root / "empty-bin"
    empty.mkdir()
    big_file(d)
    app = d.start("big.txt", env={"PATH": str(empty)})
    box = question(app)
    box.key("Return")
    app.wait_gone(box)
    # The failure's own message, then the window goes as before.
    failure = question(app)
    failure.key("Return")
    assert app.wait_exit(20) == 0
