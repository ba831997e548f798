// Drawing without a display: a software renderer on an RGBA surface of the design size.
// Screenshots (`--screenshot FILE`, the script's `screenshot FILE`) and the
// golden-image tests draw the running scene here. Only the parts of SDL that
// need no video subsystem are used, so it works with no display at all.
#pragma once
#include <memory>
#include <string>

#include "engine/render/sdl/sdl_renderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace eng::sdl {

class Offscreen {
 public:
  Offscreen();
  ~Offscreen();
  Offscreen(const Offscreen&) = delete;
  Offscreen& operator=(const Offscreen&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  SdlRenderer& renderer() { return *renderer_; }
  // The design size, 32-bit, what the last frame drew.
  SDL_Surface* surface() const { return surface_; }
  // Draws the running scene (and the alert box over it) as the window would.
  void drawScene();
  // Writes the surface as an RGB PNG, as opaque as the screen is; false with a message.
  bool savePng(const std::string& file, std::string& error) const;

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
};

// Writes a surface as an 8-bit RGB PNG (RGBA when any pixel is not opaque), packed
// for speed rather than size; false with a message. A screen is written as RGB
// whatever its alpha: the screen is opaque, and the software renderer's blending
// leaves an alpha of 252 to 254 where see-through pictures were drawn.
bool writePng(SDL_Surface* surface, const std::string& file, std::string& error, bool screen = false);
// Draws the running scene offscreen and writes it as PNG.
bool screenshot(const std::string& file, std::string& error);
// Makes eng::Runner's screenshot hook (the option and the script command) use screenshot().
void installScreenshotHook();
// What every run needs of this backend, window or headless: the screenshot hook
// and the alert box's place in the touch input.
void setupBackend();

}  // namespace eng::sdl
