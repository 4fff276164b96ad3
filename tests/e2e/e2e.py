"""The end-to-end harness: the real program on its own X server with a window manager.

Each test gets a `Desktop`: an Xvfb of its own (the server picks a free display number, so tests
run in parallel), openbox, a temporary HOME with its XDG folders, and a folder for documents.
Input is real (XTEST through xdotool), close requests go through the window manager, drags come
from an XDND source of the project's own. Tests wait on conditions with deadlines.
"""

import configparser
import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
# Debian's own interpreter, which has python3-pyatspi, and at-spi2-core's bus launcher.
DEBIAN_PYTHON = "/usr/bin/python3"
AT_SPI_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


class Failure(AssertionError):
    pass


def wait_until(fn, timeout=10.0, what="the condition", interval=0.05):
    """Polls fn until it returns something truthy and returns that; fails after timeout."""
    end = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = fn()
            if value:
                return value
        except Failure:
            raise
        except Exception as e:  # a window that went away between two calls, and the like
            last_error = e
        if time.monotonic() > end:
            detail = f" (last error: {last_error})" if last_error else ""
            raise Failure(f"timed out after {timeout:g} s waiting for {what}{detail}")
        time.sleep(interval)


def wait_bytes(path, expected, what=None, timeout=10.0):
    """Waits for the file at path to hold exactly these bytes; the failure says what it holds."""
    def holds():
        return path.exists() and path.read_bytes() == expected
    try:
        wait_until(holds, timeout, what or f"{path.name} to hold {expected!r}")
    except Failure as e:
        raise Failure(f"{e}; it holds {path.read_bytes() if path.exists() else 'nothing'!r}") from None


def wait_count(fn, count, what, timeout=5.0):
    """Polls fn until the list it returns has count entries, and returns that list: what is read
    off the screen may lag behind a window's mapping until it has been painted."""
    last = []

    def check():
        last[:] = [fn()]
        return last[0] if len(last[0]) == count else None
    try:
        return wait_until(check, timeout, what)
    except Failure as e:
        raise Failure(f"{e}; last seen: {last[0] if last else None}") from None


def contrast(a, b):
    """The contrast of two (r, g, b) colours as the web's accessibility guidelines measure it:
    1 (the same) to 21 (black on white); text wants 4.5."""
    def luminance(c):
        lin = [v / 255 / 12.92 if v / 255 <= 0.04045 else ((v / 255 + 0.055) / 1.055) ** 2.4 for v in c]
        return 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]
    la, lb = luminance(a) + 0.05, luminance(b) + 0.05
    return max(la, lb) / min(la, lb)


def title_is(title, wanted):
    """Whether a window's title is wanted: exactly this text, or matching this compiled regex;
    None takes any title."""
    if wanted is None:
        return True
    return title == wanted if isinstance(wanted, str) else bool(wanted.search(title))


def first_line(proc, read_fd, timeout, failure):
    """The first line a starting process writes to the pipe read_fd (which this closes), as the
    X server tells its display and the bus its address; failure() says what went wrong when it
    ends or takes longer than timeout seconds."""
    text = b""
    end = time.monotonic() + timeout
    while not text.endswith(b"\n"):
        if time.monotonic() > end or proc.poll() is not None:
            os.close(read_fd)
            raise Failure(failure())
        chunk = os.read(read_fd, 256)
        if not chunk:
            break
        text += chunk
    os.close(read_fd)
    return text.decode().strip()


