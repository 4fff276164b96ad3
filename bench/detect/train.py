#!/usr/bin/env python3
"""Learns the Cyrillic code-page detector's model from the training side of the corpus
(corpus.py) and writes it as C++ data, platform/CyrillicModel.inc:

- per language, the bigrams of tokens: the cost (minus the natural log of the probability, in
  eighths of a nat) of each token after each other, the tokens being the 47 lower-case Cyrillic
  letters of the six languages and nine classes of the other characters (space, digit, ASCII
  punctuation, and beyond ASCII opening and closing quotes and brackets, dashes, other
  punctuation, symbols, letters of other scripts);
- the cost of a Cyrillic letter's case after each class and after a lower- or upper-case letter;
- the class of each character beyond ASCII that some code page has and that is no Cyrillic letter
  (quotes, dashes, the pseudo-graphics of the DOS code page), and its cost as its share of the
  characters of its class.

Run it after the corpus changes (bench/detect/run --train does); the output is committed."""

import collections
import math
import os
import sys
import unicodedata

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import codepages  # noqa: E402
import corpus  # noqa: E402

UNIT = 8  # costs are stored in eighths of a nat
ALPHABET = sorted(set("абвгдеёжзийклмнопрстуфхцчшщъыьэюяђѓєѕіїјљњћќўџґ"), key=ord)
INDEX = {c: i for i, c in enumerate(ALPHABET)}
# The tokens after the letters: what else a character may be. ASCII reads alike in every code page,
# so its punctuation is one class; beyond ASCII the punctuation's kind tells much (an opening
# quote stands before a word, a dash between spaces, a no-break space between a word and a
# number rather than after a line break).
CLASSES = ["space", "digit", "punctuation", "wide space", "opening", "closing", "dash", "other punctuation",
           "symbol", "other letter"]
SPACE, DIGIT, PUNCTUATION, WIDE_SPACE, OPENING, CLOSING, DASH, OTHER_PUNCTUATION, SYMBOL, OTHER_LETTER = range(
    len(ALPHABET), len(ALPHABET) + len(CLASSES))
TOKENS = len(ALPHABET) + len(CLASSES)
# The case of a Cyrillic letter is scored after the class of the token before it: a non-letter's
# own class, or lower or upper case.
CASE_BEFORE = TOKENS - len(ALPHABET)  # the non-letter classes
LOWER_BEFORE, UPPER_BEFORE = CASE_BEFORE, CASE_BEFORE + 1


def classify(ch):
    """(token, is a Cyrillic capital)."""
    low = ch.lower()
    if len(low) == 1 and low in INDEX:
        return INDEX[low], ch != low
    o = ord(ch)
    if o < 0x80:
        if ch.isalpha():
            return OTHER_LETTER, False
        if ch.isdigit():
            return DIGIT, False
        if o <= 0x20:
            return SPACE, False
        return PUNCTUATION, False
    cat = unicodedata.category(ch)
    if cat[0] in "LM":
        return OTHER_LETTER, False
    if cat[0] == "Z":
        return WIDE_SPACE, False
    if cat in ("Ps", "Pi"):
        return OPENING, False
    if cat in ("Pe", "Pf"):
        return CLOSING, False
    if cat == "Pd":
        return DASH, False
    if cat[0] == "P":
        return OTHER_PUNCTUATION, False
    return SYMBOL, False


def case_before(token, upper):
    if token >= len(ALPHABET):
        return token - len(ALPHABET)
    return UPPER_BEFORE if upper else LOWER_BEFORE


def cost(p):
    return max(0, min(255, round(-math.log(p) * UNIT)))


