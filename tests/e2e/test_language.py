"""The interface in the locale's language: under LANG=ru_RU.UTF-8 the program, finding its
translation beside itself in the build, shows no English in anything the user reads. What is on
the screen is read as a screen reader reads it (AT-SPI): the window with its bars, tabs and status
bar, each menu-bar menu dropped down (with its submenus), the Find, Replace, Go to Line, Font and
About dialogs, and the save-changes question with Qt's own buttons."""

import re
import subprocess

from e2e import Failure, wait_bytes, wait_until
from steps import answer, choose, click_menu, start_on

RUSSIAN = {"LANG": "ru_RU.UTF-8", "LC_ALL": "", "LC_MESSAGES": "", "LANGUAGE": ""}
# Latin words that are names, not English: the product, encodings and systems, file types, the
# address.
NAMES = {"Scribora", "Windows", "UTF", "BOM", "LE", "BE", "KOI", "R", "U", "CP", "ISO", "Mac", "Unix", "CR", "LF",
         "WIN", "DOS", "QWERTY", "ROT", "GPL", "HTML", "INI", "https", "scribora", "example", "org",
         # Qt's own Russian translation writes the standard button so.
         "OK"}
# What the reader reads as the user's own: the document's text and the fields' contents.
USERS_OWN = {"text", "page tab", "page tab list"}


def font_names():
    """The words of the system's font families and fontconfig's generic ones, which the Font dialog
    lists by their names."""
    out = subprocess.run(["fc-list", ":", "family"], capture_output=True, text=True, timeout=30).stdout
    return set(re.findall(r"[A-Za-z]+", out)) | {"Monospace", "Sans", "Serif"}


def walk(node, path=()):
    here = path + (f"{node['role']} {node['name']!r}",)
    yield node, here
    for child in node["children"]:
        yield from walk(child, here)


def shown_texts(tree):
    """Every name and description of the program's windows, with where it was read."""
    for node, path in walk(tree):
        if node["role"] in USERS_OWN or node["role"] == "application":
            continue
        for text in (node["name"], node["description"]):
            if text:
                yield text, " > ".join(path[1:])


def english(tree, untitled, names=frozenset()):
    """The texts that hold a Latin word that is no name, with where each was read."""
    found = []
    for text, where in shown_texts(tree):
        # The document's own name is the user's (a translated untitled one is checked apart); a
        # menu entry's keys, after its tab, are the keyboard's own labels.
        words = re.findall(r"[A-Za-z]+", text.split("\t")[0].replace(untitled, ""))
        if any(w not in NAMES and w not in names for w in words):
            found.append(f"{text!r} at {where}")
    return found


def read_in_russian(app, what, untitled="Безымянный1", expect=(), names=frozenset()):
    """Reads the program's tree; fails on any English in it, or when the texts expected (proof that
    what was meant to be shown was read) are missing."""
    tree = app.accessible()
    texts = [t for t, _ in shown_texts(tree)]
    missing = [e for e in expect if not any(e in t for t in texts)]
    if missing:
        raise Failure(f"{what}: {missing} not read; read: {texts}")
    left = english(tree, untitled, names)
    if left:
        raise Failure(f"{what} shows English:\n  " + "\n  ".join(left))


