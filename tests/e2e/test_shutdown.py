"""The end of the program as a user meets it: a window-manager close at any moment after the
start, with stored bounds that fit no screen and the machine busy, ends the program with status 0
and nothing said of a fault."""

import os
import subprocess
import sys
import time

from e2e import wait_until

BUSY = "import time\nend = time.monotonic() + 60\nwhile time.monotonic() < end: pass\n"
FAULT_WORDS = ("ended by", "terminate called", "Qt has caught an exception", "QFATAL", "Aborted")


def test_a_close_at_any_moment_with_bounds_that_fit_no_screen_ends_cleanly_under_load(d):
    # Two processes keep the cores busy, so that the program's own timers (the window manager's
    # framing looked at again, the recovery copies' idle work) fall due in the middle of the end.
    busy = [subprocess.Popen([sys.executable, "-c", BUSY]) for _ in range(max(2, (os.cpu_count() or 2) // 4))]
    try:
        for bounds in ({"Left": "2147483647", "Top": "-2147483648", "Width": "-5", "Height": "999999999"},
                       {"Left": "-99999999", "Width": "999999999", "State": "2"}):
            for delay in (0.0, 0.03, 0.1, 0.25):
                d.settings_path().unlink(missing_ok=True)
                d.write_settings(bounds)
                app = d.start()
                window = app.main
                time.sleep(delay)
                window.close()
                status = app.wait_exit(15)
                said = app.output()
                assert status == 0, f"{bounds}, closed after {delay} s: status {status}\n{said}"
                assert not any(w in said for w in FAULT_WORDS), f"{bounds}, closed after {delay} s:\n{said}"
                wait_until(lambda: d.settings_path().exists(), 5, "the settings to be written")
    finally:
        for p in busy:
            p.kill()
            p.wait()
