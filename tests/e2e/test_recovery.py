"""Unsaved text that outlives the program: recovery copies after a kill, offered back at the next
start, and the question before Save writes over another program's changes."""

import os
import queue
import signal
import subprocess
import threading
import time
from pathlib import Path

from e2e import wait_bytes, wait_until
from steps import answer, answer_dialog, file_with, saved, start_on, start_on_files

CYRILLIC = "Привет, мир".encode("cp1251")


def copies(d):
    """The recovery copies on disk, as {file: bytes}."""
    root = d.home / ".local/state/Scribora/recovery"
    return {p: p.read_bytes() for p in root.glob("*/*.copy")} if root.exists() else {}


def wait_copies(d, *texts, timeout=15):
    """Waits until one copy holds each of texts (the copy ends with the document's bytes)."""
    def check():
        found = list(copies(d).values())
        return len(found) == len(texts) and all(any(c.endswith(t) for c in found) for t in texts)
    wait_until(check, timeout, f"recovery copies ending in {texts!r} (there are {list(copies(d).values())!r})")


def type_into_new_and_file_document(d, path):
    """Untitled1 gets "draft", the file (opened with Ctrl+O's road: the command line) " more"."""
    app = start_on_files(d, file_with(path, CYRILLIC))
    app.main.activate()
    d.key("ctrl+End")
    d.type(" more")
    d.key("ctrl+n")
    app.wait_title("Scribora - Untitled2")
    d.type("draft")
    return app


def test_a_killed_run_comes_back_at_the_next_start(d):
    path = d.tmp / "letter.txt"
    app = type_into_new_and_file_document(d, path)
    wait_copies(d, CYRILLIC + b" more", b"draft")
    os.kill(app.pid, signal.SIGKILL)
    assert app.wait_exit(10) == -signal.SIGKILL

    again = d.start()
    question = again.wait_dialog("Scribora", timeout=20)
    d.screenshot(d.root / "question.png")
    answer(again, question, "Return")  # Yes, the default
    # Both documents, in their order, the last one shown; the empty start-up tab made way.
    again.wait_title("Scribora - Untitled2")
    again.main.key("shift+F6")
    again.wait_title(f"Scribora - {path}")
    again.main.key("shift+F6")
    again.wait_title("Scribora - Untitled2")
    # Modified and tied to its file: Ctrl+S writes the restored bytes there without asking.
    again.main.key("shift+F6")
    again.wait_title(f"Scribora - {path}")
    saved(again, path, CYRILLIC + b" more", "the restored text saved to the file")
    # The restored copies belong to the new run now; the old run's folder is gone.
    wait_copies(d, b"draft")
    d.screenshot(d.root / "restored.png")


def test_cancel_keeps_the_copies_for_the_next_start_and_no_discards_them(d):
    path = d.tmp / "kept.txt"
    app = type_into_new_and_file_document(d, path)
    wait_copies(d, CYRILLIC + b" more", b"draft")
    app.proc.send_signal(signal.SIGKILL)
    app.wait_exit(10)

    second = d.start()
    answer_dialog(second, "Scribora", "Escape", timeout=20)  # Cancel
    second.wait_title("Scribora - Untitled1")
    assert len(copies(d)) == 2
    second.main.close()
    second.wait_exit(10)

    third = d.start()
    answer_dialog(third, "Scribora", "alt+n", timeout=20)  # No
    third.wait_title("Scribora - Untitled1")
    wait_until(lambda: not copies(d), 10, "the copies discarded")
    assert path.read_bytes() == CYRILLIC


def test_sigterm_writes_the_copies_at_once_and_ends_without_asking(d):
    app, path = start_on(d, "term.txt", b"start")
    app.main.activate()
    d.key("ctrl+End")
    d.type(" end")
    # No pause for the copy: the signal itself writes it.
    os.kill(app.pid, signal.SIGTERM)
    assert app.wait_exit(10) == -signal.SIGTERM
    assert list(copies(d).values())[0].endswith(b"start end")

    again = d.start()
    answer_dialog(again, "Scribora", "Return", timeout=20)
    again.wait_title(f"Scribora - {path}")
    saved(again, path, b"start end", "the restored text saved")


def test_save_asks_before_writing_over_another_programs_changes(d):
    app, path = start_on(d, "shared.txt", b"mine")
    app.main.activate()
    d.key("ctrl+End")
    d.type(" too")
    path.write_bytes(b"theirs, longer")
    # Seen at once in the active window: No, the default, keeps the text for Save's question.
    answer_dialog(app, "Scribora", "Return")

    # No: the other program's text stays, the document stays modified.
    app.main.key("ctrl+s")
    question = app.wait_dialog("Scribora")
    d.screenshot(d.root / "changed-on-disk.png")
    answer(app, question, "alt+n")
    assert path.read_bytes() == b"theirs, longer"

    # Asked again on the next Save (nothing was written); Yes writes over it.
    app.main.key("ctrl+s")
    answer_dialog(app, "Scribora", "Return")
    wait_bytes(path, b"mine too", "the document written over the file")

    # Written by us since: the next save asks nothing.
    app.main.activate()
    d.type("!")
    saved(app, path, b"mine too!", "a second save without a question")


class SessionManager:
    """The tests' own session manager (tests/e2e/xsmp_manager.cpp), one client at a time."""

    def __init__(self, d):
        tool = Path(d.drag_tool).with_name("xsmp_manager")
        self.proc = subprocess.Popen([str(tool)], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                     env=d.env, start_new_session=True)
        d._procs.append(self.proc)
        first = self.proc.stdout.readline().strip()
        assert first.startswith("SESSION_MANAGER="), first
        self.address = first.split("=", 1)[1]
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            self.lines.put(line.strip())

    def expect(self, text, timeout=20):
        end = time.monotonic() + timeout
        while True:
            try:
                line = self.lines.get(timeout=max(0.01, end - time.monotonic()))
            except queue.Empty:
                raise AssertionError(f"the session manager did not hear {text!r}")
            if line == text:
                return

    def end_session(self):
        self.proc.stdin.write("end\n")
        self.proc.stdin.flush()


def test_the_sessions_end_asks_the_save_changes_question_and_cancel_keeps_the_session(d):
    manager = SessionManager(d)
    app = d.start(env={"SESSION_MANAGER": manager.address})
    manager.expect("registered")
    app.wait_title("Scribora - Untitled1")
    app.main.activate()
    d.type("unsaved")
    wait_copies(d, b"unsaved")

    # Cancel: the logout is cancelled and the program goes on with its text.
    manager.end_session()
    manager.expect("interact")
    question = app.wait_dialog("Scribora")
    d.screenshot(d.root / "session-question.png")
    answer(app, question, "Escape")
    manager.expect("interact-done cancel=1")
    assert app.alive()
    wait_copies(d, b"unsaved")

    # No: the session may end, and the text the user gave up keeps no copy, not even after the
    # signal that ends the session's programs.
    manager.end_session()
    manager.expect("interact")
    answer_dialog(app, "Scribora", "alt+n")
    manager.expect("interact-done cancel=0")
    manager.expect("save-done success=1")
    wait_until(lambda: not copies(d), 10, "the declined text's copy to go")
    os.kill(app.pid, signal.SIGTERM)
    app.wait_exit(10)
    assert not copies(d)
