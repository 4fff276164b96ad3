#!/usr/bin/env python3
"""The detection benchmark: samples of 20, 50, 200 and 2,000 bytes cut from the evaluation side
of the corpus (corpus.py), each encoded in every 8-bit Cyrillic code page that has its letters,
given to the editor's detector (scribora_detect_samples), to uchardet and to enca; prints the
share each answers correctly, per length and per code page, as Markdown.

A sample counts as correct when the code page answered reads its bytes as the sample's own text:
where two code pages read a sample alike (KOI8-R and KOI8-U for most Russian, Windows-1251 and
Mac Cyrillic for text without capitals and without "я"), either answer is right. A character the
code page lacks that is no letter (a dash, a quote) becomes "?" in that code page's sample, as
it would in a file saved there; a sample with a letter the code page lacks (Ukrainian "і" in
KOI8-R) is no sample of that code page.

usage: evaluate.py DETECTOR [--side train|evaluation] [--per-language] [--count N]"""

import argparse
import collections
import codecs
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import codepages  # noqa: E402
import corpus  # noqa: E402

LENGTHS = [20, 50, 200, 2000]
ALPHABET = set("абвгдеёжзийклмнопрстуфхцчшщъыьэюяђѓєѕіїјљњћќўџґ")
# The editor's keys (TextFormat::EncodingKey) of the code pages.
KEYS = {
    "Windows-1251": "windows-1251",
    "KOI8-R": "koi8-r",
    "KOI8-U": "koi8-u",
    "CP866": "cp866",
    "ISO-8859-5": "iso-8859-5",
    "Mac Cyrillic": "mac-cyrillic",
}
ICONV_OF_KEY = {KEYS[name]: iconv for name, iconv in codepages.CODE_PAGES}
# What uchardet and enca call them.
ALIASES = {
    "windows-1251": "windows-1251", "cp1251": "windows-1251",
    "koi8-r": "koi8-r", "koi8-u": "koi8-u",
    # KOI8-Unified holds KOI8-U and reads its letters alike.
    "koi8-uni": "koi8-u",
    "ibm866": "cp866", "cp866": "cp866",
    "iso-8859-5": "iso-8859-5",
    "mac-cyrillic": "mac-cyrillic", "maccyrillic": "mac-cyrillic", "x-mac-cyrillic": "mac-cyrillic",
}
ENCA_LANGUAGES = {"ru", "uk", "be", "bg"}


def is_cyrillic_letter(c):
    return c.lower() in ALPHABET


