#!/usr/bin/python3
"""Cuts the pack's Latin faces down to the Latin letters, for the browser's content.

usage: subset_latin.py PACK OUTDIR

Every face in PACK/fonts but the CJK ones is written to OUTDIR/fonts with the
Latin blocks, punctuation and currency signs only, hinting kept, so the page
draws the same letters the desktop does. A letter outside them is drawn by the
CJK face in use, as for any face that lacks a letter. The same faces give the same bytes.
"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

RANGES = [(0x20, 0x7E), (0xA0, 0x24F), (0x2000, 0x206F), (0x20A0, 0x20CF), (0x2100, 0x215F), (0x2190, 0x21FF)]


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    pack, out = sys.argv[1], sys.argv[2]
    os.makedirs(os.path.join(out, "fonts"), exist_ok=True)
    unicodes = [c for lo, hi in RANGES for c in range(lo, hi + 1)]
    for name in sorted(os.listdir(os.path.join(pack, "fonts"))):
        if not name.lower().endswith((".ttf", ".otf")) or name.startswith("NotoSansCJK"):
            continue
        options = subset.Options()
        options.hinting = True
        options.name_IDs = ["*"]
        options.notdef_outline = True
        options.layout_features = ["*"]
        font = TTFont(os.path.join(pack, "fonts", name), recalcTimestamp=False)
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=unicodes)
        subsetter.subset(font)
        font.save(os.path.join(out, "fonts", name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
