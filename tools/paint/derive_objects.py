#!/usr/bin/env python3
"""Derives the object table and the object picture list from objects.src and the
curated names in content/object-names.tsv.

Run it when either changes; its two outputs are committed:

    tools/paint/derive_objects.py

writes content/objects.tsv (kind, picture ids, a name a language in the order
of the game's languages, game/data/Language.h) and
content/pictures/object-art.tsv (picture id, emoji code points, effect).

The names were first taken from the Unicode CLDR annotations and then rewritten
by hand; object-names.tsv is now their only source.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SRC = os.path.join(ROOT, "content", "pictures", "objects.src")
OUT_TABLE = os.path.join(ROOT, "content", "objects.tsv")
OUT_ART = os.path.join(ROOT, "content", "pictures", "object-art.tsv")
NAMES = os.path.join(ROOT, "content", "object-names.tsv")
LANGUAGES = os.path.join(ROOT, "game", "data", "Language.h")


def table_columns():
    """The codes of the game's languages, in the order of its table (objects.tsv's order)."""
    text = open(LANGUAGES, encoding="utf-8").read()
    rows = text[text.index("kLanguages = {{"):]
    rows = rows[:rows.index("}};")]
    return re.findall(r'\.code = "(\w+)"', rows)


def name_columns():
    """The codes of object-names.tsv's columns after kind and emoji, from its header line."""
    for line in open(NAMES, encoding="utf-8"):
        if line.startswith("# kind\temoji\t"):
            return line.rstrip("\n").split("\t")[2:]
    raise SystemExit("%s: no header line (# kind, emoji, then the codes)" % NAMES)


TABLE_COLUMNS = table_columns()
NAME_COLUMNS = name_columns()
if sorted(NAME_COLUMNS) != sorted(TABLE_COLUMNS):
    raise SystemExit("%s names %s; the game's languages are %s" % (NAMES, " ".join(NAME_COLUMNS),
                                                                  " ".join(TABLE_COLUMNS)))


def load_names():
    names = {}
    for n, line in enumerate(open(NAMES, encoding="utf-8"), start=1):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        f = line.split("\t")
        if len(f) != 2 + len(NAME_COLUMNS) or any(not x.strip() for x in f):
            raise SystemExit("%s:%d: kind, emoji and %d names expected" % (NAMES, n, len(NAME_COLUMNS)))
        if any(c in x for x in f for c in ",\"") :
            raise SystemExit("%s:%d: no commas or quotes in names" % (NAMES, n))
        names[int(f[0])] = (f[1], dict(zip(NAME_COLUMNS, f[2:])), n)
    seen = {}
    for k, (_, by_code, n) in names.items():
        for code, name in by_code.items():
            other = seen.setdefault((code, name.casefold()), k)
            if other != k:
                raise SystemExit("%s:%d: %s name %s is also kind %d's" % (NAMES, n, code, name, other))
    return names


def main():
    if len(sys.argv) != 1:
        raise SystemExit(__doc__)
    names = load_names()
    kinds = []
    for line in open(SRC, encoding="utf-8"):
        line = line.strip()
        if line and not line.startswith("#"):
            kinds.append(line.split())
    if len(kinds) != 173:
        raise SystemExit("expected 173 kinds, found %d" % len(kinds))
    # First every kind's own look, then the shared ones: a kind that counts
    # another kind's pictures counts all of them (its mirrored and recoloured
    # copies too), so no copy of a picture scores differently from the picture.
    own, art, kind_of = {}, [], {}
    for k, tokens in enumerate(kinds, start=1):
        base = tokens[0]
        kind_of[base] = k
        own[k] = []

        def add(emoji, effect):
            pid = 10000 + 100 * k + len(own[k]) + 1
            own[k].append(pid)
            art.append((pid, emoji, effect))

        add(base, "-")
        for tok in tokens[1:]:
            if tok.startswith("+"):
                add(tok[1:], "-")
            elif not tok.startswith("="):
                add(base, tok)
    rows = []
    for k, tokens in enumerate(kinds, start=1):
        pictures = list(own[k])
        for tok in tokens[1:]:
            if tok.startswith("="):
                pictures += own[kind_of[tok[1:]]]
        if not 1 <= len(pictures) <= 4:
            raise SystemExit("kind %d has %d pictures" % (k, len(pictures)))
        if k not in names or names[k][0] != tokens[0]:
            raise SystemExit("%s: kind %d must be %s, as in objects.src" % (NAMES, k, tokens[0]))
        by_code = names[k][1]
        rows.append([str(k), " ".join(map(str, pictures))] + [by_code[c] for c in TABLE_COLUMNS])
    with open(OUT_TABLE, "w", encoding="utf-8") as f:
        f.write("# kind\tpictures\t" + "\t".join(TABLE_COLUMNS) + "\n")
        for r in rows:
            f.write("\t".join(r) + "\n")
    with open(OUT_ART, "w", encoding="utf-8") as f:
        f.write("# picture\temoji code points\teffect\n")
        for pid, emoji, effect in art:
            cps = " ".join("%X" % ord(c) for c in emoji if c != "\ufe0f")
            f.write("%d\t%s\t%s\n" % (pid, cps, effect))


if __name__ == "__main__":
    main()
