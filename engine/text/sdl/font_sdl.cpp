/*
 * Implements the font face calls on SDL_ttf. A FontFace here is the TTF_Font itself under another
 * pointer type: open casts the font one way and the calls that take a face cast it back through
 * sdl::ttfFont, so close has no wrapper to free.
 */
#include "engine/text/sdl/font_sdl.h"

#include <SDL_ttf.h>

#include "engine/log.h"
#include "engine/text/font_face.h"

namespace eng::fontface {
namespace {
FontFace* faceOf(TTF_Font* f) {
  return reinterpret_cast<FontFace*>(f);
}
}  // namespace

bool ready() {
  // A static is initialised once, so a failed TTF_Init is remembered and not tried again.
  static bool ok = TTF_WasInit() || TTF_Init() == 0;
  return ok;
}

FontFace* open(const std::string& path, int size, int index, std::string* why) {
  TTF_Font* f = TTF_OpenFontIndex(path.c_str(), size, index);
  if (!f) {
    if (why) *why = TTF_GetError();
    log("font unreadable: %s (%s)", path.c_str(), TTF_GetError());
  }
  // Also reached after a failure: the null pointer stays null through the cast.
  return faceOf(f);
}

void close(FontFace* face) {
  if (face) TTF_CloseFont(sdl::ttfFont(face));
}

bool setSize(FontFace* face, int size) {
  return TTF_SetFontSize(sdl::ttfFont(face), size) == 0;
}

bool measure(FontFace* face, const std::string& utf8, int& width, int& height) {
  return TTF_SizeUTF8(sdl::ttfFont(face), utf8.c_str(), &width, &height) == 0;
}

bool hasGlyph(FontFace* face, uint32_t codePoint) {
  return TTF_GlyphIsProvided32(sdl::ttfFont(face), codePoint) != 0;
}

bool glyphBox(FontFace* face, uint32_t codePoint, int& minX, int& maxX, int& minY, int& maxY, int& advance) {
  return TTF_GlyphMetrics32(sdl::ttfFont(face), codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0;
}

int lineSkip(FontFace* face) {
  return TTF_FontLineSkip(sdl::ttfFont(face));
}
int ascent(FontFace* face) {
  return TTF_FontAscent(sdl::ttfFont(face));
}

}  // namespace eng::fontface
