"""Closing the window with modified documents: the save-changes questions from the last tab to the
first, each while its tab is shown; Cancel keeps everything, Yes saves, No gives the text up."""

from e2e import wait_until
from steps import answer, answer_dialog, name_in_save_dialog, saved, start_on_files, start_untitled

NAMES = ["first.txt", "second.txt", "third.txt"]


def three_modified(d):
    """Three files opened from the command line, the n-th holding n lines, each edited at its end;
    the second is shown."""
    files = []
    for n, name in enumerate(NAMES, 1):
        path = d.tmp / name
        path.write_bytes(b"\r\n".join([b"line"] * n))
        files.append(path)
    originals = {p: p.read_bytes() for p in files}
    app = start_on_files(d, *files)
    # Third, then (F6 wraps around) first and second: the second tab is the active one.
    for n, _ in enumerate(files):
        if n:
            app.main.key("F6")
        app.main.key("ctrl+End")
        d.type("+")
    app.wait_title(f"Scribora - {files[1]}")
    return app, files, originals


def lines_shown(app):
    """How many lines the shown document has, counted on the screen left of the question (which
    is centred on the window and so begins some 90 pixels in)."""
    main = app.main
    return len(main.grab(4, 88, 70, main.geometry()[3] - 130).dark_runs("y", 2, min_size=5))


def question_about(app, n):
    """The save-changes question, titled "Scribora", with the document of n lines shown."""
    box = app.wait_dialog("Scribora")
    wait_until(lambda: lines_shown(app) == n, 5,
               f"the tab of {n} lines to be shown with the question (the shown one has {lines_shown(app)})")
    return box


def test_cancel_at_the_first_tab_keeps_the_window_and_every_file(d):
    app, files, originals = three_modified(d)
    app.main.close()
    # The caption names the tab shown with each question, so after Cancel it names the tab that
    # takes what is typed.
    answer(app, question_about(app, 3), "alt+n")
    app.wait_title(f"Scribora - {files[1]}")
    answer(app, question_about(app, 2), "alt+n")
    app.wait_title(f"Scribora - {files[0]}")
    answer(app, question_about(app, 1), "Escape")
    assert app.alive() and app.main.mapped(), "the window went after Cancel"
    assert {p: p.read_bytes() for p in files} == originals
    assert [w.title() for w in app.windows()] == [f"Scribora - {files[0]}"]
    # The tab asked about last stays the active one and takes what is typed.
    app.wait_active()
    d.type("!")
    saved(app, files[0], b"line+!", "the first file to take the typing")
    assert files[1].read_bytes() == originals[files[1]] and files[2].read_bytes() == originals[files[2]]


def test_yes_saves_no_gives_up_and_the_program_ends(d):
    app, files, originals = three_modified(d)
    app.main.close()
    answer(app, question_about(app, 3), "Return")    # Yes, the default
    answer(app, question_about(app, 2), "alt+n")
    answer(app, question_about(app, 1), "alt+y")
    assert app.wait_exit() == 0
    assert files[2].read_bytes() == b"line\r\nline\r\nline+"
    assert files[1].read_bytes() == originals[files[1]]
    assert files[0].read_bytes() == b"line+"


def test_yes_for_an_untitled_document_asks_for_a_name_and_cancelling_that_keeps_it(d):
    app = start_untitled(d)
    app.main.activate()
    d.type("keep me")
    app.main.close()
    answer_dialog(app, "Scribora", "Return")
    answer_dialog(app, "Save As", "Escape")
    assert app.alive() and app.main.mapped(), "the window went though the document was not saved"
    # Asked again, saved this time under a name.
    app.main.close()
    answer_dialog(app, "Scribora", "Return")
    name_in_save_dialog(app, d.tmp / "kept.txt")
    assert app.wait_exit() == 0
    assert (d.tmp / "kept.txt").read_bytes() == b"keep me"
