"""Keys as a real keyboard gives them: the menu bar's access letters in a Russian layout (the key
of F opens File there too, as Ctrl+S saves), a file name with "&" on its tab that takes no key,
and chords with Ctrl or Alt that are no command, which type nothing."""

from e2e import wait_bytes
from steps import file_with, start_on, start_on_files

# The keys of the Latin letters in the Russian layout, by their Cyrillic letter.
RU = {"f": "Cyrillic_a", "n": "Cyrillic_te", "c": "Cyrillic_es", "u": "Cyrillic_ghe", "z": "Cyrillic_ya",
      "e": "Cyrillic_u", "a": "Cyrillic_ef", "s": "Cyrillic_yeru"}


def test_the_menu_bars_letters_answer_by_the_key_in_a_russian_layout(d):
    d.set_layouts("us", "ru")
    app, doc = start_on(d, "mixed.txt", b"Mixed Case")
    main = app.main
    main.activate()
    # Alt and the key of F opens File; the key of N there is New.
    d.key(f"alt+{RU['f']}")
    app.wait_popup()
    d.key(RU["n"])
    app.wait_no_popup()
    app.wait_title("Scribora - Untitled2")
    # A tap of Alt, then F and N.
    d.key("alt")
    d.key(RU["f"])
    app.wait_popup()
    d.key(RU["n"])
    app.wait_no_popup()
    app.wait_title("Scribora - Untitled3")
    # Back on the file: Convert > Uppercase by its letters, then Ctrl and the key of S saves.
    main.key("F6")
    app.wait_title(f"Scribora - {doc}")
    d.key(f"alt+{RU['c']}")
    app.wait_popup()
    d.key(RU["u"])
    app.wait_no_popup()
    d.key(f"ctrl+{RU['s']}")
    wait_bytes(doc, b"MIXED CASE", "the text upper-cased through the Russian keys and saved")
    # Alt and a key whose letter no menu has opens nothing and types nothing.
    d.key(f"alt+{RU['z']}", "ctrl+End")
    d.type("!")
    d.key(f"ctrl+{RU['s']}")
    wait_bytes(doc, b"MIXED CASE!", "only the typed character")
    assert not app.popups()


def test_a_file_name_with_an_ampersand_takes_no_access_key_from_the_menu_bar(d):
    names = ["&help.txt", "my&file.txt", "last.txt"]
    paths = [file_with(d.tmp / n, n.encode()) for n in names]
    app = start_on_files(d, *paths)
    for key, letter, title in (("alt+f", "n", f"Scribora - {paths[-1]}"), ("alt+h", "a", "Scribora - Untitled4")):
        app.main.key(key)
        app.wait_popup()
        assert app.title() == title, f"{key} went to a tab"
        d.key(letter)
        app.wait_no_popup()
        if letter == "n":
            app.wait_title("Scribora - Untitled4")
        else:
            about = app.wait_dialog("About Scribora")
            about.key("Escape")
            app.wait_gone(about)


def test_chords_with_ctrl_or_alt_that_are_no_command_type_nothing(d):
    app, doc = start_on(d, "chords.txt", b"ab")
    app.main.activate()
    d.key("ctrl+End")
    # (Ctrl+=, Ctrl++, Ctrl+- and Ctrl+0 are the zoom's, test_zoom.py.)
    chords = ["ctrl+1", "ctrl+period", "ctrl+semicolon", "ctrl+apostrophe", "ctrl+comma", "ctrl+slash",
              "ctrl+shift+1", "ctrl+KP_Multiply", "ctrl+KP_Divide", "ctrl+bracketleft", "alt+1", "alt+z",
              "alt+period", "ctrl+alt+x", "ctrl+9"]
    d.key(*chords)
    # Nothing typed, the document not even modified: closing it asks nothing.
    d.key("ctrl+F4")
    app.wait_title("Scribora")
    assert [w.title() for w in app.windows()] == ["Scribora"], "a question was asked"
    assert doc.read_bytes() == b"ab"
    # The same keys in the Find dialog's field.
    d.key("ctrl+n")
    app.wait_title("Scribora - Untitled2")
    d.type("xyz")
    d.key("Home", "ctrl+f")
    find = app.wait_dialog("Find")
    d.type("y")
    d.key(*chords[:12], "Return")
    find.key("Escape")
    app.wait_gone(find)
    app.wait_active()
    d.type("Y")                           # over the y found: only "y" was searched for
    path = d.tmp / "found.txt"
    d.key("ctrl+s")
    dialog = app.wait_dialog("Save As")
    d.type(str(path))
    d.key("Return")
    app.wait_gone(dialog)
    wait_bytes(path, b"xYz", "the y found and typed over")
