#include "engine/render/sdl/picture_sdl.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/log.h"
#include "engine/render/picture.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

// The file's pixels as 32-bit RGBA, or null (logged).
SDL_Surface* decode(const std::string& name, const std::string& bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // PNG, JPEG, BMP and WebP (the browser's pictures) only: the other readers of
  // SDL_image trust the sizes in a file's header and ask for gigabytes on a
  // damaged one. WebP's reader does too, so its size is checked here first.
  if (rw && !IMG_isPNG(rw) && !IMG_isJPG(rw) && !IMG_isBMP(rw) && !IMG_isWEBP(rw)) {
    log("picture unreadable: %s (not PNG, JPEG, BMP or WebP)", name.c_str());
    SDL_RWclose(rw);
    return nullptr;
  }
  int w = 0, h = 0;
  if (rw && IMG_isWEBP(rw) && (!readPictureSize(bytes, w, h) || (long long)w * h > picture::kMaxPixels)) {
    log("picture refused, %d x %d: %s", w, h, name.c_str());
    SDL_RWclose(rw);
    return nullptr;
  }
  SDL_Surface* raw = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (raw && (raw->w <= 0 || raw->h <= 0 || (long long)raw->w * raw->h > picture::kMaxPixels)) {
    log("picture refused, %d x %d: %s", raw->w, raw->h, name.c_str());
    SDL_FreeSurface(raw);
    return nullptr;
  }
  SDL_Surface* rgba = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
  if (raw) SDL_FreeSurface(raw);
  if (!rgba) log("picture unreadable: %s (%s)", name.c_str(), IMG_GetError());
  return rgba;
}

}  // namespace

namespace picture {

DecodedPicture* decode(const std::string& name, const std::string& bytes) {
  SDL_Surface* rgba = eng::decode(name, bytes);
  return rgba ? new DecodedPicture{rgba} : nullptr;
}

void release(DecodedPicture* picture) {
  if (!picture) return;
  SDL_FreeSurface(picture->surface);
  delete picture;
}

int width(const DecodedPicture* picture) { return picture ? picture->surface->w : 0; }
int height(const DecodedPicture* picture) { return picture ? picture->surface->h : 0; }

bool isOpaque(const DecodedPicture* picture) {
  const SDL_Surface* rgba = picture->surface;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch));
    for (int x = 0; x < rgba->w; ++x)
      if ((row[x] & rgba->format->Amask) != rgba->format->Amask) return false;
  }
  return true;
}

std::vector<PicturePart> parts(const DecodedPicture* picture) {
  const SDL_Surface* rgba = picture->surface;
  return findPictureParts(static_cast<const uint32_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch / 4,
                          rgba->format->Amask);
}

}  // namespace picture
}  // namespace eng
