// The SDL form of a decoded picture (render/picture.h): a 32-bit RGBA surface
// the SDL renderer makes its textures from.
#pragma once

struct SDL_Surface;

namespace eng {

struct DecodedPicture {
  SDL_Surface* surface = nullptr;
};

namespace sdl {

inline SDL_Surface* surfaceOf(const DecodedPicture* picture) {
  return picture ? picture->surface : nullptr;
}

}  // namespace sdl
}  // namespace eng
