"""A file too large for the editor: the question, a viewer of the desktop's started on the file's
absolute path (never Scribora itself, even as the desktop's default for text), and the window
closing when that file was all there was to show."""

import shutil

import os

from e2e import wait_until
from steps import answer, desktop_entry, file_with, own_desktop, saved, script, too_large_file, viewer_stub


def question(app):
    return app.wait_dialog("Scribora", timeout=20)


def test_yes_starts_the_viewer_on_the_absolute_path_and_the_only_tab_closes_the_program(d):
    env, log = viewer_stub(d)
    big = too_large_file(d)
    app = d.start("big.txt", env=env, cwd=d.tmp)    # a relative name, as typed in a shell
    question(app).key("Return")                      # Yes, the default
    assert app.wait_exit(20) == 0
    wait_until(log.exists, 10, "the viewer to be started")
    assert log.read_text() == f"{big}\n"


def test_the_viewer_is_never_scribora_even_as_the_desktops_default_for_text(d):
    assert shutil.which("xdg-open") and shutil.which("xdg-mime"), "the desktop's opener (xdg-utils) is missing"
    env, log = viewer_stub(d)
    # Scribora's own entry, the desktop's default for plain text as its menu entry offers, and
    # another entry that starts this very program: either would start a Scribora that asks again.
    started = d.root / "scribora-started.log"
    wrapper = script(d.root / "wrapper-bin/scribora-wrapper", f"echo started >> '{started}'\nexec '{d.program}' \"$@\"\n")
    desktop_entry(d, "org.example.scribora.desktop", f"{wrapper} %F")
    desktop_entry(d, "another-scribora.desktop", f"{d.program} %F")
    (d.home / ".config/mimeapps.list").write_text(
        "[Default Applications]\ntext/plain=org.example.scribora.desktop;another-scribora.desktop;\n")
    # The desktop's own tool agrees: Scribora is what xdg-open would start for this file.
    big = too_large_file(d)
    tool_env = {**d.env, **env}
    assert d.x("xdg-mime", "query", "filetype", str(big), env=tool_env).strip() == "text/plain"
    assert d.x("xdg-mime", "query", "default", "text/plain", env=tool_env).strip() == "org.example.scribora.desktop"
    other = file_with(d.tmp / "other.txt", b"other")
    app = d.start(other, big, env=env)
    question(app).key("Return")
    wait_until(log.exists, 10, "the viewer to be started")
    assert log.read_text() == f"{big}\n"
    # The window stays for the other document; no second Scribora was started.
    app.wait_title(f"Scribora - {big}")
    assert app.alive() and not started.exists(), "the desktop's default Scribora was started as the viewer"
    assert [w.title() for w in app.windows() if w.title().startswith("Scribora")] == [f"Scribora - {big}"]


def test_no_with_another_document_open_keeps_the_window_and_starts_nothing(d):
    env, log = viewer_stub(d)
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
    env, log = viewer_stub(d)
    too_large_file(d)
    app = d.start("big.txt", env=env)
    question(app).key("alt+n")
    assert app.wait_exit(20) == 0
    assert not log.exists()


def test_no_viewer_to_start_is_said_so(d):
    # Only Scribora itself handles text here, and no viewer is on PATH.
    env = own_desktop(d)
    desktop_entry(d, "org.example.scribora.desktop", f"{d.program} %F")
    empty = d.root / "empty-bin"
    empty.mkdir()
    too_large_file(d)
    app = d.start("big.txt", env={**env, "PATH": str(empty)})
    answer(app, question(app), "Return")
    # Said as it is, then the window goes as before.
    message = question(app)
    d.screenshot(d.root / "no-viewer.png")
    answer(app, message, "Return")
    assert app.wait_exit(20) == 0


def test_the_viewer_gets_a_name_that_is_not_utf8_as_its_very_bytes(d):
    # An argument handed on as UTF-8 cannot hold such a name and would name another file; the
    # viewer is given the name's own bytes.
    env, log = viewer_stub(d)
    big = too_large_file(d, os.fsdecode(b"big\xe9.txt"))
    app = d.start(big, env=env)
    question(app).key("Return")
    assert app.wait_exit(20) == 0
    wait_until(log.exists, 10, "the viewer to be started")
    assert log.read_bytes() == bytes(big) + b"\n"
