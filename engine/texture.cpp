/*
 * Decodes content pictures into SDL surfaces and shares them by name. A lookup tries one
 * process-wide map first; on a miss the file is read, decoded, converted to one pixel format and
 * wrapped in a Texture, which from then on owns the surface and frees it.
 */
#include "engine/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unordered_map>

#include "engine/log.h"
#include "engine/resources.h"

namespace eng {
namespace {
std::unordered_map<std::string, Ref<Texture>>& cache() {
  static auto* c = new std::unordered_map<std::string, Ref<Texture>>();
  return *c;
}
}  // namespace

Texture::Texture(std::string name, SDL_Surface* s) : name_(std::move(name)), surface_(s) {
  if (s) {
    width_ = s->w;
    height_ = s->h;
  }
}

Texture::~Texture() {
  if (backendData && freeBackendData) freeBackendData(backendData);
  if (surface_) SDL_FreeSurface(surface_);
}

Ref<Texture> TextureCache::get(const std::string& name) {
  if (name.empty()) return nullptr;
  auto& c = cache();
  if (auto it = c.find(name); it != c.end()) return it->second;
  Ref<Texture> tex;
  if (auto bytes = resources::readFile(name)) {
    // SDL reads straight from these bytes, so they must outlive the decoding. The 1 passed to
    // IMG_Load_RW makes it close the stream, even when decoding fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* raw = rw ? IMG_Load_RW(rw, 1) : nullptr;
    SDL_Surface* rgba = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    if (raw) SDL_FreeSurface(raw);
    if (rgba) {
      tex = Ref<Texture>(new Texture(name, rgba));
    } else {
      log("picture unreadable: %s (%s)", name.c_str(), IMG_GetError());
    }
  }
  c[name] = tex;  // a miss is remembered too, so it is logged only once
  return tex;
}

void TextureCache::clear() { cache().clear(); }
size_t TextureCache::size() { return cache().size(); }

}  // namespace eng
