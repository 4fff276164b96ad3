"""Where the program meets the file system's edges, in the real program: every failing step of a
save (through the tests' fault injector), hard links, ACLs and attributes, read-only files, names
with wildcard characters or bytes that are not UTF-8, recovery copies of relatively named files,
and the settings file when its write fails, when it is a FIFO or a device, or a lock is in the way."""

import os
import signal
import stat
import subprocess
from pathlib import Path

from e2e import wait_bytes, wait_until
from steps import (answer, answer_dialog, choose_by_keys, file_with, key_of_its_own, name_in_save_dialog,
                   start_on_files)

OLD = b"the old text\r\nthat must survive\r\n"


def injector(d, spec, path):
    """The environment that loads the fault injector, failing spec ("CALL:N:ERROR[:sticky]") on
    files whose path holds path."""
    shim = Path(d.drag_tool).with_name("libscribora_faults.so")
    assert shim.exists(), f"the fault injector is not built: {shim}"
    return {"LD_PRELOAD": str(shim), "SCRIBORA_FAULT": spec, "SCRIBORA_FAULT_PATH": str(path)}


def copies(d):
    root = d.home / ".local/state/Scribora/recovery"
    return {p: p.read_bytes() for p in root.glob("*/*.copy")} if root.exists() else {}


def wait_copy(d, text, timeout=15):
    wait_until(lambda: any(c.endswith(text) for c in copies(d).values()), timeout,
               f"a recovery copy ending in {text!r} (there are {list(copies(d).values())!r})")


def shown(path):
    """The name as the program shows it: each byte that is not UTF-8 as U+FFFD."""
    return os.fsencode(str(path)).decode("utf-8", "replace")


def test_every_failing_step_of_a_save_shows_the_message_and_costs_nothing(d):
    # (call, which one, error, a second name so that the file is written in place)
    cases = [("fdatasync", 1, "EIO", False), ("close", 1, "EIO", False), ("rename", 1, "EIO", False),
             ("write", 1, "ENOSPC", False), ("write", 1, "short", False), ("close", 1, "EDQUOT", False),
             ("write", 1, "short", True), ("fallocate", 1, "EDQUOT", True), ("write", 1, "EFBIG", True),
             ("fdatasync", 1, "EIO", True)]
    for i, (call, nth, error, linked) in enumerate(cases):
        folder = d.tmp / f"case{i}"
        doc = file_with(folder / "doc.txt", OLD)
        if linked:
            os.link(doc, folder / "other.txt")
        app = start_on_files(d, doc, env=injector(d, f"{call}:{nth}:{error}", folder))
        # Typed at the start, so that a file written in place has its old bytes changed, not only
        # new ones added past its end.
        app.main.key("ctrl+Home")
        d.type("new")
        wait_copy(d, b"new" + OLD)
        app.main.key("ctrl+s")
        message = app.wait_dialog("Scribora")
        d.screenshot(d.root / f"save-failed-{i}.png")
        answer(app, message, "Return")
        what = f"{call} #{nth} failing with {error}{' in place' if linked else ''}"
        assert doc.read_bytes() == OLD, f"{what}: the old file changed"
        if linked:
            assert doc.stat().st_nlink == 2 and (folder / "other.txt").read_bytes() == OLD, f"{what}: the link"
        assert sorted(p.name for p in folder.iterdir()) == (["doc.txt", "other.txt"] if linked else ["doc.txt"]), \
            f"{what}: something was left beside the file"
        assert any(c.endswith(b"new" + OLD) for c in copies(d).values()), f"{what}: the recovery copy went"
        # Still modified: closing asks about it.
        app.main.close()
        answer_dialog(app, "Scribora", "alt+n")
        assert app.wait_exit(10) == 0, what
        wait_until(lambda: not copies(d), 10, "the copy of the declined text to go")


def test_a_file_with_two_names_an_acl_and_attributes_keeps_them_all_when_saved(d):
    doc = file_with(d.tmp / "doc.txt", OLD)
    os.link(doc, d.tmp / "other name.txt")
    tools = subprocess.run(["setfacl", "-m", "u:daemon:r--,g:daemon:rw-", str(doc)], capture_output=True)
    if tools.returncode != 0 or subprocess.run(["setfattr", "-n", "user.origin", "-v", "kept", str(doc)],
                                               capture_output=True).returncode != 0:
        print(f"SKIP: the documents' file system keeps no ACLs or user attributes here: {tools.stderr!r}")
        return

    def identity():
        acl = subprocess.run(["getfacl", "--omit-header", str(doc)], capture_output=True, text=True).stdout
        attrs = subprocess.run(["getfattr", "-d", "-m", "-", "--absolute-names", str(doc)], capture_output=True,
                               text=True).stdout
        st = doc.stat()
        return acl, attrs, st.st_ino, st.st_nlink, st.st_mode, st.st_uid, st.st_gid
    before = identity()
    assert "user:daemon:r--" in before[0]
    app = start_on_files(d, doc)
    app.main.key("ctrl+End")
    d.type("new")
    app.main.key("ctrl+s")
    wait_bytes(doc, OLD + b"new")
    assert (d.tmp / "other name.txt").read_bytes() == OLD + b"new"
    assert identity() == before
    # Once more as a single name: replaced, and still the same ACL and attributes.
    os.unlink(d.tmp / "other name.txt")
    before = identity()
    d.type("!")
    app.main.key("ctrl+s")
    wait_bytes(doc, OLD + b"new!")
    after = identity()
    assert after[:2] == before[:2] and after[4:] == before[4:]


