/*
 * Draws the director's scene into a memory surface with SDL's software renderer and saves it as a
 * PNG, so no window is needed. setupBackend() hands screenshot() to the runner and adds the alert
 * box's state to its dumps.
 */
#include "engine/sdl/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/runner.h"
#include "engine/sdl/alert_overlay.h"

namespace eng::sdl {

Offscreen::Offscreen() {
  const int w = int(Director::kDesignWidth), h = int(Director::kDesignHeight);
  // ARGB8888 is the format SDL's software blitters are fastest on.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
  // Covers both failures: without a surface, sdl_ stays null as well. renderer_ is then left empty
  // and drawScene() does nothing.
  if (!sdl_) {
    log("offscreen drawing unavailable: %s", SDL_GetError());
    return;
  }
  renderer_ = std::make_unique<SdlRenderer>(sdl_);
  renderer_->setOverlay([](SdlRenderer& r) { AlertOverlay::get().draw(r); });
}

Offscreen::~Offscreen() {
  // Torn down in reverse order of creation: the wrapper uses the SDL renderer, which draws into
  // the surface.
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
}

void Offscreen::drawScene() {
  if (!renderer_) return;
  Director& d = Director::get();
  // The director's own renderer is put back afterwards, so a picture taken midway does not
  // redirect later frames.
  Renderer* previous = d.getRenderer();
  d.setRenderer(renderer_.get());
  d.drawScene();
  d.setRenderer(previous);
}

bool Offscreen::savePng(const std::string& file, std::string& error) const {
  if (!surface_) {
    error = "offscreen drawing unavailable";
    return false;
  }
  if (IMG_SavePNG(surface_, file.c_str()) != 0) {
    error = "cannot write " + file + ": " + IMG_GetError();
    return false;
  }
  return true;
}

bool screenshot(const std::string& file, std::string& error) {
  // One surface for the whole run: each picture's copy is made once.
  static Offscreen* off = new Offscreen();
  // The object is made once, so a failed setup is not retried and later calls report the same
  // error.
  if (!off->ok()) {
    error = "offscreen drawing unavailable";
    return false;
  }
  off->drawScene();
  return off->savePng(file, error);
}

void installScreenshotHook() { Runner::get().screenshot = screenshot; }

void setupBackend() {
  installScreenshotHook();
  AlertOverlay::get().installTouchListener();
  // Where the alert box's button is, so that a script can tap it.
  Runner::get().addDumpSection("alertBox", [] {
    nlohmann::ordered_json j;
    AlertOverlay& o = AlertOverlay::get();
    j["open"] = o.isOpen();
    if (o.isOpen()) {
      // Rounds to three decimals, so 12.34567 is dumped as 12.346.
      auto r3 = [](float v) { return std::round(double(v) * 1000.0) / 1000.0; };
      Rect b = o.buttonRect();
      j["button"] = {{"x", r3(b.minX())}, {"y", r3(b.minY())}, {"w", r3(b.size.width)}, {"h", r3(b.size.height)}};
    }
    return j;
  });
}

}  // namespace eng::sdl
