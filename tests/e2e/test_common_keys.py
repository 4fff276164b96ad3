"""The keys a Linux desktop's editors share, beside the program's own: Ctrl+PgUp and Ctrl+PgDn move
between the tabs, Ctrl+H opens Replace, Ctrl+Shift+S is Save As, Ctrl+W closes the tab and Ctrl+Q
ends the program, each asking what its menu item asks; in a Russian layout too, by the key."""

from e2e import wait_bytes
from steps import answer_dialog, file_with, name_in_save_dialog, start_on_files

# The keys of the Latin letters in the Russian layout, by their Cyrillic letter.
RU = {"w": "Cyrillic_tse", "q": "Cyrillic_shorti", "h": "Cyrillic_er", "s": "Cyrillic_yeru"}


def three_files(d):
    paths = [file_with(d.tmp / f"{name}.txt", name.encode()) for name in ("one", "two", "three")]
    return start_on_files(d, *paths), paths


def test_ctrl_page_keys_move_between_tabs_and_wrap_around(d):
    app, (one, two, three) = three_files(d)
    app.main.activate()
    for key, shown in (("ctrl+Prior", two), ("ctrl+Prior", one), ("ctrl+Prior", three), ("ctrl+Next", one),
                       ("ctrl+Next", two)):
        d.key(key)
        app.wait_title(f"Scribora - {shown}")
    # Nothing was typed or changed on the way: closing every tab asks nothing.
    d.key("ctrl+w", "ctrl+w", "ctrl+w")
    app.wait_title("Scribora")
    assert [w.title() for w in app.windows()] == ["Scribora"], "a question was asked"


def test_ctrl_h_replaces_and_ctrl_shift_s_saves_as(d):
    app, (one, two, three) = three_files(d)
    app.main.activate()
    # The whole text selected, so that Replace All puts the replacement in its place alone.
    d.key("ctrl+a", "ctrl+h")
    replace = app.wait_dialog("Replace")
    d.type("three")
    d.key("alt+p")
    d.type("four")
    d.key("alt+a")
    replace.key("Escape")
    app.wait_gone(replace)
    app.wait_active()
    copy = d.tmp / "copy.txt"
    d.key("ctrl+shift+s")
    name_in_save_dialog(app, copy)
    wait_bytes(copy, b"four", "the replaced text saved under the new name")
    app.wait_title(f"Scribora - {copy}")
    assert three.read_bytes() == b"three"


def test_ctrl_w_and_ctrl_q_ask_as_close_and_exit_do(d):
    app, (one, two, three) = three_files(d)
    app.main.activate()
    d.key("ctrl+End")
    d.type("!")
    # Close asks about the modified tab; Cancel keeps it.
    d.key("ctrl+w")
    answer_dialog(app, "Scribora", "Escape")
    app.wait_title(f"Scribora - {three}")
    # Exit asks too; Yes saves it, and the program ends.
    d.key("ctrl+q")
    answer_dialog(app, "Scribora", "Return")
    wait_bytes(three, b"three!", "the text saved at the question Exit asked")
    assert app.wait_exit() == 0


def test_the_keys_answer_by_their_key_in_a_russian_layout(d):
    d.set_layouts("us", "ru")
    app, (one, two, three) = three_files(d)
    app.main.activate()
    # The Russian group is chosen, as a user switches to it.
    d.key("ISO_Next_Group")
    d.key(f"ctrl+{RU['h']}")
    replace = app.wait_dialog("Replace")
    replace.key("Escape")
    app.wait_gone(replace)
    app.wait_active()
    d.key(f"ctrl+{RU['w']}")
    app.wait_title(f"Scribora - {two}")
    d.key(f"ctrl+shift+{RU['s']}")
    save_as = app.wait_dialog("Save As")
    save_as.key("Escape")
    app.wait_gone(save_as)
    app.wait_active()
    d.key(f"ctrl+{RU['q']}")
    assert app.wait_exit() == 0
