// Fonts opened at one size, as the text layout asks them: the width of a text,
// whether a letter is there, how far glyphs reach. The font cache (font.h)
// holds them; the rasteriser behind them lives in sdl/font_sdl.cpp, so the core
// calls no font library. Sizes are pixels.
#pragma once
#include <cstdint>
#include <string>

namespace eng {

// A font file's face at one size, in the rasteriser's own form.
struct FontFace;

namespace fontface {

// Whether fonts can be opened at all (the rasteriser started).
bool ready();
// The face at index of the file (a collection holds several) at size; null with
// one log line (and, when why is given, the rasteriser's reason in it).
FontFace* open(const std::string& path, int size, int index, std::string* why = nullptr);
void close(FontFace* face);
// Sets the face to another size (its glyphs are forgotten); false when it cannot.
bool setSize(FontFace* face, int size);
// The width and height of a line of UTF-8 text; false when it cannot be measured.
bool measure(FontFace* face, const std::string& utf8, int& width, int& height);
bool hasGlyph(FontFace* face, uint32_t codePoint);
// The glyph's box around its origin (y up) and its advance; false when there is none.
bool glyphBox(FontFace* face, uint32_t codePoint, int& minX, int& maxX, int& minY, int& maxY, int& advance);
// From one baseline to the next, and from the baseline to the top of the line.
int lineSkip(FontFace* face);
int ascent(FontFace* face);

}  // namespace fontface
}  // namespace eng
