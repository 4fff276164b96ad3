"""Starting the program: no file, several files, a missing file and both answers to its question."""

from steps import answer_dialog, file_with, saved, start_on_files, start_untitled


def test_no_file_gives_one_untitled_tab_and_ctrl_n_another(d):
    app = start_untitled(d)
    app.main.key("ctrl+n")
    app.wait_title("Scribora - Untitled2")


def test_several_files_open_in_their_order_and_the_last_is_shown(d):
    first = file_with(d.tmp / "first.txt", b"one")
    second = file_with(d.tmp / "second file.txt", b"two")
    app = start_on_files(d, first, second)
    # Previous File shows the first one: two tabs, in argument order, and no untitled one.
    app.main.key("shift+F6")
    app.wait_title(f"Scribora - {first}")
    app.main.key("shift+F6")
    app.wait_title(f"Scribora - {second}")


def start_on_missing(d, name, key):
    """The program started on a file that is not there, its question answered with key."""
    missing = d.tmp / name
    app = d.start(missing)
    answer_dialog(app, "Scribora", key)
    return app, missing


def test_a_missing_file_answered_no_leaves_no_tab(d):
    app, missing = start_on_missing(d, "missing.txt", "alt+n")
    app.wait_title("Scribora")
    assert not missing.exists()


def test_a_missing_file_answered_yes_is_created_by_the_first_save(d):
    app, missing = start_on_missing(d, "new.txt", "Return")
    app.wait_title(f"Scribora - {missing}")
    assert not missing.exists()
    app.main.activate()
    d.type("hello")
    d.key("Return")
    d.type("world")
    saved(app, missing, b"hello\r\nworld", "the typed text in the file")
