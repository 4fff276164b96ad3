"""Steps that many end-to-end tests take the same way: starting on a document, answering a dialog,
saving and reading the bytes back, opening a menu and choosing an entry, a stand-in for the
desktop's opener, a desktop with programs of the test's own, a file too large for the editor, and
what a screen reader reads of the program."""

import ctypes
import ctypes.util
import os

from e2e import wait_bytes, wait_count, wait_until

# The menu bar's buttons, left to right, as read off the screen.
MENU_BAR = ["File", "Edit", "View", "Search", "Convert", "Help"]
# The tool bar's pictures, as read off the screen.
TOOL_BUTTONS = 11
# The Convert menu's lines, and those of the Convert tool button's drop-down: the ten conversions
# and the repair of text read in the wrong encoding, the last.
CONVERSIONS = 11
# More than the 256 Mi characters a document holds; made sparse, so it costs no disk and no time
# (the size is judged before anything is read).
TOO_LARGE = 300 * 1024 * 1024


def file_with(path, data):
    """A file holding data (its folders made as needed)."""
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)
    return path


def start_untitled(d, **start):
    """The program started with no file: its one untitled tab shown."""
    app = d.start(**start)
    app.wait_title("Scribora - Untitled1")
    return app


def start_on_files(d, *paths, **start):
    """The program started on these files, the last one's tab shown."""
    app = d.start(*paths, **start)
    app.wait_title(f"Scribora - {paths[-1]}")
    return app


def start_on(d, name, data, **start):
    """A document holding data, the program started on it and its tab shown; returns (app, path)."""
    path = file_with(d.tmp / name, data)
    return start_on_files(d, path, **start), path


def answer(app, box, *keys):
    """Answers a dialog or a message box with keys and waits for it to go."""
    box.key(*keys)
    app.wait_gone(box)


def answer_dialog(app, title, *keys, timeout=10):
    """Waits for the dialog with this title (the program's questions and messages are titled
    "Scribora") and answers it with keys."""
    box = app.wait_dialog(title, timeout)
    answer(app, box, *keys)
    return box


def saved(app, path, expected, what=None):
    """Ctrl+S in the main window, then the file holds exactly expected."""
    app.main.key("ctrl+s")
    wait_bytes(path, expected, what)


def name_in_save_dialog(app, path):
    """The Save dialog, now open: the whole path typed into its name field, Enter."""
    dialog = app.wait_dialog("Save As")
    app.d.type(str(path))
    app.d.key("Return")
    app.wait_gone(dialog)


def save_as(app, path):
    """Ctrl+S on an untitled document, and the path given to the Save dialog."""
    app.main.key("ctrl+s")
    name_in_save_dialog(app, path)


def choose_by_keys(app, menu_key, *keys, window=None):
    """Opens a menu-bar menu by its Alt key and chooses with keys (an entry's letter, or moves and
    Return). window: the main window when it has been made anew since app.main was found."""
    (window or app.main).key(menu_key)
    app.wait_popup()
    app.d.key(*keys)
    app.wait_no_popup()


def menu_button(app, name):
    """Where the menu-bar button of that menu is, in the main window's client area."""
    return wait_count(app.main.menu_bar, len(MENU_BAR), "the menu bar's buttons")[MENU_BAR.index(name)]


def click_menu(app, name):
    """Clicks the menu's button on the menu bar; returns the menu that drops down."""
    app.main.click(*menu_button(app, name))
    return app.wait_popup()


def choose(app, popup, line, lines=None, what="the menu's lines"):
    """Clicks the line-th entry of a menu that is down, waiting first, if lines is given, for it to
    show that many entries; the menu closes."""
    spots = wait_count(popup.menu_lines, lines, what) if lines is not None else popup.menu_lines()
    popup.click(*spots[line])
    app.wait_no_popup()


def opener_stub(d):
    """An xdg-open at the front of PATH that notes its arguments, one a line, in a log; returns
    (env for d.start, the log's path)."""
    folder = d.root / "stub-bin"
    folder.mkdir()
    log = d.root / "opener.log"
    stub = folder / "xdg-open"
    stub.write_text(f"#!/bin/sh\nprintf '%s\\n' \"$@\" >> '{log}'\n")
    stub.chmod(0o755)
    return {"PATH": f"{folder}{os.pathsep}{os.environ.get('PATH', '')}"}, log


