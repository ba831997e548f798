// The SDL_ttf font behind a FontFace (text/font_face.h), for the SDL renderer
// that draws text with it.
#pragma once

typedef struct _TTF_Font TTF_Font;

namespace eng {

struct FontFace;

namespace sdl {

inline TTF_Font* ttfFont(FontFace* face) {
  return reinterpret_cast<TTF_Font*>(face);
}

}  // namespace sdl
}  // namespace eng