class Image:
    """A rectangle of the screen, grabbed as it is shown: for finding where text is drawn."""

    def __init__(self, ppm):
        # Four header fields, each after blanks, the last followed by one blank byte; the pixels
        # come next and may begin with bytes that look blank (a colour with a red of 0x20).
        fields, pos = [], 0
        while len(fields) < 4:
            while ppm[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while pos < len(ppm) and not ppm[pos:pos + 1].isspace():
                pos += 1
            fields.append(ppm[start:pos])
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise Failure("unexpected screen grab format")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.data = ppm[pos + 1:pos + 1 + self.width * self.height * 3]

    @classmethod
    def of_file(cls, path, background):
        """A picture file as it shows on a background of that (r, g, b) colour."""
        r = subprocess.run(["convert", str(path), "-background", "#%02x%02x%02x" % tuple(background), "-flatten",
                            "-depth", "8", "ppm:-"], capture_output=True, timeout=30)
        if r.returncode != 0:
            raise Failure(f"cannot read {path}: {r.stderr.decode(errors='replace')}")
        return cls(r.stdout)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def difference(self, x, y, other):
        """How far the rectangle at (x, y) is from other, on average per colour channel (0 to 255)."""
        total = 0
        for j in range(other.height):
            row = self.data[((y + j) * self.width + x) * 3:((y + j) * self.width + x + other.width) * 3]
            theirs = other.data[j * other.width * 3:(j + 1) * other.width * 3]
            total += sum(abs(a - b) for a, b in zip(row, theirs))
        return total / (other.width * other.height * 3)

    def find(self, other, xs, ys):
        """(difference, x, y) of the place among xs and ys where other matches best."""
        return min((self.difference(x, y, other), x, y) for x in xs for y in ys)

    def dark(self, x, y, limit=110):
        r, g, b = self.pixel(x, y)
        return (r * 299 + g * 587 + b * 114) // 1000 < limit

    def colours(self):
        """Every pixel's colour, with how many pixels have it, the most common first."""
        counts = {}
        for i in range(0, len(self.data), 3):
            c = tuple(self.data[i:i + 3])
            counts[c] = counts.get(c, 0) + 1
        return sorted(counts.items(), key=lambda kv: -kv[1])

    def text_contrast(self):
        """(background, ink, contrast) of text shown in this rectangle: the background its most
        common colour, the ink the pixel that stands out most against it (the core of a glyph's
        stroke, where antialiasing has not blended it)."""
        found = self.colours()
        back = found[0][0]
        ink = max((c for c, _ in found), key=lambda c: contrast(c, back))
        return back, ink, contrast(ink, back)

    def dark_runs(self, axis, gap=1, min_size=1, limit=110):
        """The stretches of columns (axis "x") or rows (axis "y") holding a dark pixel, as
        (start, end) pairs with end exclusive; stretches closer than gap + 1 merge, those thinner
        than min_size are left out. Words on a bar come out as column runs, lines of a menu as
        row runs. A higher limit also counts grey (disabled) text."""
        along, across = (self.width, self.height) if axis == "x" else (self.height, self.width)
        hit = [any(self.dark(i, j, limit) if axis == "x" else self.dark(j, i, limit) for j in range(across))
               for i in range(along)]
        runs = []
        for i, h in enumerate(hit):
            if not h:
                continue
            if runs and i - runs[-1][1] <= gap:
                runs[-1][1] = i + 1
            else:
                runs.append([i, i + 1])
        return [(a, b) for a, b in runs if b - a >= min_size]


class Window:
    def __init__(self, desktop, wid):
        self.d = desktop
        self.id = int(wid)

    def __repr__(self):
        try:
            return f"Window({self.id:#x} {self.title()!r})"
        except Exception:
            return f"Window({self.id:#x}, gone)"

    def __eq__(self, other):
        return isinstance(other, Window) and other.id == self.id

    def __hash__(self):
        return self.id

    def title(self):
        return self.d.x("xdotool", "getwindowname", str(self.id)).rstrip("\n")

    def _info(self):
        out = self.d.x("xwininfo", "-id", str(self.id))
        get = lambda key: int(re.search(rf"{key}:\s+(-?\d+)", out).group(1))
        return out, get

    def geometry(self):
        """(x, y, width, height) of the client area, on the root window."""
        _, get = self._info()
        return (get("Absolute upper-left X"), get("Absolute upper-left Y"), get("Width"), get("Height"))

    def frame_extents(self):
        """(left, right, top, bottom) of the window manager's decorations."""
        out = self.d.x("xprop", "-id", str(self.id), "_NET_FRAME_EXTENTS")
        m = re.search(r"=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)", out)
        return tuple(int(v) for v in m.groups()) if m else (0, 0, 0, 0)

    def frame(self):
        """(x, y, width, height) with the decorations."""
        x, y, w, h = self.geometry()
        left, right, top, bottom = self.frame_extents()
        return (x - left, y - top, w + left + right, h + top + bottom)

    def state(self):
        """The _NET_WM_STATE atoms set on the window."""
        out = self.d.x("xprop", "-id", str(self.id), "_NET_WM_STATE")
        return set(re.findall(r"_NET_WM_STATE_\w+", out))

    def mapped(self):
        try:
            return "IsViewable" in self.d.x("xwininfo", "-id", str(self.id))
        except subprocess.CalledProcessError:
            return False

    def activate(self):
        self.d.x("xdotool", "windowactivate", "--sync", str(self.id))
        wait_until(lambda: self.d.active_window() == self, 5, f"{self} to take the focus")

    def close(self):
        """Asks the window manager to close the window, as its title bar's close button does."""
        self.d.x("wmctrl", "-i", "-c", hex(self.id))

    def click(self, x, y, button=1):
        gx, gy, _, _ = self.geometry()
        self.d.click(gx + x, gy + y, button)

    def key(self, *keys):
        self.activate()
        self.d.key(*keys)

    def popup(self):
        """Whether this is a window the window manager does not manage: a menu, a drop-down."""
        try:
            return "Override Redirect State: yes" in self.d.x("xwininfo", "-id", str(self.id))
        except subprocess.CalledProcessError:
            return False

    def grab(self, x=0, y=0, width=None, height=None):
        """An Image of a rectangle of the client area (all of it by default)."""
        gx, gy, w, h = self.geometry()
        return self.d.grab(gx + x, gy + y, width or w - x, height or h - y)

    def text_spots(self, x, y, width, height, axis, gap, min_size=2, limit=110):
        """The centres, relative to the client area, of the runs of text in a strip of it:
        along x for the words of a bar, along y for the lines of a menu."""
        runs = self.grab(x, y, width, height).dark_runs(axis, gap, min_size, limit)
        if axis == "x":
            return [(x + (a + b) // 2, y + height // 2) for a, b in runs]
        return [(x + width // 2, y + (a + b) // 2) for a, b in runs]

    # Where the main window's bars and a menu's lines are, read off the screen: the menu bar is
    # the first row of the client area, the tool bar the second; captions are black, and grey
    # (disabled) entries count too, separators (thin lines) do not.
    def menu_bar(self):
        """The centres of the menu-bar buttons' captions, left to right."""
        return self.text_spots(10, 2, self.geometry()[2] - 10, 18, "x", 6)

    def tool_bar(self):
        """The centres of the tool buttons' pictures, left to right."""
        return self.text_spots(10, 30, self.geometry()[2] - 10, 24, "x", 4, limit=200)

    def menu_lines(self):
        """For a menu: the centres of its items' captions, top to bottom, separators left out."""
        return self.text_spots(20, 0, 40, self.geometry()[3], "y", 2, min_size=5, limit=200)


class App:
    def __init__(self, desktop, proc, log_path):
        self.d = desktop
        self.proc = proc
        self.pid = proc.pid
        self.log_path = log_path
        self._main = None

    def alive(self):
        return self.proc.poll() is None

    def output(self):
        return self.log_path.read_text(errors="replace") if self.log_path.exists() else ""

    def windows(self):
        """The mapped top-level windows of the program."""
        try:
            out = self.d.x("xdotool", "search", "--onlyvisible", "--pid", str(self.pid), check=False)
        except subprocess.CalledProcessError:
            return []
        found = []
        for wid in out.split():
            w = Window(self.d, wid)
            try:
                if w.title():
                    found.append(w)
            except subprocess.CalledProcessError:
                pass
        return found

    def _check_alive(self):
        if not self.alive():
            raise Failure(f"the program ended (status {self.proc.returncode}); it printed:\n{self.output()}")

    def wait_window(self, title=None, timeout=10, popup_too=True, kind="a window"):
        """A mapped top-level window of the program with exactly this title (or matching a regex)."""
        def find():
            self._check_alive()
            for w in self.windows():
                if title_is(w.title(), title) and (popup_too or not w.popup()):
                    return w
            return None
        return wait_until(find, timeout, f"{kind} titled {title!r}")

    def popups(self):
        """The program's mapped menus and drop-downs."""
        return [w for w in self.windows() if w.popup()]

    def wait_popup(self, timeout=10):
        def find():
            self._check_alive()
            found = self.popups()
            return found[0] if len(found) == 1 else None
        return wait_until(find, timeout, "one menu of the program to drop down")

    def wait_no_popup(self, timeout=10):
        wait_until(lambda: not self.popups(), timeout, "the program's menus to close")

    def wait_dialog(self, title, timeout=10):
        """A managed top-level window (a dialog, a message box) with this title, not a menu."""
        return self.wait_window(title, timeout, popup_too=False, kind="a dialog")

    def wait_active(self, window=None, timeout=5):
        """Waits for window (the main one by default) to be the active window by itself, as after
        a dialog or a menu closes; unlike Window.activate it asks nothing of the window manager."""
        window = window or self.main
        wait_until(lambda: self.d.active_window() == window, timeout,
                   f"{window} to be the active window (it is {self.d.active_window()})")

    @property
    def main(self):
        if self._main is None:
            self._main = self.wait_window(re.compile(r"^Scribora( - .*)?$"), timeout=20)
        return self._main

    def title(self):
        return self.main.title()

    def wait_title(self, title, timeout=10):
        def check():
            self._check_alive()
            return title_is(self.main.title(), title)
        wait_until(check, timeout, f"the main window's title to become {title!r} (it is {self.main.title()!r})")

    def wait_gone(self, window, timeout=10):
        wait_until(lambda: not window.mapped(), timeout, f"{window} to go away")

    def wait_exit(self, timeout=10):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program still runs after {timeout} s")

    def accessible(self, *args):
        """What an assistive technology reads of the program over AT-SPI (Desktop.accessibility
        first): its tree as nested dicts, or with "--do", ROLE, NAME the answer to that action."""
        r = subprocess.run([DEBIAN_PYTHON, str(HERE / "atspi_reader.py"), str(self.pid), *args], env=self.d.env,
                           capture_output=True, text=True, timeout=60)
        try:
            answer = json.loads(r.stdout)
        except ValueError:
            raise Failure(f"the AT-SPI reader failed ({r.returncode}): {r.stdout}{r.stderr}") from None
        if "error" in answer:
            raise Failure(f"the AT-SPI reader: {answer['error']}")
        return answer

    def kill(self):
        if self.alive():
            self.proc.kill()
            self.proc.wait(5)


class Drop:
    def __init__(self, line):
        self.line = line
        self.accepted = "accepted=1" in line
        m = re.search(r"finished=([\d.]+)", line)
        self.finished = float(m.group(1)) if m else None

    def __repr__(self):
        return f"Drop({self.line!r})"


class Desktop:
    """An X server of its own with openbox, a temporary home, and the program to start on it."""

    def __init__(self, program, drag_tool=None, size=(1280, 800)):
        self.program = str(program)
        self.drag_tool = drag_tool
        self.root = Path(tempfile.mkdtemp(prefix="scribora-e2e-"))
        self.home = self.root / "home"
        self.tmp = self.root / "docs"
        for p in (self.home, self.tmp, self.home / ".config", self.home / ".local/share",
                  self.home / ".local/state", self.home / ".cache", self.home / "Desktop"):
            p.mkdir(parents=True, exist_ok=True)
        self.runtime = self.root / "run"
        self.runtime.mkdir(mode=0o700)
        self.apps = []
        self._procs = []
        self.env = {
            k: v for k, v in os.environ.items()
            if not k.startswith(("QT_", "XDG_", "DBUS_", "WAYLAND_")) and k not in ("DISPLAY", "SESSION_MANAGER")
        }
        self.env.update(HOME=str(self.home), XDG_CONFIG_HOME=str(self.home / ".config"),
                        XDG_DATA_HOME=str(self.home / ".local/share"),
                        XDG_STATE_HOME=str(self.home / ".local/state"),
                        XDG_CACHE_HOME=str(self.home / ".cache"), XDG_RUNTIME_DIR=str(self.runtime),
                        LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self._start_x(size)

    # -- the X server and the window manager ----------------------------------------------
    def _start_x(self, size):
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{size[0]}x{size[1]}x24", "-nolisten", "tcp",
             "-noreset", "+extension", "XTEST"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=open(self.root / "xvfb.log", "w"),
            start_new_session=True)
        os.close(write_fd)
        self._procs.append(xvfb)
        number = first_line(xvfb, read_fd, 20, lambda: "Xvfb did not start: " + (self.root / "xvfb.log").read_text())
        self.display = ":" + number
        self.env["DISPLAY"] = self.display
        # The desktop's own openbox set-up, less the animation of minimising (it only adds waits).
        rc = self.root / "openbox-rc.xml"
        system_rc = Path("/etc/xdg/openbox/rc.xml")
        rc.write_text(system_rc.read_text().replace("<animateIconify>yes", "<animateIconify>no")
                      if system_rc.exists() else "<openbox_config/>")
        wm = subprocess.Popen(["openbox", "--sm-disable", "--config-file", str(rc)],
                              env=self.env, stdout=subprocess.DEVNULL,
                              stderr=open(self.root / "openbox.log", "w"), start_new_session=True)
        self._procs.append(wm)
        # The check window comes before openbox has selected for the root's map requests; its
        # client list comes after, so a window mapped from then on is managed.
        wait_until(lambda: "_NET_CLIENT_LIST(WINDOW)" in self.x("xprop", "-root", "_NET_CLIENT_LIST", check=False),
                   15, "openbox to manage the screen")

    def x(self, *cmd, check=True, env=None):
        """Runs an X client on this display and returns what it printed; env: the environment, the
        desktop's own by default."""
        r = subprocess.run(cmd, env=env or self.env, capture_output=True, text=True, timeout=30)
        if check and r.returncode != 0:
            raise subprocess.CalledProcessError(r.returncode, cmd, r.stdout, r.stderr)
        return r.stdout

    # -- buses of the test's own --------------------------------------------------------------
    def private_bus(self, name="session"):
        """Starts a D-Bus daemon of the test's own, on which no service is ever started on demand,
        and returns its address: a session bus for the program, or the bus that assistive
        technology reads (AT_SPI_BUS_ADDRESS)."""
        config = self.root / f"{name}-bus.conf"
        config.write_text(
            "<!DOCTYPE busconfig PUBLIC '-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN'"
            " 'http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd'>\n"
            f"<busconfig><type>session</type><listen>unix:dir={self.runtime}</listen>"
            "<auth>EXTERNAL</auth><policy context='default'><allow send_destination='*' eavesdrop='true'/>"
            "<allow eavesdrop='true'/><allow own='*'/></policy></busconfig>\n")
        read_fd, write_fd = os.pipe()
        bus = subprocess.Popen(["dbus-daemon", "--nofork", f"--config-file={config}", f"--print-address={write_fd}"],
                               pass_fds=(write_fd,), env=self.env, stdout=subprocess.DEVNULL,
                               stderr=open(self.root / f"{name}-bus.log", "w"), start_new_session=True)
        os.close(write_fd)
        self._procs.append(bus)
        return first_line(bus, read_fd, 10,
                          lambda: "the bus did not start: " + (self.root / f"{name}-bus.log").read_text())

    # -- the program ------------------------------------------------------------------------
    def start(self, *args, env=None, cwd=None, preexec=None, program=None):
        env_all = dict(self.env)
        env_all.update(env or {})
        log_path = self.root / f"program-{len(self.apps) + 1}.log"
        proc = subprocess.Popen([str(program or self.program), *map(str, args)], env=env_all,
                                cwd=str(cwd or self.tmp), stdout=open(log_path, "w"),
                                stderr=subprocess.STDOUT, preexec_fn=preexec, start_new_session=True)
        app = App(self, proc, log_path)
        self.apps.append(app)
        return app

    def settings_path(self):
        return self.home / ".config" / "Scribora" / "Scribora.ini"

    def settings(self):
        p = self.settings_path()
        if not p.exists():
            return {}
        parser = configparser.ConfigParser(interpolation=None, strict=False)
        parser.optionxform = str
        parser.read_string(p.read_text(errors="replace"))
        return dict(parser["Scribora"]) if parser.has_section("Scribora") else {}

    def write_settings(self, values):
        p = self.settings_path()
        p.parent.mkdir(parents=True, exist_ok=True)
        p.write_text("[Scribora]\n" + "".join(f"{k}={v}\n" for k, v in values.items()))

    # -- input --------------------------------------------------------------------------------
    def active_window(self):
        out = self.x("xdotool", "getactivewindow", check=False).strip()
        return Window(self, out) if out else None

    def key(self, *keys):
        self.x("xdotool", "key", "--clearmodifiers", "--delay", "30", *keys)

    def key_down(self, key):
        self.x("xdotool", "keydown", key)

    def key_up(self, key):
        self.x("xdotool", "keyup", key)

    def type(self, text):
        self.x("xdotool", "type", "--clearmodifiers", "--delay", "20", text)

    def click(self, x, y, button=1):
        self.x("xdotool", "mousemove", "--sync", str(x), str(y), "click", str(button))

    def set_layouts(self, *layouts):
        """Gives the keyboard these layouts as its groups (e.g. "us", "ru"). xdotool then types
        their letters by switching the group; a letter of no layout it types by remapping a spare
        key for a moment, which races with the program reading the new map under load."""
        self.x("setxkbmap", "-layout", ",".join(layouts))

    def move_mouse(self, x, y):
        self.x("xdotool", "mousemove", "--sync", str(x), str(y))

    def drag(self, paths, x, y, window=None):
        """Drags files from a source of our own onto a point: root coordinates, or relative to the
        client area of window."""
        if window is not None:
            gx, gy, _, _ = window.geometry()
            x, y = gx + x, gy + y
        r = subprocess.run([str(self.drag_tool), str(x), str(y), *map(str, paths)], env=self.env,
                           capture_output=True, text=True, timeout=60)
        if r.returncode not in (0,):
            raise Failure(f"the drag failed ({r.returncode}): {r.stdout}{r.stderr}")
        return Drop(r.stdout.strip())

    def screenshot(self, path):
        subprocess.run(["import", "-display", self.display, "-window", "root", str(path)], env=self.env,
                       capture_output=True, timeout=30)

    def grab(self, x, y, width, height):
        """An Image of a rectangle of the screen, in root coordinates."""
        r = subprocess.run(["import", "-display", self.display, "-window", "root", "-crop",
                            f"{width}x{height}+{x}+{y}", "-depth", "8", "ppm:-"], env=self.env,
                           capture_output=True, timeout=30)
        if r.returncode != 0:
            raise Failure(f"cannot grab the screen: {r.stderr.decode(errors='replace')}")
        return Image(r.stdout)

    # -- assistive technology ----------------------------------------------------------------
    def accessibility(self):
        """A session bus of this desktop's own with the accessibility bus and registry on it, as a
        desktop session starts them, with assistive technology switched on (as a screen reader
        does); a program started afterwards speaks AT-SPI there."""
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"], env=self.env,
                               stdout=subprocess.PIPE, stderr=open(self.root / "dbus.log", "w"), text=True,
                               start_new_session=True)
        self._procs.append(bus)
        address = bus.stdout.readline().strip()
        if not address:
            raise Failure("the session bus did not start: " + (self.root / "dbus.log").read_text())
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        launcher = subprocess.Popen([AT_SPI_LAUNCHER], env=self.env, stdout=subprocess.DEVNULL,
                                    stderr=open(self.root / "at-spi.log", "w"), start_new_session=True)
        self._procs.append(launcher)
        enable = ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                  "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                  "variant:boolean:true"]
        wait_until(lambda: subprocess.run(enable, env=self.env, capture_output=True, timeout=10).returncode == 0,
                   15, "the accessibility bus to start")

    # -- the end ------------------------------------------------------------------------------
    def close(self, keep=None):
        """Ends everything; keep is a folder for the screenshot and the logs of a failed test."""
        if keep is not None:
            keep = Path(keep)
            shutil.rmtree(keep, ignore_errors=True)
            keep.mkdir(parents=True, exist_ok=True)
            self.screenshot(keep / "screen.png")
            for log in self.root.glob("*.log"):
                shutil.copy(log, keep / log.name)
            if self.settings_path().exists():
                shutil.copy(self.settings_path(), keep / "Scribora.ini")
        for app in self.apps:
            try:
                app.kill()
            except Exception:
                pass
        for proc in reversed(self._procs):
            if proc.poll() is None:
                try:
                    os.killpg(proc.pid, signal.SIGTERM)
                    proc.wait(5)
                except Exception:
                    proc.kill()
        shutil.rmtree(self.root, ignore_errors=True)
