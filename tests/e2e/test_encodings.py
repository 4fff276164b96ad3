"""Cyrillic files in every code page and in UTF-16, each opened in the encoding its bytes show:
saved unchanged they are byte for byte what was read, and Cyrillic typed into them is written in
their own encoding."""

from steps import file_with, saved, start_on_files

RUSSIAN = "Привет, мир! Съешь же ещё этих мягких французских булок, да выпей чаю.\r\nВторая строка.\r\n"
UKRAINIAN = "Їжак і ґанок: пароль було декілька разів введено неправильно.\r\nДругий рядок.\r\n"
# (file, text, Python's codec, byte-order mark)
FILES = [
    ("windows-1251.txt", RUSSIAN, "cp1251", b""),
    ("koi8-r.txt", RUSSIAN, "koi8_r", b""),
    ("koi8-u.txt", UKRAINIAN, "koi8_u", b""),
    ("cp866.txt", RUSSIAN, "cp866", b""),
    ("iso-8859-5.txt", RUSSIAN, "iso8859_5", b""),
    ("mac-cyrillic.txt", RUSSIAN, "mac_cyrillic", b""),
    ("utf-16le.txt", RUSSIAN, "utf-16-le", b"\xff\xfe"),
    ("utf-16be.txt", UKRAINIAN.replace("\r\n", "\n"), "utf-16-be", b""),
]


def test_a_file_in_each_encoding_opens_takes_typed_cyrillic_in_it_and_is_saved_back_byte_for_byte(d):
    d.set_layouts("us", "ru")
    paths = [file_with(d.tmp / name, mark + text.encode(codec)) for name, text, codec, mark in FILES]
    app = start_on_files(d, *paths)
    # From the last tab to the first, each made the active one in turn.
    for index in reversed(range(len(FILES))):
        name, text, codec, mark = FILES[index]
        path = paths[index]
        app.wait_title(f"Scribora - {path}")
        original = mark + text.encode(codec)
        # An edit undone by hand: the text as the file holds it, saved byte for byte.
        app.main.key("ctrl+End")
        d.type("x")
        app.main.key("BackSpace")
        saved(app, path, original, f"{name} unchanged")
        # Cyrillic typed at the end is written in the file's own encoding.
        d.type("жЁ")
        saved(app, path, original + "жЁ".encode(codec), f"{name} with typed letters")
        if index:
            app.main.key("shift+F6")
