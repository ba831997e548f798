#!/usr/bin/python3
"""Cuts the four faces of Noto Sans CJK down to the characters the game can show.

usage: subset_fonts.py [--only FILE] OUTDIR SOURCE...

Every character in the SOURCE files and folders (the game's texts, the object
names, the lettering of the painted pictures) is kept, with printable ASCII and
Latin-1 for the numbers and the Latin languages. Each face (Traditional Chinese, Simplified Chinese, Japanese, Korean)
gets the same characters in its own glyph forms, so a label in any of the six
languages needs no system font. The same sources give the same bytes.
"""
import os
import sys
from concurrent.futures import ProcessPoolExecutor

from fontTools import subset
from fontTools.ttLib import TTFont

COLLECTION = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
# File in the pack, face index in the collection.
FACES = [
    ("NotoSansCJK-TC.otf", 3),
    ("NotoSansCJK-SC.otf", 2),
    ("NotoSansCJK-JP.otf", 0),
    ("NotoSansCJK-KR.otf", 1),
]
TEXT_SUFFIXES = (".cpp", ".h", ".tsv", ".csv", ".txt", ".json")


def characters(sources):
    chars = set(range(0x20, 0x7F)) | set(range(0xA0, 0x100))
    # Punctuation the line breaker and the number labels may meet.
    chars |= {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2026, 0x00D7, 0x3000, 0x3001, 0x3002}
    files = []
    for src in sources:
        if os.path.isdir(src):
            for root, dirs, names in os.walk(src):
                dirs.sort()
                files += [os.path.join(root, n) for n in sorted(names) if n.endswith(TEXT_SUFFIXES)]
        elif os.path.isfile(src):
            files.append(src)
    for path in files:
        with open(path, encoding="utf-8", errors="ignore") as f:
            chars |= {ord(c) for c in f.read() if ord(c) >= 0x80}
    # No controls, no surrogates, no emoji (the faces have none).
    return sorted(c for c in chars if not (0x7F <= c < 0xA0) and c < 0x1F000 and not (0xD800 <= c < 0xE000))


def cut(job):
    path, index, chars = job
    options = subset.Options()
    options.font_number = index
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.recalc_timestamp = False
    font = TTFont(COLLECTION, fontNumber=index, lazy=False, recalcTimestamp=False)
    sub = subset.Subsetter(options)
    sub.populate(unicodes=chars)
    sub.subset(font)
    font.save(path, reorderTables=True)
    font.close()


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    args = argv[1:]
    only = None
    if args[:1] == ["--only"] and len(args) >= 2:
        only, args = args[1], args[2:]
    if len(args) < 2:
        sys.stderr.write(__doc__)
        return 2
    out, sources = args[0], args[1:]
    if not os.path.exists(COLLECTION):
        sys.stderr.write("subset_fonts: %s missing (scripts/deps.sh installs fonts-noto-cjk)\n" % COLLECTION)
        return 1
    os.makedirs(out, exist_ok=True)
    chars = characters(sources)
    # One process per face: each reads its own face of the collection.
    with ProcessPoolExecutor(max_workers=2) as pool:
        jobs = [(os.path.join(out, name), index, chars) for name, index in FACES if only in (None, name)]
        for _ in pool.map(cut, jobs):
            pass
    print("CJK faces: %d characters each, in %s" % (len(chars), out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
