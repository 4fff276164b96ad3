"""File > Recent Files as a user meets it across runs: the files opened and saved, newest first, by
their number's key; a file opened from it as from the Open dialog (its ".LOG" stamp too); a file
that went away left out; the list shared by two runs side by side; Clear."""

from e2e import wait_bytes, wait_count, wait_until
from steps import file_with, save_as, start_on_files, start_untitled


def recent_menu(app):
    """Opens File > Recent Files by its keys; returns the submenu."""
    app.main.key("alt+f")
    app.wait_popup()
    app.d.key("r")

    def submenu():
        popups = app.popups()
        return max(popups, key=lambda w: w.geometry()[0]) if len(popups) == 2 else None
    return wait_until(submenu, 5, "the Recent Files submenu to open")


def recent_lines(app, count):
    """Waits for the submenu to show count entries, Clear among them."""
    menu = recent_menu(app)
    lines = wait_count(menu.menu_lines, count, "the Recent Files entries")
    app.d.key("Escape", "Escape")
    app.wait_no_popup()
    return lines


def open_recent(app, number):
    recent_menu(app)
    app.d.key(str(number))
    app.wait_no_popup()


def stored(d):
    return (d.home / ".config/Scribora/RecentFiles").read_bytes().decode().splitlines()


def test_files_opened_and_saved_come_back_newest_first_in_the_next_run(d):
    first = file_with(d.tmp / "first.txt", b"first")
    journal = file_with(d.tmp / "journal.txt", b".LOG\r\n")
    # A name relative to where the program starts: kept as a full path, for any later run.
    app = start_on_files(d, "first.txt", journal)
    app.main.key("ctrl+n")
    d.type("made")
    saved = d.tmp / "sub" / "made.txt"
    saved.parent.mkdir()
    save_as(app, saved)
    wait_bytes(saved, b"made")
    app.main.key("ctrl+w", "ctrl+w")
    # The journal was stamped on opening: No gives the stamp up.
    app.wait_dialog("Scribora").key("alt+n")
    app.wait_title("Scribora - first.txt")
    app.main.key("ctrl+q")
    assert app.wait_exit() == 0
    assert stored(d) == [str(saved), str(journal), str(first)]

    again = start_untitled(d)
    # Three entries and Clear.
    recent_lines(again, 4)
    open_recent(again, 2)
    again.wait_title(f"Scribora - {journal}")
    # As from the Open dialog: the journal gets its stamp, so the tab is modified.
    again.main.key("ctrl+s")
    wait_until(lambda: journal.read_bytes().startswith(b".LOG\r\n\r") and journal.read_bytes() != b".LOG\r\n", 5,
               "the journal stamped and saved")
    assert stored(d) == [str(journal), str(saved), str(first)]
    # A file that went away is left out.
    saved.unlink()
    recent_lines(again, 3)
    open_recent(again, 2)
    again.wait_title(f"Scribora - {first}")


def test_two_runs_share_the_list_and_clear_empties_it(d):
    one, two = (file_with(d.tmp / name, name.encode()) for name in ("one.txt", "two.txt"))
    first = start_on_files(d, one)
    second = start_on_files(d, two)
    assert first.pid != second.pid
    # The first run reads the list anew as the submenu opens: the second run's file is first.
    recent_lines(first, 3)
    open_recent(first, 1)
    first.wait_title(f"Scribora - {two}")
    recent_menu(second)
    d.key("c")
    second.wait_no_popup()
    assert stored(d) == []
    # Clear alone, greyed.
    recent_lines(first, 1)