def test_a_read_only_file_is_refused_with_the_message_whoever_runs_the_program(d):
    doc = file_with(d.tmp / "readonly.txt", OLD)
    doc.chmod(0o444)
    app = start_on_files(d, doc)
    app.main.key("ctrl+End")
    d.type("new")
    app.main.key("ctrl+s")
    answer_dialog(app, "Scribora", "Return")
    assert doc.read_bytes() == OLD and stat.S_IMODE(doc.stat().st_mode) == 0o444
    assert app.alive()


def test_wildcard_characters_in_a_command_line_name_are_part_of_the_name(d):
    file_with(d.tmp / "a!.txt", b"not this one")
    named = file_with(d.tmp / "a?.txt", b"the one named")
    file_with(d.tmp / "why1.txt", b"nor this one")
    file_with(d.tmp / "dir1" / "f.txt", b"nor this folder's")
    inner = file_with(d.tmp / "dir?" / "f.txt", b"in the folder named")
    # Absolute names: every component after the first separator is looked up.
    app = d.start(d.tmp / "a?.txt", d.tmp / "dir?" / "f.txt", d.tmp / "why?.txt")
    # why?.txt does not exist: the question is about it, not about why1.txt.
    question = app.wait_dialog("Scribora")
    answer(app, question, "Return")  # Yes: a new document tied to why?.txt
    app.wait_title(f"Scribora - {d.tmp / 'why?.txt'}")
    d.type("made")
    app.main.key("ctrl+s")
    wait_bytes(d.tmp / "why?.txt", b"made")
    for path, old in [(inner, b"in the folder named"), (named, b"the one named")]:
        app.main.key("shift+F6")
        app.wait_title(f"Scribora - {path}")
        app.main.key("ctrl+End")
        d.type("!")
        app.main.key("ctrl+s")
        wait_bytes(path, old + b"!")
    assert (d.tmp / "a!.txt").read_bytes() == b"not this one"
    assert (d.tmp / "why1.txt").read_bytes() == b"nor this one"
    assert (d.tmp / "dir1" / "f.txt").read_bytes() == b"nor this folder's"


