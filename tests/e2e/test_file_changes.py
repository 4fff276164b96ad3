"""Files another program changes while they are open, in the real window: an unmodified document is
read again in place once the window is active (at once when it is), the caret where it was, a
".LOG" journal not stamped again; a modified one asks once, when the window is next active, and
No keeps the text for Save's own question; a deleted file leaves its document modified with a
notice. Another program here is this test writing the file while another window has the focus."""

import subprocess
import time

from e2e import Window, wait_bytes, wait_until
from steps import answer_dialog, file_with, start_on_files


def other_window(d):
    """Another program's window, made active: the user has gone to it."""
    proc = subprocess.Popen(["xmessage", "-geometry", "+700+500", "another program"], env=d.env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    d._procs.append(proc)

    def find():
        out = d.x("xdotool", "search", "--onlyvisible", "--class", "Xmessage", check=False).split()
        return Window(d, out[0]) if out else None
    window = wait_until(find, 10, "the other program's window")
    window.activate()
    return window


def rows_shown(app):
    """The lines of text the shown document draws, counted on the screen between the tab strip and
    the status bar."""
    main = app.main
    _, _, w, h = main.geometry()
    return len(main.grab(8, 92, w - 40, h - 140).dark_runs("y", 2, min_size=5))


def wait_rows(app, count, what):
    wait_until(lambda: rows_shown(app) == count, 10, f"{what} ({count} lines shown; {rows_shown(app)} are)")


def come_back(app):
    """The user goes back to the program's window (which may then ask a question at once)."""
    app.d.x("xdotool", "windowactivate", str(app.main.id))


def replace(path, data):
    """Another program's save: a new file renamed over the old one."""
    path.with_suffix(".new").write_bytes(data)
    path.with_suffix(".new").replace(path)


def test_an_unmodified_document_is_read_again_in_place_when_the_window_is_active(d):
    doc = file_with(d.tmp / "notes.txt", b"one\r\ntwo\r\nthree\r\n")
    app = start_on_files(d, doc)
    app.main.activate()
    d.key("Down", "End")
    wait_rows(app, 3, "the file shown")
    # Written while the window is active, replaced by a rename: read at once.
    replace(doc, b"one\r\nTWO\r\nthree\r\nfour\r\n")
    wait_rows(app, 4, "the file read again")
    # Typed where the caret was, in the text read anew; nothing was asked.
    d.type("!")
    d.key("ctrl+s")
    wait_bytes(doc, b"one\r\nTWO!\r\nthree\r\nfour\r\n", "the new text with the typing at the caret")
    assert [w.title() for w in app.windows()] == [f"Scribora - {doc}"]
    # Written in place while another program has the focus: read when the window is active.
    other_window(d)
    doc.write_bytes(b"one\r\nTWO!\r\nthree\r\nfour\r\nfive\r\n")
    # Not while the user is elsewhere.
    time.sleep(0.5)
    assert rows_shown(app) == 4, "read again while another window had the focus"
    app.main.activate()
    wait_rows(app, 5, "the file read when the window came back")
    d.key("ctrl+End")
    d.type("six")
    d.key("ctrl+s")
    wait_bytes(doc, b"one\r\nTWO!\r\nthree\r\nfour\r\nfive\r\nsix", "the text read when the window came back")


def test_a_journal_read_again_gets_no_new_stamp(d):
    journal = file_with(d.tmp / "journal.txt", b".LOG\r\n")
    app = start_on_files(d, journal)
    app.main.activate()
    d.key("ctrl+s")
    wait_until(lambda: journal.read_bytes() != b".LOG\r\n", 5, "the stamped journal saved")
    stamped = journal.read_bytes()
    wait_rows(app, 2, "the journal and its stamp shown")
    journal.write_bytes(stamped + b"an entry\r\n")
    wait_rows(app, 3, "the journal read again")
    d.key("ctrl+End")
    d.type("mine")
    d.key("ctrl+s")
    # One stamp only; its lone CR reads as a line break, as on opening.
    wait_bytes(journal, _normalised(stamped) + b"an entry\r\nmine", "the entry and the typing, no new stamp")


def _normalised(data):
    """The bytes as the program reads them: every CR or LF that is not a CR LF becomes one."""
    out = bytearray()
    i = 0
    while i < len(data):
        c = data[i:i + 1]
        if c == b"\r" and data[i + 1:i + 2] == b"\n":
            out += b"\r\n"
            i += 2
        elif c in (b"\r", b"\n"):
            out += b"\r\n"
            i += 1
        else:
            out += c
            i += 1
    return bytes(out)


def test_a_modified_document_asks_once_when_the_window_is_next_active(d):
    doc = file_with(d.tmp / "mine.txt", b"mine")
    app = start_on_files(d, doc)
    app.main.activate()
    d.key("End")
    d.type(", edited")
    other_window(d)
    replace(doc, b"theirs")
    time.sleep(1)
    assert [w.title() for w in app.windows()] == [f"Scribora - {doc}"], "asked while another window had the focus"
    come_back(app)
    # No (the default, Enter) keeps the text; returning to the window asks nothing more.
    answer_dialog(app, "Scribora", "Return")
    other_window(d)
    doc.write_bytes(b"theirs, again")
    time.sleep(0.5)
    app.main.activate()
    # The window's return is looked at as it comes: a question would be there by the next idle.
    time.sleep(0.5)
    assert [w.title() for w in app.windows()] == [f"Scribora - {doc}"], "asked a second time"
    # Save asks before writing over their text; Yes writes ours.
    d.key("ctrl+s")
    answer_dialog(app, "Scribora", "alt+y")
    wait_bytes(doc, b"mine, edited", "our text written at Save's question")
    # A later change to the saved file asks again; Yes reads it and loses the new edit.
    d.type("!")
    replace(doc, b"theirs, a third time")
    answer_dialog(app, "Scribora", "alt+y")
    d.key("ctrl+End")
    d.type(".")
    d.key("ctrl+s")
    wait_bytes(doc, b"theirs, a third time.", "the file read again at Yes")


def test_a_deleted_file_leaves_its_document_modified_with_a_notice(d):
    doc = file_with(d.tmp / "gone.txt", b"still here")
    app = start_on_files(d, doc)
    app.main.activate()
    doc.unlink()
    answer_dialog(app, "Scribora", "Return")
    # Modified now: closing asks the save-changes question, and Yes writes the file anew.
    d.key("ctrl+w")
    answer_dialog(app, "Scribora", "Return")
    wait_bytes(doc, b"still here", "the text saved to its file again")
    app.wait_title("Scribora")
