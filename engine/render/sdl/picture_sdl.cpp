#include "engine/render/sdl/picture_sdl.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/log.h"
#include "engine/render/picture.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

// The file's pixels as 32-bit RGBA, or null (logged, and said in why).
SDL_Surface* decode(const std::string& name, const std::string& bytes, std::string& why) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // PNG, JPEG, BMP and WebP (the browser's pictures) only: the other readers of
  // SDL_image trust the sizes in a file's header and ask for gigabytes on a
  // damaged one. WebP's reader does too, so its size is checked here first.
  if (rw && !IMG_isPNG(rw) && !IMG_isJPG(rw) && !IMG_isBMP(rw) && !IMG_isWEBP(rw)) {
    log("picture unreadable: %s (not PNG, JPEG, BMP or WebP)", name.c_str());
    why = "not PNG, JPEG, BMP or WebP";
    SDL_RWclose(rw);
    return nullptr;
  }
  int w = 0, h = 0;
  if (rw && IMG_isWEBP(rw) && (!readPictureSize(bytes, w, h) || (long long)w * h > picture::kMaxPixels)) {
    log("picture refused, %d x %d: %s", w, h, name.c_str());
    why = std::to_string(w) + " x " + std::to_string(h) + " pixels, a size the game refuses";
    SDL_RWclose(rw);
    return nullptr;
  }
  SDL_Surface* raw = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (raw && (raw->w <= 0 || raw->h <= 0 || (long long)raw->w * raw->h > picture::kMaxPixels)) {
    log("picture refused, %d x %d: %s", raw->w, raw->h, name.c_str());
    why = std::to_string(raw->w) + " x " + std::to_string(raw->h) + " pixels, a size the game refuses";
    SDL_FreeSurface(raw);
    return nullptr;
  }
  SDL_Surface* rgba = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
  if (raw) SDL_FreeSurface(raw);
  if (!rgba) {
    why = IMG_GetError();
    log("picture unreadable: %s (%s)", name.c_str(), why.c_str());
  }
  return rgba;
}

}  // namespace

namespace picture {

DecodedPicture* decode(const std::string& name, const std::string& bytes, std::string* why) {
  std::string said;
  SDL_Surface* rgba = eng::decode(name, bytes, said);
  if (why) *why = said;
  return rgba ? new DecodedPicture{rgba} : nullptr;
}

void release(DecodedPicture* picture) {
  if (!picture) return;
  SDL_FreeSurface(picture->surface);
  delete picture;
}

int width(const DecodedPicture* picture) {
  return picture ? picture->surface->w : 0;
}
int height(const DecodedPicture* picture) {
  return picture ? picture->surface->h : 0;
}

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

const unsigned char* pixels(const DecodedPicture* picture, int& pitch) {
  // ABGR8888 is R, G, B, A in memory on the little-endian machines the game runs on.
  static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN);
  pitch = picture->surface->pitch;
  return static_cast<const unsigned char*>(picture->surface->pixels);
}

std::vector<PicturePart> parts(const DecodedPicture* picture) {
  const SDL_Surface* rgba = picture->surface;
  // SDL gives the pitch in bytes, but findPictureParts steps in 4-byte pixels.
  return findPictureParts(static_cast<const uint32_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch / 4,
                          rgba->format->Amask);
}

}  // namespace picture
}  // namespace eng