def main():
    out_path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "platform", "CyrillicModel.inc")
    # Every character beyond ASCII that some code page has and that is no Cyrillic letter.
    symbols = set()
    for _, name in codepages.CODE_PAGES:
        for c in codepages.table(name)[0x80:]:
            if classify(c)[0] >= len(ALPHABET):
                symbols.add(c)
    symbol_count = {c: 0 for c in symbols}
    class_total = collections.Counter()
    case_count = [[0, 0] for _ in range(CASE_BEFORE + 2)]
    bigrams = {}
    sizes = {}
    for lang in corpus.LANGUAGES:
        counts = [[0] * TOKENS for _ in range(TOKENS)]
        chars = 0
        for _, pieces in corpus.split(lang, evaluation=False):
            for piece in pieces:
                chars += len(piece)
                prev, prev_upper = SPACE, False
                for ch in piece + "\n":
                    tok, upper = classify(ch)
                    if tok >= len(ALPHABET):
                        if ord(ch) >= 0x80:
                            class_total[tok] += 1
                            symbol_count[ch] = symbol_count.get(ch, 0) + 1
                    else:
                        case_count[case_before(prev, prev_upper)][1 if upper else 0] += 1
                    if tok >= len(ALPHABET) and tok == prev:
                        continue
                    counts[prev][tok] += 1
                    prev, prev_upper = tok, upper
        sizes[lang] = chars
        rows = []
        for a in range(TOKENS):
            total = sum(counts[a])
            # A little mass for what was never seen, so that one odd pair costs much but not all.
            k = 0.05
            rows.append([cost((counts[a][b] + k) / (total + k * TOKENS)) for b in range(TOKENS)])
        bigrams[lang] = rows
    case_costs = []
    for cls in range(CASE_BEFORE + 2):
        lower, upper = case_count[cls]
        total = lower + upper
        case_costs.append([cost((lower + 0.5) / (total + 1)), cost((upper + 0.5) / (total + 1))])
    symbol_costs = []
    for c in sorted(symbols, key=ord):
        tok = classify(c)[0]
        symbol_costs.append((ord(c), tok, cost((symbol_count[c] + 0.1) / (class_total[tok] + 1)), unicodedata.name(c, "")))

    lines = []
    lines.append("// Generated by bench/detect/train.py from the training side of the detection corpus; do not")
    lines.append("// edit. Characters of training text: " + ", ".join(f"{l} {sizes[l]:,}" for l in corpus.LANGUAGES) + ".")
    lines.append(f"// Costs are minus the natural logarithm of a probability, in units of 1/{UNIT}.")
    lines.append(f"constexpr int ModelUnit = {UNIT};")
    lines.append("constexpr char32_t ModelAlphabet[] = {" + ", ".join(f"0x{ord(c):04X}" for c in ALPHABET) + "};")
    lines.append("constexpr const char* ModelLanguages[] = {" + ", ".join(f'"{l}"' for l in corpus.LANGUAGES) + "};")
    lines.append("// The tokens after the letters, in order: " + ", ".join(CLASSES) + ".")
    lines.append("enum TModelClass : unsigned char {")
    for i, name in enumerate(CLASSES):
        ident = "mc" + "".join(w.capitalize() for w in name.split())
        lines.append(f"    {ident}," if i else f"    {ident} = {len(ALPHABET)},")
    lines.append("};")
    lines.append(f"constexpr int ModelTokens = {TOKENS};")
    lines.append("// [language][token before][token]")
    lines.append(f"constexpr unsigned char ModelBigrams[{len(corpus.LANGUAGES)}][{TOKENS}][{TOKENS}] = {{")
    for lang in corpus.LANGUAGES:
        lines.append(f"    {{ // {lang}")
        for row in bigrams[lang]:
            lines.append("        {" + ",".join(str(v) for v in row) + "},")
        lines.append("    },")
    lines.append("};")
    lines.append("// A Cyrillic letter's case [lower, upper] after each of the classes above, then after a lower-")
    lines.append("// and an upper-case Cyrillic letter.")
    lines.append(f"constexpr unsigned char ModelCase[{CASE_BEFORE + 2}][2] = {{" + ", ".join("{%d, %d}" % tuple(r) for r in case_costs) + "};")
    lines.append("// The characters beyond ASCII that are no Cyrillic letter: their class and their cost among the")
    lines.append("// characters of that class.")
    lines.append("struct TModelSymbol {")
    lines.append("    char32_t Code;")
    lines.append("    TModelClass Class;")
    lines.append("    unsigned char Cost;")
    lines.append("};")
    lines.append("constexpr TModelSymbol ModelSymbols[] = {")
    for code, tok, c, name in symbol_costs:
        ident = "mc" + "".join(w.capitalize() for w in CLASSES[tok - len(ALPHABET)].split())
        lines.append(f"    {{0x{code:04X}, {ident}, {c}}}, // {name.lower() or f'u+{code:04x}'}")
    lines.append("};")
    with open(out_path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    print(f"wrote {out_path}", file=sys.stderr)


if __name__ == "__main__":
    main()
