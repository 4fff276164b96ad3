"""One window per desktop session, with a session bus of the test's own: a second `scribora FILE...`
hands its files to the running window and ends, the files opening there as tabs in order (a
relative name as the second run meant it, the usual questions asked); the window is raised and
activated over another program's with the launch's startup notification, which it ends;
`--new-window` has a window of its own, and each run its own recovery copies; with the first window
gone, the next run is the window.
The command line's --help, --version and "--", and an option-like name still a file."""

import os
import signal
import subprocess
from pathlib import Path

from e2e import Window, wait_bytes, wait_until
from steps import answer_dialog, file_with, start_on_files

MAIN_TITLE = "Scribora - "


def session(d):
    """The environment of a desktop session with its own bus."""
    return {"DBUS_SESSION_BUS_ADDRESS": d.private_bus("session")}


def run(d, *args, env, cwd=None):
    """A later run of the program from a shell: its exit status once it ends (within 20 s)."""
    app = d.start(*args, env=env, cwd=cwd)
    return app.wait_exit(20), app


def ends_notification(message, startup_id):
    """Whether a startup-notification message ends the one of that id (quoted or not, as the
    protocol lets a value without blanks be)."""
    return message in (f"remove: ID={startup_id}", f'remove: ID="{startup_id}"')


def scribora_windows(d):
    out = d.x("xdotool", "search", "--onlyvisible", "--name", "^Scribora", check=False).split()
    return [Window(d, w) for w in out]


def test_a_second_run_hands_its_files_to_the_window_as_tabs_in_order(d):
    env = session(d)
    first = file_with(d.tmp / "first.txt", b"first")
    other = d.tmp / "elsewhere"
    second = file_with(other / "second.txt", b"second")
    third = file_with(other / "-reverse", b"an option's name, and a file")
    app = start_on_files(d, first, env=env)
    # Relative names, from another folder: opened as the second run meant them.
    status, later = run(d, "second.txt", "-reverse", env=env, cwd=other)
    assert status == 0, later.output()
    app.wait_title(f"{MAIN_TITLE}{third}")
    assert len(scribora_windows(d)) == 1, "a second window was made"
    # The tabs in order: the first run's, then the handed ones; Ctrl+PgUp walks back through them.
    app.main.key("ctrl+Prior")
    app.wait_title(f"{MAIN_TITLE}{second}")
    app.main.key("ctrl+Prior")
    app.wait_title(f"{MAIN_TITLE}{first}")
    # The usual questions: a file that is not there is offered to be made.
    status, _ = run(d, "--", "--not-there.txt", env=env, cwd=other)
    assert status == 0
    answer_dialog(app, "Scribora", "alt+y")
    app.wait_title(f"{MAIN_TITLE}{other / '--not-there.txt'}")
    d.type("made")
    app.main.key("ctrl+s")
    wait_bytes(other / "--not-there.txt", b"made", "the new file saved where the second run meant it")


