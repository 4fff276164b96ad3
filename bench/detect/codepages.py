"""The 8-bit Cyrillic code pages as glibc's iconv has them, read one byte at a time the way the
editor builds its tables (a byte iconv leaves undefined stands for the code point of its own
value), so that the benchmark encodes and decodes exactly as the editor does."""

import subprocess

# The editor's names for them, in the order it prefers one over another when two read a text alike.
CODE_PAGES = [
    ("Windows-1251", "CP1251"),
    ("KOI8-R", "KOI8-R"),
    ("KOI8-U", "KOI8-U"),
    ("CP866", "CP866"),
    ("ISO-8859-5", "ISO-8859-5"),
    ("Mac Cyrillic", "MAC-CYRILLIC"),
]
_tables = {}


def table(iconv_name):
    """The 256 characters of the code page, byte by byte."""
    if iconv_name not in _tables:
        chars = []
        for b in range(256):
            r = subprocess.run(["iconv", "-f", iconv_name, "-t", "UTF-32LE"], input=bytes([b]), capture_output=True)
            chars.append(chr(int.from_bytes(r.stdout, "little")) if r.returncode == 0 and len(r.stdout) == 4 else chr(b))
        _tables[iconv_name] = chars
    return _tables[iconv_name]


def decode(data, iconv_name):
    t = table(iconv_name)
    return "".join(t[b] for b in data)


def encoder(iconv_name):
    return {c: b for b, c in enumerate(table(iconv_name))}


def encode(text, iconv_name):
    """The text's bytes, or None when the code page lacks one of its characters."""
    e = encoder(iconv_name)
    out = bytearray()
    for c in text:
        b = e.get(c)
        if b is None:
            return None
        out.append(b)
    return bytes(out)
