"""Starting the program: no file, several files, a missing file and both answers to its question."""

import re

from e2e import wait_until


def test_no_file_gives_one_untitled_tab_and_ctrl_n_another(d):
    app = d.start()
    app.wait_title("Scribora - Untitled1")
    app.main.key("ctrl+n")
    app.wait_title("Scribora - Untitled2")


def test_several_files_open_in_their_order_and_the_last_is_shown(d):
    first, second = d.tmp / "first.txt", d.tmp / "second file.txt"
    first.write_bytes(b"one")
    second.write_bytes(b"two")
    app = d.start(first, second)
    app.wait_title(f"Scribora - {second}")
    # Previous File shows the first one: two tabs, in argument order, and no untitled one.
    app.main.key("shift+F6")
    app.wait_title(f"Scribora - {first}")
    app.main.key("shift+F6")
    app.wait_title(f"Scribora - {second}")


def test_a_missing_file_answered_no_leaves_no_tab(d):
    missing = d.tmp / "missing.txt"
    app = d.start(missing)
    question = app.wait_window("Scribora")
    question.key("alt+n")
    app.wait_gone(question)
    app.wait_title("Scribora")
    assert not missing.exists()


def test_a_missing_file_answered_yes_is_created_by_the_first_save(d):
    missing = d.tmp / "new.txt"
    app = d.start(missing)
    question = app.wait_window("Scribora")
    question.key("Return")
    app.wait_gone(question)
    app.wait_title(f"Scribora - {missing}")
    assert not missing.exists()
    app.main.activate()
    d.type("hello")
    d.key("Return")
    d.type("world")
    d.key("ctrl+s")
    wait_until(lambda: missing.exists() and missing.read_bytes() == b"hello\r\nworld", 10,
               "the typed text in the file")