def test_the_window_is_raised_and_activated_with_the_launchs_startup_notification(d):
    env = session(d)
    tool = str(Path(d.drag_tool).with_name("startup_info"))
    watch = subprocess.Popen([tool, "watch", "30"], env=d.env, stdout=subprocess.PIPE, text=True,
                             start_new_session=True)
    d._procs.append(watch)
    assert watch.stdout.readline().strip() == "ready"
    doc = file_with(d.tmp / "doc.txt", b"doc")
    # The first run's own notification ends with its window's showing.
    app = start_on_files(d, doc, env=dict(env, DESKTOP_STARTUP_ID="launcher-test-0_TIME0"))
    main = app.main
    line = watch.stdout.readline().strip()
    assert ends_notification(line, "launcher-test-0_TIME0"), line

    # Another program's window over it, with the focus; then the user starts Scribora on a file
    # from a launcher, which gives the start an id with the time of the user's click.
    proc = subprocess.Popen(["xmessage", "-geometry", "+150+100", "another program " * 8], env=d.env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    d._procs.append(proc)
    other = wait_until(lambda: next(iter(Window(d, w) for w in d.x("xdotool", "search", "--onlyvisible", "--class",
                                                                    "Xmessage", check=False).split()), None),
                       10, "the other program's window")
    other.activate()
    now = d.x(tool, "time").strip()
    startup_id = f"launcher-test-1_TIME{now}"
    later_file = file_with(d.tmp / "later.txt", b"later")
    status, _ = run(d, later_file, env=dict(env, DESKTOP_STARTUP_ID=startup_id))
    assert status == 0
    app.wait_title(f"{MAIN_TITLE}{later_file}")
    wait_until(lambda: d.active_window() == main, 10, f"the window to be activated (active: {d.active_window()})")
    stacking = d.x("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
    ids = [int(w, 16) for w in stacking.split("#")[-1].replace(",", " ").split()]
    assert ids and ids[-1] == main.id, f"the window is not on top: {stacking}"
    # The launcher hears the notification end.
    line = watch.stdout.readline().strip()
    assert ends_notification(line, startup_id), line


def test_new_window_has_its_own_and_the_next_run_after_the_window_is_the_window(d):
    env = session(d)
    a = file_with(d.tmp / "a.txt", b"a")
    b = file_with(d.tmp / "b.txt", b"b")
    app = start_on_files(d, a, env=env)
    own = start_on_files(d, "--new-window", b, env=env)
    assert own.alive() and own.pid != app.pid
    assert app.title() == f"{MAIN_TITLE}{a}", "the running window took the file of --new-window"
    own.main.key("ctrl+q")
    assert own.wait_exit() == 0
    # The window ends; the next run takes its place, and the one after hands over to it.
    app.main.key("ctrl+q")
    assert app.wait_exit() == 0
    then = start_on_files(d, a, env=env)
    status, _ = run(d, b, env=env)
    assert status == 0
    then.wait_title(f"{MAIN_TITLE}{b}")
    # Started with no file while the window runs: the window is shown, nothing else.
    status, _ = run(d, env=env)
    assert status == 0
    assert then.title() == f"{MAIN_TITLE}{b}"


def test_help_version_and_option_like_names(d):
    for args, first_line in ((["--help"], "Usage: scribora [--new-window] [--] [FILE...]"),
                             (["--version"], "Scribora ")):
        r = subprocess.run([d.program, *args], env={k: v for k, v in d.env.items() if k != "DISPLAY"},
                           capture_output=True, text=True, timeout=20)
        assert r.returncode == 0 and r.stdout.splitlines()[0].startswith(first_line), (r.returncode, r.stdout)
    version = subprocess.run([d.program, "--version"], env=d.env, capture_output=True, text=True).stdout
    assert version.split()[1].count(".") == 3, version
    # With no bus, a name like Qt's own options is a file, and "--" makes "--help" one too.
    names = ["-reverse", "--help"]
    for name in names:
        file_with(d.tmp / name, name.encode())
    app = d.start("-reverse", "--", "--help")
    app.wait_title(f"{MAIN_TITLE}--help")
    app.main.key("ctrl+Prior")
    app.wait_title(f"{MAIN_TITLE}-reverse")


def copies(d):
    """The recovery copies on disk, as {run folder's name: [bytes of each copy]}."""
    root = d.home / ".local/state/Scribora/recovery"
    runs = {}
    for p in (root.glob("*/*.copy") if root.exists() else []):
        runs.setdefault(p.parent.name, []).append(p.read_bytes())
    return runs


def test_each_window_keeps_its_own_recovery_copies(d):
    env = session(d)
    mine = file_with(d.tmp / "mine.txt", b"mine")
    handed = file_with(d.tmp / "handed.txt", b"handed")
    own = file_with(d.tmp / "own.txt", b"own")
    window = start_on_files(d, mine, env=env)
    status, _ = run(d, handed, env=env)
    assert status == 0
    window.wait_title(f"{MAIN_TITLE}{handed}")
    window.main.key("ctrl+End")
    d.type(" typed")
    second = start_on_files(d, "--new-window", own, env=env)
    second.main.key("ctrl+End")
    d.type(" typed too")
    # Two runs, one copy each (a copy ends with the document's text): the handed file's in the
    # window's folder, the other in the second run's.
    def one_each():
        runs = copies(d).values()
        return len(runs) == 2 and sorted(len(texts) for texts in runs) == [1, 1] and \
            {b"handed typed", b"own typed too"} == {t for texts in runs for t in (b"handed typed", b"own typed too")
                                                    if texts[0].endswith(t)}
    wait_until(one_each, 15, "a copy in each run's folder")
    os.kill(second.pid, signal.SIGKILL)
    assert second.wait_exit(10) == -signal.SIGKILL
    # A third run offers the killed run's copy alone: the window still runs and keeps its own.
    third = d.start("--new-window", env=env)
    answer_dialog(third, "Scribora", "Return", timeout=20)
    third.wait_title(f"{MAIN_TITLE}{own}")
    third.main.key("ctrl+s")
    wait_bytes(own, b"own typed too", "the killed run's text restored and saved")
    assert window.alive() and window.title() == f"{MAIN_TITLE}{handed}"
    assert any(texts[0].endswith(b"handed typed") for texts in copies(d).values()), "the window's copy went"


def test_files_handed_over_while_the_window_closes_open_in_a_run_of_their_own(d):
    env = session(d)
    doc = file_with(d.tmp / "doc.txt", b"doc")
    late = file_with(d.tmp / "late.txt", b"late")
    app = start_on_files(d, doc, env=env)
    app.main.key("ctrl+End")
    d.type("!")
    # The window is asked to close and asks about the change; meanwhile a later run hands a file.
    app.main.close()
    question = app.wait_dialog("Scribora")
    status, _ = run(d, late, env=env)
    assert status == 0
    # No: the window goes, and the file it was given opens in a new run, nowhere lost.
    question.key("alt+n")
    assert app.wait_exit() == 0

    def the_new_window():
        for w in scribora_windows(d):
            if w.title() == f"{MAIN_TITLE}{late}":
                return w
        return None
    window = wait_until(the_new_window, 20, "the handed file's own window")
    pid = int(d.x("xdotool", "getwindowpid", str(window.id)).strip())
    os.kill(pid, signal.SIGTERM)
