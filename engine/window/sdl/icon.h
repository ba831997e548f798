// Square icons made from a picture: the window's icon and the installed
// desktop icons come from the same art of the pack.
#pragma once
#include <string>

struct SDL_Surface;

namespace eng::sdl {

// The picture centred on a transparent square and scaled to size x size by
// averaging (good down to 48 px from a few hundred). Null with one log line
// when the file cannot be read. The caller frees the surface.
SDL_Surface* makeSquareIcon(const std::string& path, int size);
// The same icon written to file as PNG; false with "cannot read PATH" or
// "cannot write FILE: why".
bool writeSquareIcon(const std::string& path, int size, const std::string& file, std::string& error);

}  // namespace eng::sdl
