#!/usr/bin/python3
"""Cuts the pack's faces down to what the page's text renderer reads, for the browser's content.

usage: subset_faces.py PACK OUTDIR

Every face in PACK/fonts is written to OUTDIR/fonts without the tables of
layout (glyph substitution and positioning) and of vertical text, which the
page's renderer (SDL_ttf without a shaper) never reads, so the glyphs only
they reach go too. The Latin faces keep the Latin blocks, punctuation and
currency signs only; a letter outside them is drawn by the CJK face in use, as
for any face that lacks a letter. The CJK faces keep every character they have.
Hinting and the kerning table stay, so the page draws the same letters the
desktop does. The same faces give the same bytes.
"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

RANGES = [(0x20, 0x7E), (0xA0, 0x24F), (0x2000, 0x206F), (0x20A0, 0x20CF), (0x2100, 0x215F), (0x2190, 0x21FF)]
UNREAD = ["GSUB", "GPOS", "GDEF", "BASE", "JSTF", "vhea", "vmtx", "VORG", "FFTM"]


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    pack, out = sys.argv[1], sys.argv[2]
    os.makedirs(os.path.join(out, "fonts"), exist_ok=True)
    latin = [c for lo, hi in RANGES for c in range(lo, hi + 1)]
    for name in sorted(os.listdir(os.path.join(pack, "fonts"))):
        if not name.lower().endswith((".ttf", ".otf")):
            continue
        options = subset.Options()
        options.hinting = True
        options.name_IDs = ["*"]
        options.name_languages = ["*"]
        options.notdef_outline = True
        options.layout_features = []
        options.drop_tables += UNREAD
        # Plain outlines compress better than shared subroutines.
        options.desubroutinize = True
        options.recalc_timestamp = False
        font = TTFont(os.path.join(pack, "fonts", name), recalcTimestamp=False)
        subsetter = subset.Subsetter(options)
        cjk = name.startswith("NotoSansCJK")
        subsetter.populate(unicodes=list(font.getBestCmap().keys()) if cjk else latin)
        subsetter.subset(font)
        font.save(os.path.join(out, "fonts", name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
