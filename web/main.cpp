// The browser's entry: the same game as the desktop's, in a page. The browser
// owns the frame loop (emscripten_set_main_loop calls the window's step() once
// per animation frame); the content comes into /content in parts (web/parts.js),
// the first before main() and the rest while the game runs; the settings
// store lives at /silkhand on IndexedDB and is written back after every flush.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/content_parts.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/runner.h"
#include "engine/window/sdl/window.h"
#include "engine/settings_store.h"
#include "game/app/AppDelegate.h"
#include "game/app/startup.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/menus/StartScene.h"

namespace {

constexpr const char* kContentDir = "/content";
constexpr const char* kDataDir = "/silkhand";

eng::sdl::Window* g_window = nullptr;
bool g_drawn = false;
bool g_ready = false;
bool g_storeFailureLogged = false;

void logStoreFailure(const std::string& why) {
  if (g_storeFailureLogged) return;
  g_storeFailureLogged = true;
  eng::log("settings: the browser does not keep this page's saves (%s); the game goes on, but progress lasts only "
           "until the page is closed",
           why.c_str());
}

// After a flush has put the new file in place, the page copies it to IndexedDB.
void onFlushStep(eng::SettingsStore::FlushStep step) {
  if (step == eng::SettingsStore::FlushStep::Renamed) EM_ASM(silkhandStore.sync());
}

EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  // A hidden tab gets no animation frames, so the window's own event for it
  // would wait until the tab is back: go to the background now.
  if (!g_window || !g_window->sdlWindow()) return EM_FALSE;
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.windowID = SDL_GetWindowID(g_window->sdlWindow());
  ev.window.event = e->hidden ? SDL_WINDOWEVENT_HIDDEN : SDL_WINDOWEVENT_SHOWN;
  g_window->handle(ev);
  return EM_FALSE;
}

void frame() {
  if (!g_window->step()) {
    emscripten_cancel_main_loop();
    return;
  }
  if (eng::Director::get().frameCount() == 0) return;
  // The game draws the logo the page showed until now.
  if (!g_drawn) {
    g_drawn = true;
    EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame());
  }
  // The page's `ready` promise: the title itself is on screen, its logo gone (or
  // the game already past it); the rest of the content follows.
  StartScene* title = StartScene::getInstance();
  if (!g_ready && (!title || title->titleInView())) {
    g_ready = true;
    EM_ASM(silkhandLoad.fetchTheRest(); if (Module.onTitleDrawn) Module.onTitleDrawn());
  }
}

}  // namespace

extern "C" {

// Called by the page once the saves have been read from IndexedDB (storeError
// is empty) or could not be (the reason).
EMSCRIPTEN_KEEPALIVE void silkhand_start(const char* storeError) {
  eng::RunOptions& opts = eng::runOptions();
  eng::resources::setRoot(kContentDir);
  eng::random::seed(startSeed(opts, clockNanoseconds()));
  eng::debuglog::setEcho(true);
  if (storeError && *storeError) logStoreFailure(storeError);
  eng::SettingsStore::setFlushHook(onFlushStep);

  setupServices(opts);
  eng::parts::setSource({[](const std::string& part) {
                           return EM_ASM_DOUBLE(return silkhandLoad.progress(UTF8ToString($0)), part.c_str());
                         },
                         [](const std::string& part) { EM_ASM(silkhandLoad.request(UTF8ToString($0)), part.c_str()); }});
  // The stored language may be another than the device's, whose parts came first.
  lang::determineLanguage();
  EM_ASM(silkhandLoad.forLanguage(UTF8ToString($0), function() { Module._silkhand_open(); }),
         GameData::getInstance()->language.c_str());
}

// The game itself, once the parts of its language are in.
EMSCRIPTEN_KEEPALIVE void silkhand_open() {
  // The page has shown the logo while the content came in: it stays only for the rest of its time.
  StartScene::setLogoShownBefore(float(EM_ASM_DOUBLE(return window.silkhandLogoSeconds ? silkhandLogoSeconds() : 0)));
  static AppDelegate app;
  app.applicationDidFinishLaunching();

  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    eng::log("no video in this browser: %s", SDL_GetError());
    return;
  }
  static eng::sdl::Window window;
  window.surroundPicture = kSurroundPicture;
  window.holdMinimumSize = false;    // the canvas is the page's whole window
  window.pauseWithoutFocus = false;  // a hidden tab waits; a page behind another window goes on
  // On a phone or a tablet held sideways, a note beside the game says to turn it.
  if (EM_ASM_INT(return (navigator.maxTouchPoints > 0 || 'ontouchstart' in window) ? 1 : 0)) window.turnNote = turnPhoneNote;
  const eng::Size design = eng::Director::get().designSize();
  if (!window.open(int(design.width), int(design.height))) return;
  g_window = &window;
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibilityChange);
  emscripten_set_main_loop(frame, 0, 0);
}

// A part of the content has been written into /content.
EMSCRIPTEN_KEEPALIVE void silkhand_part_arrived() { eng::parts::arrived(); }

// The page could not write the saves to IndexedDB.
EMSCRIPTEN_KEEPALIVE void silkhand_store_failed(const char* why) { logStoreFailure(why ? why : "unknown"); }

// window.silkhand.dump(): the same JSON as the headless runner's dump.
EMSCRIPTEN_KEEPALIVE const char* silkhand_dump() {
  static std::string text;
  text = eng::Runner::get().dump().dump(1);
  return text.c_str();
}

}  // extern "C"

int main() {
  eng::runOptions().dataDir = kDataDir;
  // Saves first, then the game: the page calls silkhand_start when they are in.
  EM_ASM(silkhandStore.load(UTF8ToString($0)), kDataDir);
  return 0;
}
