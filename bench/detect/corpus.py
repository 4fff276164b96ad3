"""The detection benchmark's text: real Russian, Ukrainian, Belarusian, Bulgarian, Serbian and
Macedonian that Debian packages ship, none of it written here.

- the translations in /usr/share/locale/<lang>/LC_MESSAGES/*.mo (read here, .mo being a simple
  table of strings), every translated message one piece; the ISO code lists are left out, as
  they are lists of names rather than text;
- fortunes-ru (/usr/share/games/fortunes/ru), every fortune one piece;
- manpages-ru (/usr/share/man/ru), rendered by groff, every paragraph one piece.

Each piece goes to the training text or to the evaluation text by a hash of the piece itself, so
the same message shipped by two packages lands on the same side and no text the model learns
from is ever measured, whatever packages a machine has."""

import glob
import gzip
import os
import re
import struct
import subprocess
import zlib

LANGUAGES = ["ru", "uk", "be", "bg", "sr", "mk"]
# Latin-script text for the check that it is never taken for Cyrillic: the English originals
# of the same messages, and translations whose letters Windows-1252 has.
LATIN_LANGUAGES = ["de", "fr", "es", "it", "pt", "nl", "sv", "da", "fi", "pl", "cs"]


def is_evaluation(piece):
    # One piece in three is measured, two are learned from.
    return zlib.crc32(piece.encode("utf-8")) % 3 == 0


def read_mo(path):
    """The (msgid, msgstr) pairs of a .mo file, plural forms split, the header left out."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 28:
        return []
    magic = struct.unpack("<I", data[:4])[0]
    order = "<" if magic == 0x950412DE else ">" if magic == 0xDE120495 else None
    if order is None:
        return []
    _, count, originals, translations = struct.unpack(order + "4I", data[4:20])
    charset = "utf-8"
    pairs = []
    for i in range(count):
        olen, ooff = struct.unpack(order + "2I", data[originals + 8 * i : originals + 8 * i + 8])
        tlen, toff = struct.unpack(order + "2I", data[translations + 8 * i : translations + 8 * i + 8])
        msgid = data[ooff : ooff + olen]
        msgstr = data[toff : toff + tlen]
        if not msgid:
            m = re.search(rb"charset=([-\w]+)", msgstr)
            if m:
                charset = m.group(1).decode("ascii")
            continue
        if b"\x04" in msgid:
            msgid = msgid.split(b"\x04", 1)[1]
        pairs.append((msgid, msgstr))
    result = []
    for msgid, msgstr in pairs:
        try:
            ids = msgid.decode(charset).split("\0")
            strs = msgstr.decode(charset).split("\0")
        except (UnicodeDecodeError, LookupError):
            continue
        for j, s in enumerate(strs):
            if s:
                result.append((ids[min(j, len(ids) - 1)], s))
    return result


def mo_files(lang):
    files = sorted(glob.glob(f"/usr/share/locale/{lang}/LC_MESSAGES/*.mo"))
    return [f for f in files if not os.path.basename(f).startswith("iso_")]


def mo_pieces(lang, original=False):
    """Per .mo file of the language: its messages (or their English originals) in order."""
    for path in mo_files(lang):
        texts = [i if original else s for i, s in read_mo(path)]
        texts = [t.strip() for t in texts if t.strip()]
        if texts:
            yield "mo:" + os.path.basename(path), texts


def fortune_pieces():
    for path in sorted(glob.glob("/usr/share/games/fortunes/ru/*")):
        if path.endswith((".dat", ".u8")) or os.path.islink(path):
            continue
        with open(path, "rb") as f:
            text = f.read().decode("utf-8", "replace")
        fortunes = [p.strip() for p in text.split("\n%\n") if p.strip()]
        yield "fortunes:" + os.path.basename(path), fortunes


def man_pieces():
    for path in sorted(glob.glob("/usr/share/man/ru/man*/*")):
        try:
            with gzip.open(path, "rb") if path.endswith(".gz") else open(path, "rb") as f:
                source = f.read()
        except OSError:
            continue
        if source.startswith(b".so "):
            continue
        rendered = subprocess.run(
            ["groff", "-k", "-Tutf8", "-man", "-P-cbu"],
            input=source,
            capture_output=True,
            env=dict(os.environ, LC_ALL="C.UTF-8"),
        ).stdout.decode("utf-8", "replace")
        # Paragraphs, each joined into one line of words (the page's own line layout is
        # groff's, not the author's).
        paragraphs = [" ".join(p.split()) for p in re.split(r"\n\s*\n", rendered)]
        paragraphs = [p for p in paragraphs if len(p) > 1]
        # The page's running header and footer repeat on every page: leave them out.
        if len(paragraphs) > 2:
            paragraphs = paragraphs[1:-1]
        yield "man:" + os.path.basename(path), paragraphs


def sources(lang):
    """(source name, pieces) for every source of the language's text."""
    yield from mo_pieces(lang)
    if lang == "ru":
        yield from fortune_pieces()
        yield from man_pieces()


def split(lang, evaluation):
    """The language's text on one side of the split: (source name, pieces) in source order."""
    for name, pieces in sources(lang):
        kept = [p for p in pieces if is_evaluation(p) == evaluation]
        if kept:
            yield name, kept
