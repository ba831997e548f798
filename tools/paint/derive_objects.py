#!/usr/bin/env python3
"""Derives the object table and the object picture list from objects.src and the
Unicode CLDR annotations (npm package cldr-annotations-full).

Run it only when objects.src changes; its two outputs are committed, so that
building the pack needs no network:

    npm pack cldr-annotations-full && tar xzf cldr-annotations-full-*.tgz
    tools/paint/derive_objects.py package/annotations

writes content/objects.tsv (kind, picture ids, names TW CN EN JP KO DE) and
content/pictures/object-art.tsv (picture id, emoji code points, effect).
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SRC = os.path.join(ROOT, "content", "pictures", "objects.src")
OUT_TABLE = os.path.join(ROOT, "content", "objects.tsv")
OUT_ART = os.path.join(ROOT, "content", "pictures", "object-art.tsv")
LOCALES = [("TW", "zh-Hant"), ("CN", "zh"), ("EN", "en"), ("JP", "ja"), ("KO", "ko"), ("DE", "de")]


def load(annotations_dir, locale):
    with open(os.path.join(annotations_dir, locale, "annotations.json"), encoding="utf-8") as f:
        return json.load(f)["annotations"]["annotations"]


def name_of(table, emoji):
    entry = table.get(emoji) or table.get(emoji + "\ufe0f")
    if not entry or "tts" not in entry:
        raise SystemExit("no CLDR name for %s (U+%X)" % (emoji, ord(emoji[0])))
    name = entry["tts"][0].replace(",", " ").replace("\t", " ").strip()
    return " ".join(name.split())


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    tables = {code: load(sys.argv[1], loc) for code, loc in LOCALES}
    kinds = []
    for line in open(SRC, encoding="utf-8"):
        line = line.strip()
        if line and not line.startswith("#"):
            kinds.append(line.split())
    if len(kinds) != 173:
        raise SystemExit("expected 173 kinds, found %d" % len(kinds))
    first_picture = {}
    for k, tokens in enumerate(kinds, start=1):
        first_picture[tokens[0]] = 10000 + 100 * k + 1
    rows, art = [], []
    for k, tokens in enumerate(kinds, start=1):
        base = tokens[0]
        pictures = []
        variant = 0

        def add(emoji, effect):
            nonlocal variant
            variant += 1
            pid = 10000 + 100 * k + variant
            pictures.append(pid)
            art.append((pid, emoji, effect))

        add(base, "-")
        for tok in tokens[1:]:
            if tok.startswith("="):
                pictures.append(first_picture[tok[1:]])
            elif tok.startswith("+"):
                add(tok[1:], "-")
            else:
                add(base, tok)
        if not 1 <= len(pictures) <= 4:
            raise SystemExit("kind %d has %d pictures" % (k, len(pictures)))
        names = []
        for code, _ in LOCALES:
            n = name_of(tables[code], base)
            if code in ("EN", "DE"):
                n = n[0].upper() + n[1:]
            names.append(n)
        rows.append([str(k), " ".join(map(str, pictures))] + names)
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