def test_a_russian_locale_shows_the_window_its_menus_dialogs_and_questions_in_russian(d):
    d.accessibility()
    app = d.start(env=RUSSIAN)
    app.wait_title("Scribora - Безымянный1")
    app.main.activate()
    d.type("x")
    wait_until(lambda: any(t == "Изменён" for t, _ in shown_texts(app.accessible())), 10,
               "the status bar to say the document is modified")
    read_in_russian(app, "the window", expect=["Файл", "Справка", "Создать", "Строка 1, столбец 2", "Изменён"])

    menus = {"File": ["Создать", "Недавние файлы", "Очистить", "Кодировка", "Mac, кириллица", "Переоткрыть как",
                      "Переводы строк", "Выход"],
             "Edit": ["Отменить", "Выделить всё", "Вставить дату и время", "Полная дата"],
             "View": ["Следующий файл", "Шрифт...", "Перенос по словам", "Строка состояния", "Поверх всех окон"],
             "Search": ["Найти...", "Найти далее", "Заменить...", "Перейти к строке..."],
             "Convert": ["ПРОПИСНЫЕ", "строчные", "Исправить кодировку..."],
             "Help": ["О программе..."]}
    for menu, expect in menus.items():
        click_menu(app, menu)
        wait_until(lambda: any(e in t for t, _ in shown_texts(app.accessible()) for e in expect[:1]), 10,
                   f"the {menu} menu to be read")
        read_in_russian(app, f"the {menu} menu", expect=expect)
        d.key("Escape")
        d.key("Escape")
        app.wait_no_popup()

    dialogs = [("ctrl+f", "Поиск", ["Найти:", "Только слово целиком", "С учётом регистра", "Направление", "Вверх",
                                    "Найти далее", "Отмена"]),
               ("ctrl+r", "Замена", ["Заменить на:", "Заменить", "Заменить все"]),
               ("ctrl+g", "Переход к строке", ["Номер строки (от 1 до 1):", "ОК", "Отмена"])]
    for keys, title, expect in dialogs:
        app.main.key(keys)
        box = app.wait_dialog(title)
        read_in_russian(app, f"the {title} dialog", expect=expect)
        answer(app, box, "Escape")

    choose(app, click_menu(app, "View"), 2)
    box = app.wait_dialog("Шрифт")
    read_in_russian(app, "the Font dialog", expect=["Шрифт:", "Начертание:", "Размер:", "Видоизменение", "Образец",
                                                    "Обычный", "Полужирный курсив", "Тёмно-синий"],
                    names=font_names())
    answer(app, box, "Escape")

    choose(app, click_menu(app, "Help"), 0)
    box = app.wait_dialog("О программе Scribora")
    read_in_russian(app, "the About box", expect=["Версия ", "свободная программа", "Посетите", "ОК"])
    answer(app, box, "Escape")

    # The save-changes question, with the buttons Qt's own translation names.
    app.main.key("ctrl+w")
    box = app.wait_dialog("Scribora")
    read_in_russian(app, "the save-changes question",
                    expect=["Текст в файле Безымянный1 изменён.\nСохранить изменения?", "Да", "Нет", "Отмена"])
    answer(app, box, "Escape")
    app.wait_title("Scribora - Безымянный1")


def test_the_c_locale_and_an_english_language_first_keep_the_english_texts(d):
    # LANGUAGE names English before Russian: English is the source language and needs no file.
    for env in ({"LANG": "ru_RU.UTF-8", "LC_ALL": "C"}, {"LANG": "ru_RU.UTF-8", "LC_ALL": "", "LANGUAGE": "en:ru"}):
        app = d.start(env=env)
        app.wait_title("Scribora - Untitled1")
        app.main.close()
        assert app.wait_exit() == 0


def test_a_russian_interface_takes_its_access_letters_by_the_key_in_a_latin_layout(d):
    # The Latin layout active: the key of "Ф" types "a" there, yet opens "&Файл", as the key of F
    # opens "&File" in a Russian layout.
    d.set_layouts("us", "ru")
    app, doc = start_on(d, "mixed.txt", b"Mixed Case", env=RUSSIAN)
    app.main.activate()
    # Alt and the key of Ф opens Файл; the key of С there is Создать.
    d.key("alt+a")
    app.wait_popup()
    d.key("c")
    app.wait_no_popup()
    app.wait_title("Scribora - Безымянный2")
    # A tap of Alt, then the same two keys.
    d.key("alt")
    d.key("a")
    app.wait_popup()
    d.key("c")
    app.wait_no_popup()
    app.wait_title("Scribora - Безымянный3")
    # Back on the file: Преобразовать > ПРОПИСНЫЕ by the keys of Р and П, then Ctrl+S.
    app.main.key("F6")
    app.wait_title(f"Scribora - {doc}")
    d.key("alt+h")
    app.wait_popup()
    d.key("g")
    app.wait_no_popup()
    d.key("ctrl+s")
    wait_bytes(doc, b"MIXED CASE", "the text upper-cased through the Russian menus' keys and saved")