def too_large_file(d, name="big.txt"):
    """A sparse file past what the editor holds; its first MiB is lines of text, so that the
    desktop's tools (file, xdg-mime) take it for plain text as the editor does."""
    path = d.tmp / name
    with open(path, "wb") as f:
        f.write(b"a line of text\n" * 80000)
        f.truncate(TOO_LARGE)
    return path


def key_of_its_own(d, char):
    """Gives a character that no key of the layout types (U+FFFD, say) a key of its own for the
    rest of the test. xdotool types such a character by lending it a key for a moment and taking
    the key back at once; a program busy enough to read the keyboard map after that gets a key
    that types nothing, and the character is lost."""
    x = ctypes.CDLL(ctypes.util.find_library("X11"))
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
    x.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int, ctypes.POINTER(ctypes.c_int)]
    x.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                         ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
    display = x.XOpenDisplay(d.display.encode())
    assert display, f"cannot open the display {d.display}"
    try:
        low, high, per = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
        x.XDisplayKeycodes(ctypes.c_void_p(display), ctypes.byref(low), ctypes.byref(high))
        count = high.value - low.value + 1
        syms = x.XGetKeyboardMapping(display, low.value, count, ctypes.byref(per))
        free = [low.value + k for k in range(count) if not any(syms[k * per.value + i] for i in range(per.value))]
        x.XFree(syms)
        assert free, "no key is free to take the character"
        keysym = ord(char) if ord(char) < 0x100 else 0x1000000 | ord(char)
        x.XChangeKeyboardMapping(display, free[-1], 1, (ctypes.c_ulong * 1)(keysym), 1)
        x.XSync(ctypes.c_void_p(display), 0)
    finally:
        x.XCloseDisplay(ctypes.c_void_p(display))


def script(path, body):
    """An executable shell script."""
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text("#!/bin/sh\n" + body)
    path.chmod(0o755)
    return path


def desktop_entry(d, entry_id, exec_line, mime="text/plain;"):
    """A desktop entry of the test's own in the home's applications folder."""
    path = d.home / ".local/share/applications" / entry_id
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(f"[Desktop Entry]\nType=Application\nName={entry_id}\nExec={exec_line}\nMimeType={mime}\n")
    return path


def own_desktop(d):
    """The desktop's programs are the test's own alone: no folder of the system's applications or
    defaults (no editor of the machine's is ever started), the system's file types kept. Returns
    the environment for d.start and for the desktop's own tools."""
    data = d.root / "system-share"
    data.mkdir(exist_ok=True)
    for folder in ("/usr/local/share", "/usr/share"):
        if os.path.exists(f"{folder}/mime/mime.cache"):
            (data / "mime").symlink_to(f"{folder}/mime")
            break
    return {"XDG_DATA_DIRS": str(data), "XDG_CONFIG_DIRS": str(d.root / "system-xdg")}


def viewer_stub(d, entry_id="test-viewer.desktop"):
    """A viewer of plain text of the test's own: a desktop entry whose program notes its arguments,
    one a line, in a log. Returns (env for d.start, the log's path)."""
    log = d.root / "viewer.log"
    viewer = script(d.root / "viewer-bin/viewer", f"printf '%s\\n' \"$@\" >> '{log}'\n")
    desktop_entry(d, entry_id, f"{viewer} %f")
    return own_desktop(d), log


def status_bar(app):
    """The texts of the status bar's panels as a screen reader reads them (Desktop.accessibility
    first), left to right; None when the bar is not shown."""
    def nodes(node):
        yield node
        for child in node["children"]:
            yield from nodes(child)
    for node in nodes(app.accessible()):
        if node["role"] == "status bar":
            if "showing" not in node["states"]:
                return None
            return [child["name"] for child in node["children"] if child["role"] == "label"]
    return None


def wait_status(app, expected, what=None, timeout=15):
    """Waits for the status bar to show exactly these texts (None: not shown)."""
    last = []

    def check():
        last[:] = [status_bar(app)]
        return last[0] == expected
    try:
        wait_until(check, timeout, what or f"the status bar to show {expected}")
    except AssertionError as e:
        raise AssertionError(f"{e}; it shows {last[0] if last else '?'}") from None
