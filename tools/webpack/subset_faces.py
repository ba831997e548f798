#!/usr/bin/python3
"""Cuts the pack's faces down to what the page's text renderer reads, for the browser's content.

usage: subset_faces.py PACK OUTDIR

Every face in PACK/fonts is written to OUTDIR/fonts without the tables of
layout (glyph substitution and positioning) and of vertical text, which the
page's renderer (SDL_ttf without a shaper) never reads, so the glyphs only
they reach go too. The Latin faces keep the Latin blocks, punctuation and
currency signs only; a letter outside them is drawn by the CJK face in use, as
for any face that lacks a letter. Each CJK face draws the texts of its own
languages only (the Korean face Korean; the Simplified and Traditional faces
Chinese; the Japanese face Japanese, English and German, the language picker
naming each language in its own), so it keeps what it has but the scripts
those never use: the Japanese face no Hangul, the Chinese faces neither Hangul
nor kana, the Korean face neither Han characters nor kana.
Hinting and the kerning table stay, so the page draws the same letters the
desktop does. The same faces give the same bytes.
"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

RANGES = [(0x20, 0x7E), (0xA0, 0x24F), (0x2000, 0x206F), (0x20A0, 0x20CF), (0x2100, 0x215F), (0x2190, 0x21FF)]
HAN = [(0x3400, 0x4DBF), (0x4E00, 0x9FFF), (0xF900, 0xFAFF), (0x20000, 0x2FA1F)]
HANGUL = [(0x1100, 0x11FF), (0x3130, 0x318F), (0xA960, 0xA97F), (0xAC00, 0xD7AF), (0xD7B0, 0xD7FF)]
KANA = [(0x3040, 0x309F), (0x30A0, 0x30FF), (0x31F0, 0x31FF)]
# The scripts no text drawn with the face uses.
UNUSED = {"JP": HANGUL, "KR": HAN + KANA, "SC": HANGUL + KANA, "TC": HANGUL + KANA}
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
        if cjk:
            unused = UNUSED[name[len("NotoSansCJK-"):].split(".")[0]]
            kept = [c for c in font.getBestCmap() if not any(lo <= c <= hi for lo, hi in unused)]
        subsetter.populate(unicodes=kept if cjk else latin)
        subsetter.subset(font)
        font.save(os.path.join(out, "fonts", name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