def test_a_name_that_is_not_utf8_opens_and_saves_under_its_bytes_on_every_road(d):
    first = Path(os.fsdecode(bytes(d.tmp) + b"/caf\xe9.txt"))
    second = Path(os.fsdecode(bytes(d.tmp) + b"/\xcf\xf0\xe8\xe2\xe5\xf2.txt"))  # Windows-1251 bytes
    file_with(first, b"first")
    file_with(second, b"second")
    app = d.start(first)
    app.wait_title(f"Scribora - {shown(first)}")
    d.screenshot(d.root / "not-utf8-title.png")
    app.main.key("ctrl+End")
    d.type(" typed")
    app.main.key("ctrl+s")
    wait_bytes(first, b"first typed")
    # A drop of another such file.
    x, y, w, h = app.main.geometry()
    d.drag([second], x + w // 2, y + h // 2)
    app.wait_title(f"Scribora - {shown(second)}")
    app.main.key("ctrl+End")
    d.type(" dropped")
    app.main.key("ctrl+s")
    wait_bytes(second, b"second dropped")
    # The recovery copy carries the name too.
    d.type(" kept")
    wait_copy(d, b"second dropped kept")
    os.kill(app.pid, signal.SIGKILL)
    app.wait_exit(10)
    again = d.start()
    answer_dialog(again, "Scribora", "Return", timeout=20)
    again.wait_title(f"Scribora - {shown(second)}")
    again.main.key("ctrl+s")
    wait_bytes(second, b"second dropped kept")
    names = sorted(os.listdir(bytes(d.tmp)))
    assert names == sorted([b"caf\xe9.txt", b"\xcf\xf0\xe8\xe2\xe5\xf2.txt"]), names


def test_a_name_that_is_not_utf8_typed_as_shown_in_the_save_dialog_is_that_file(d):
    # Qt's dialogs list no name that is not UTF-8 and give back a typed name as it is shown (U+FFFD
    # for each such byte, as the title shows it): that is the one file shown so, never a new file
    # beside it; where two files are shown so, neither is written.
    folder = d.tmp / "pick"
    doc = file_with(Path(os.fsdecode(bytes(folder) + b"/caf\xe9.txt")), b"first")
    key_of_its_own(d, "\ufffd")
    app = d.start(doc)
    app.wait_title(f"Scribora - {shown(doc)}")
    app.main.key("ctrl+End")
    d.type(" saved")
    choose_by_keys(app, "alt+f", "a")
    name_in_save_dialog(app, shown(doc))
    wait_bytes(doc, b"first saved")
    assert sorted(os.listdir(bytes(folder))) == [b"caf\xe9.txt"]
    other = file_with(Path(os.fsdecode(bytes(folder) + b"/caf\xe8.txt")), b"other")
    d.type(" again")
    choose_by_keys(app, "alt+f", "a")
    name_in_save_dialog(app, shown(doc))
    message = app.wait_dialog("Scribora")
    d.screenshot(d.root / "save-as-ambiguous.png")
    answer(app, message, "Return")
    assert doc.read_bytes() == b"first saved" and other.read_bytes() == b"other"
    assert sorted(os.listdir(bytes(folder))) == sorted([b"caf\xe9.txt", b"caf\xe8.txt"])
    # Still modified: closing asks about it.
    app.main.close()
    answer_dialog(app, "Scribora", "alt+n")
    assert app.wait_exit(10) == 0


def test_a_restored_document_opened_by_a_relative_name_saves_where_its_text_came_from(d):
    project = d.tmp / "proj"
    notes = file_with(project / "notes.txt", b"project notes")
    elsewhere = file_with(d.tmp / "elsewhere" / "notes.txt", b"unrelated")
    app = d.start("notes.txt", cwd=project)
    app.wait_title("Scribora - notes.txt")
    app.main.key("ctrl+End")
    d.type(" and more")
    wait_copy(d, b"project notes and more")
    os.kill(app.pid, signal.SIGKILL)
    app.wait_exit(10)
    again = d.start(cwd=elsewhere.parent)
    answer_dialog(again, "Scribora", "Return", timeout=20)
    again.wait_title(f"Scribora - {notes}")
    again.main.key("ctrl+s")
    wait_bytes(notes, b"project notes and more")
    assert elsewhere.read_bytes() == b"unrelated"
    assert [w.title() for w in again.windows()] == [f"Scribora - {notes}"], "the save asked something"


SETTINGS = "[Scribora]\nLeft=240\nTop=150\nWidth=600\nHeight=420\nToolbar=0\n"


def test_a_settings_write_that_fails_leaves_the_previous_file_whole(d):
    for spec in ("write:1:ENOSPC", "write:1:short", "fdatasync:1:EIO", "close:1:EIO", "rename:1:EIO"):
        d.write_settings({})
        d.settings_path().write_text(SETTINGS)
        app = d.start(env=injector(d, spec, d.settings_path().parent))
        app.wait_title("Scribora - Untitled1")
        app.main.close()
        assert app.wait_exit(10) == 0, spec
        assert d.settings_path().read_text() == SETTINGS, f"{spec}: the settings file changed"
        assert sorted(p.name for p in d.settings_path().parent.iterdir()) == ["Scribora.ini"], spec
    # Without a fault the same close writes all seventeen values.
    app = d.start()
    app.wait_title("Scribora - Untitled1")
    app.main.close()
    assert app.wait_exit(10) == 0
    assert len(d.settings()) == 17 and d.settings()["Left"] != ""


def test_a_settings_file_that_is_a_fifo_or_a_device_is_reported_and_left_alone(d):
    path = d.settings_path()
    path.parent.mkdir(parents=True, exist_ok=True)
    targets = ["fifo"]
    if os.geteuid() == 0:
        targets.append("device")
    for kind in targets:
        if path.exists() or path.is_symlink():
            path.unlink()
        if kind == "fifo":
            os.mkfifo(path)
        else:
            # A device node of the test's own (the null device's numbers), reached through a link.
            node = d.root / "device"
            if not node.exists():
                os.mknod(node, 0o666 | stat.S_IFCHR, os.makedev(1, 3))
            path.symlink_to(node)
        app = d.start()
        # Told once, and the window comes up with the defaults.
        message = app.wait_dialog("Scribora", timeout=15)
        d.screenshot(d.root / f"settings-{kind}.png")
        answer(app, message, "Return")
        app.wait_title("Scribora - Untitled1")
        x, y, w, h = app.main.geometry()
        assert (w, h) != (0, 0)
        app.main.close()
        assert app.wait_exit(10) == 0, kind
        if kind == "fifo":
            assert stat.S_ISFIFO(path.lstat().st_mode)
        else:
            assert path.is_symlink() and stat.S_ISCHR((d.root / "device").stat().st_mode)


def test_a_lock_that_cannot_be_removed_does_not_hold_the_closing_program(d):
    d.write_settings({"Left": "250"})
    lock = d.settings_path().with_name("Scribora.ini.lock")
    lock.mkdir()
    (lock / "inside").write_text("a folder QLockFile cannot take away")
    app = d.start()
    app.wait_title("Scribora - Untitled1")
    app.main.close()
    assert app.wait_exit(8) == 0
    assert len(d.settings()) == 17
    assert lock.is_dir()
