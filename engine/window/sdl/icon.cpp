/*
 * Shrinks or enlarges a picture to a square icon in memory, pixel by pixel on the CPU, and can
 * save the result as PNG. The source is first brought to one pixel format, then each output pixel
 * is computed from its own block of source pixels.
 */
#include "engine/window/sdl/icon.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <vector>

#include "engine/log.h"

namespace eng::sdl {

SDL_Surface* makeSquareIcon(const std::string& path, int size) {
  if (size <= 0) return nullptr;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    log("icon: cannot read %s: %s", path.c_str(), IMG_GetError());
    return nullptr;
  }
  // RGBA32 means the bytes r, g, b, a in memory order on any machine, which the p[0] to p[3] reads
  // below rely on.
  SDL_Surface* src = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!src) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) {
    SDL_FreeSurface(src);
    return nullptr;
  }
  // Each output pixel averages the source area it covers, in premultiplied
  // colour so that the transparent margin does not darken the edges.
  const int side = std::max(src->w, src->h);
  // Source pixels per icon pixel. A 300 x 200 picture at size 100 gives scale 3 and oy 50, so row
  // 20 covers source rows 10 to 12.
  const double scale = double(side) / size;
  const int ox = (side - src->w) / 2, oy = (side - src->h) / 2;
  auto at = [&](int x, int y) -> const uint8_t* {
    return static_cast<const uint8_t*>(src->pixels) + y * src->pitch + x * 4;
  };
  for (int y = 0; y < size; ++y) {
    uint8_t* row = static_cast<uint8_t*>(out->pixels) + y * out->pitch;
    // At least one source row, even when enlarging: with scale 0.5, row 0 would otherwise run from
    // 0 to 0.
    const int y0 = int(y * scale) - oy, y1 = std::max(y0 + 1, int((y + 1) * scale) - oy);
    for (int x = 0; x < size; ++x) {
      const int x0 = int(x * scale) - ox, x1 = std::max(x0 + 1, int((x + 1) * scale) - ox);
      double r = 0, g = 0, b = 0, a = 0;
      int n = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx, ++n) {
          // A sample outside the picture adds nothing, but the loop still counts it in n, so it
          // lowers the alpha.
          if (sx < 0 || sy < 0 || sx >= src->w || sy >= src->h) continue;
          const uint8_t* p = at(sx, sy);
          const double pa = p[3] / 255.0;
          r += p[0] * pa;
          g += p[1] * pa;
          b += p[2] * pa;
          a += pa;
        }
      uint8_t* d = row + x * 4;
      if (a <= 0 || n == 0) {
        d[0] = d[1] = d[2] = d[3] = 0;
        continue;
      }
      // Dividing by the summed alpha undoes the premultiplying. One opaque red pixel among four
      // keeps red at 255, while alpha becomes 64.
      d[0] = uint8_t(std::clamp(r / a + 0.5, 0.0, 255.0));
      d[1] = uint8_t(std::clamp(g / a + 0.5, 0.0, 255.0));
      d[2] = uint8_t(std::clamp(b / a + 0.5, 0.0, 255.0));
      d[3] = uint8_t(std::clamp(a / n * 255.0 + 0.5, 0.0, 255.0));
    }
  }
  SDL_FreeSurface(src);
  return out;
}

bool writeSquareIcon(const std::string& path, int size, const std::string& file, std::string& error) {
  SDL_Surface* icon = makeSquareIcon(path, size);
  if (!icon) {
    error = "cannot read " + path;
    return false;
  }
  const bool ok = IMG_SavePNG(icon, file.c_str()) == 0;
  SDL_FreeSurface(icon);
  if (!ok) error = "cannot write " + file + ": " + IMG_GetError();
  return ok;
}

}  // namespace eng::sdl