def windows(text, length, count):
    """Up to `count` pieces of `length` characters spread evenly over the text, each starting at
    a word and holding a Cyrillic letter."""
    starts = []
    i = 0
    while i + length <= len(text):
        if i > 0 and not text[i - 1].isspace():
            j = i
            while j < len(text) and not text[j - 1].isspace():
                j += 1
            i = j
            continue
        piece = text[i : i + length]
        if len(piece) == length and any(is_cyrillic_letter(c) for c in piece):
            starts.append(i)
        i += length
    if len(starts) > count:
        starts = [starts[k * len(starts) // count] for k in range(count)]
    return [text[s : s + length] for s in starts]


def in_code_page(text, iconv):
    """The sample as that code page holds it, or None when it lacks one of its letters."""
    enc = codepages.encoder(iconv)
    out = []
    for c in text:
        if c in enc:
            out.append(c)
        elif c.isalpha():
            return None
        else:
            out.append("?")
    return "".join(out)


def decode_as(data, answer):
    key = ALIASES.get(answer.lower())
    if key:
        return codepages.decode(data, ICONV_OF_KEY[key])
    try:
        return data.decode(answer)
    except (LookupError, UnicodeDecodeError):
        return None


def write_samples(path, samples):
    with open(path, "wb") as f:
        for s in samples:
            f.write(struct.pack("<I", len(s)) + s)


def run_scribora(detector, samples, work, flag=None):
    path = os.path.join(work, "samples.bin")
    write_samples(path, samples)
    out = subprocess.run([detector] + ([flag] if flag else []) + [path], capture_output=True, check=True).stdout
    return [line for line in out.decode().splitlines()]


def run_batched(command, samples, work):
    """The answers of a program that takes files and prints "FILE: ANSWER" for each."""
    folder = os.path.join(work, "files")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    names = []
    for i, s in enumerate(samples):
        name = os.path.join(folder, f"{i:07d}")
        with open(name, "wb") as f:
            f.write(s)
        names.append(name)
    answers = {}
    for k in range(0, len(names), 1000):
        batch = names[k : k + 1000]
        out = subprocess.run(command + batch, capture_output=True).stdout.decode("utf-8", "replace")
        for line in out.splitlines():
            name, _, answer = line.partition(": ")
            answers[name] = answer.strip()
    return [answers.get(n, "") for n in names]


def percent(right, total):
    return f"{100.0 * right / total:.1f} %" if total else "—"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("detector")
    ap.add_argument("--side", default="evaluation", choices=["train", "evaluation"])
    ap.add_argument("--count", type=int, default=300, help="samples per language and length at most")
    ap.add_argument("--per-language", action="store_true")
    ap.add_argument("--no-references", action="store_true", help="only the editor's detector")
    ap.add_argument("--diagnose", action="store_true", help="the editor's wrong answers on stderr")
    ap.add_argument("--dump", help="a line per sample with the editor's judgement, for tuning")
    args = ap.parse_args()
    evaluation = args.side == "evaluation"

    # (language, length, code page key, text, bytes)
    cases = []
    for lang in corpus.LANGUAGES:
        text = "\n".join("\n".join(pieces) for _, pieces in corpus.split(lang, evaluation))
        for length in LENGTHS:
            for sample in windows(text, length, args.count):
                for name, iconv in codepages.CODE_PAGES:
                    held = in_code_page(sample, iconv)
                    if held is None or not any(is_cyrillic_letter(c) for c in held):
                        continue
                    cases.append((lang, length, KEYS[name], held, codepages.encode(held, iconv)))
    # Latin-script text: the English originals (ASCII) and translations in Windows-1252 and
    # Windows-1250.
    latin = []
    english = "\n".join(t for l in ["ru"] for _, ts in corpus.mo_pieces(l, original=True) for t in ts)
    english = "".join(c for c in english if ord(c) < 0x80)
    for length in LENGTHS:
        for sample in windows_latin(english, length, args.count):
            latin.append(("English, ASCII", length, sample.encode("ascii")))
    for lang in corpus.LATIN_LANGUAGES:
        code = "cp1250" if lang in ("pl", "cs") else "cp1252"
        text = "\n".join(t for _, ts in corpus.mo_pieces(lang) for t in ts if corpus.is_evaluation(t) == evaluation)
        label = f"{'Central' if code == 'cp1250' else 'Western'} European, Windows-{code[2:]}"
        for length in LENGTHS:
            for sample in windows_latin(text, length, args.count // 4):
                data = sample.encode(code, "replace")
                if any(b >= 0x80 for b in data):
                    latin.append((label, length, data))

    # Bytes that are no text at all, which open as Windows-1251 as before unless they happen to
    # read as a text in some code page.
    rng = random.Random(1251)
    for length in LENGTHS:
        for _ in range(args.count):
            latin.append(("Random bytes, 0x80-0xFF", length, bytes(rng.randrange(0x80, 0x100) for _ in range(length))))
            latin.append(("Random bytes, any", length, bytes(rng.randrange(0, 0x100) for _ in range(length))))
    latin = [l for l in latin if not is_utf8_beyond_ascii(l[2])]

    work = tempfile.mkdtemp(prefix="scribora-detect-")
    try:
        samples = [c[4] for c in cases]
        ours_lines = run_scribora(args.detector, samples, work)
        ours = [line.split()[0] for line in ours_lines]
        references = {}
        if not args.no_references:
            references["uchardet"] = run_batched(["uchardet"], samples, work)
            enca = [""] * len(cases)
            for lang in corpus.LANGUAGES:
                indices = [i for i, c in enumerate(cases) if c[0] == lang]
                answers = run_batched(["enca", "-L", lang if lang in ENCA_LANGUAGES else "ru", "-i"],
                                      [samples[i] for i in indices], work)
                for i, a in zip(indices, answers):
                    enca[i] = a
            references["enca"] = enca
        latin_answers = run_scribora(args.detector, [l[2] for l in latin], work, "--format")
        latin_judgements = run_scribora(args.detector, [l[2] for l in latin], work) if args.dump else []
    finally:
        shutil.rmtree(work, ignore_errors=True)

    if args.dump:
        with open(args.dump, "w") as f:
            for (lang, length, key, text, data), line in zip(cases, ours_lines):
                answer, best, margin, letters, cost = line.split()
                ok_best = decode_as(data, best) == text
                ok_fallback = decode_as(data, "windows-1251") == text
                f.write(f"{lang}\t{length}\t{key}\t{best}\t{margin}\t{letters}\t{cost}\t{int(ok_best)}\t{int(ok_fallback)}\n")
            for (label, length, data), line, answer in zip(latin, latin_judgements, latin_answers):
                _, best, margin, letters, cost = line.split()
                ok = answer != "utf-8"  # a Cyrillic answer is wrong; UTF-8 is the bytes' own
                f.write(f"latin\t{length}\t{label}\t{best}\t{margin}\t{letters}\t{cost}\t0\t{int(ok)}\n")
    tools = ["Scribora"] + list(references)
    answers = {"Scribora": ours, **references}
    right = collections.defaultdict(int)
    total = collections.defaultdict(int)
    for i, (lang, length, key, text, data) in enumerate(cases):
        for tool in tools:
            answer = answers[tool][i]
            ok = decode_as(data, answer) == text if answer else False
            for group in [(length, key), (length, "all")] + ([(length, key, lang)] if args.per_language else []):
                right[(tool,) + group] += ok
                total[group] += tool == "Scribora"
            if tool == "Scribora" and not ok and args.diagnose:
                print(f"{lang} {length} {key} -> {ours_lines[i]}: {text!r}", file=sys.stderr)

    print(f"Samples from the {args.side} side of the corpus.")
    print()
    print("| length | code page | samples | " + " | ".join(tools) + " |")
    print("|--:|---|--:|" + "--:|" * len(tools))
    for length in LENGTHS:
        for key in list(KEYS.values()) + ["all"]:
            n = total[(length, key)]
            cells = [percent(right[(t, length, key)], n) for t in tools]
            best = max(right[(t, length, key)] for t in tools)
            cells = [f"**{c}**" if right[(t, length, key)] == best and n else c for t, c in zip(tools, cells)]
            name = next((k for k, v in KEYS.items() if v == key), "all code pages")
            print(f"| {length} | {name} | {n:,} | " + " | ".join(cells) + " |")
    if args.per_language:
        print()
        print("| length | language | code page | samples | " + " | ".join(tools) + " |")
        print("|--:|---|---|--:|" + "--:|" * len(tools))
        for length in LENGTHS:
            for lang in corpus.LANGUAGES:
                for key in KEYS.values():
                    n = total[(length, key, lang)]
                    if n:
                        cells = [percent(right[(t, length, key, lang)], n) for t in tools]
                        print(f"| {length} | {lang} | {key} | {n:,} | " + " | ".join(cells) + " |")
    print()
    print("| text that is no Cyrillic | length | samples | opened as Windows-1251 or ASCII |")
    print("|---|--:|--:|--:|")
    groups = collections.defaultdict(lambda: [0, 0])
    for (label, length, data), answer in zip(latin, latin_answers):
        groups[(label, length)][0] += answer == "windows-1251"
        groups[(label, length)][1] += 1
        if answer != "windows-1251" and args.diagnose:
            print(f"latin {label} {length} -> {answer}: {data!r}", file=sys.stderr)
    for (label, length), (ok, n) in sorted(groups.items()):
        print(f"| {label} | {length} | {n:,} | {percent(ok, n)} |")


def is_utf8_beyond_ascii(data):
    """Bytes that open as UTF-8 by their own rule, whatever the code-page detector would say."""
    try:
        data.decode("utf-8")
    except UnicodeDecodeError:
        return False
    return any(b >= 0x80 for b in data)


def windows_latin(text, length, count):
    starts = list(range(0, max(0, len(text) - length), length))
    if len(starts) > count:
        starts = [starts[k * len(starts) // count] for k in range(count)]
    return [text[s : s + length] for s in starts if len(text[s : s + length]) == length]


if __name__ == "__main__":
    main()
