#!/usr/bin/env python3
"""Derives the object table and the object picture list from objects.src and the
curated names in content/object-names.tsv.

Run it when either changes; its two outputs are committed:

    tools/paint/derive_objects.py

writes content/objects.tsv (kind, picture ids, names TW CN EN JP KO DE) and
content/pictures/object-art.tsv (picture id, emoji code points, effect).

The names were first taken from the Unicode CLDR annotations and then rewritten
by hand; object-names.tsv is now their only source.
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SRC = os.path.join(ROOT, "content", "pictures", "objects.src")
OUT_TABLE = os.path.join(ROOT, "content", "objects.tsv")
OUT_ART = os.path.join(ROOT, "content", "pictures", "object-art.tsv")
NAMES = os.path.join(ROOT, "content", "object-names.tsv")
# Column order of object-names.tsv after kind and emoji, and of objects.tsv.
NAME_COLUMNS = ["EN", "DE", "JP", "KO", "CN", "TW"]
TABLE_COLUMNS = ["TW", "CN", "EN", "JP", "KO", "DE"]


def load_names():
    names = {}
    for n, line in enumerate(open(NAMES, encoding="utf-8"), start=1):
        line = line.rstrip("\n")
        if not line or line.startswith("#"):
            continue
        f = line.split("\t")
        if len(f) != 2 + len(NAME_COLUMNS) or any(not x.strip() for x in f):
            raise SystemExit("%s:%d: kind, emoji and six names expected" % (NAMES, n))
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
        f.write("# kind\tpictures\tTW\tCN\tEN\tJP\tKO\tDE\n")
        for r in rows:
            f.write("\t".join(r) + "\n")
    with open(OUT_ART, "w", encoding="utf-8") as f:
        f.write("# picture\temoji code points\teffect\n")
        for pid, emoji, effect in art:
            cps = " ".join("%X" % ord(c) for c in emoji if c != "\ufe0f")
            f.write("%d\t%s\t%s\n" % (pid, cps, effect))


if __name__ == "__main__":
    main()
