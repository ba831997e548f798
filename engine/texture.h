// Pictures loaded from the content, each loaded once and shared.
#pragma once
#include <functional>
#include <string>

#include "engine/ref.h"

struct SDL_Surface;

namespace eng {

class Texture : public RefCounted {
 public:
  ~Texture() override;
  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  // Decoded pixels, 32-bit RGBA.
  SDL_Surface* surface() const { return surface_; }
  // A drawing backend keeps its own copy (a GPU texture) here, freed with the texture.
  void* backendData = nullptr;
  std::function<void(void*)> freeBackendData;

 private:
  friend class TextureCache;
  Texture(std::string name, SDL_Surface* s);
  std::string name_;
  SDL_Surface* surface_ = nullptr;
  int width_ = 0, height_ = 0;
};

class TextureCache {
 public:
  // The picture, or nullptr for a missing or unreadable file (logged once per name).
  static Ref<Texture> get(const std::string& name);
  static void clear();
  static size_t size();
};

}  // namespace eng
