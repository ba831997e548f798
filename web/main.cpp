// The browser's entry: the same game as the desktop's, in a page. The browser
// owns the frame loop (emscripten_set_main_loop calls the window's step() once
// per animation frame); the content comes into /content in parts (web/parts.js),
// the first before main() and the rest while the game runs; the settings
// store's folder /silkhand is copied in from IndexedDB before the game starts
// and back after every flush (web/store.js).
#include <emscripten.h>
#include <emscripten/html5.h>
#include <nlohmann/json.hpp>

#include <cerrno>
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
#include "game/play/GameScene.h"
#include "game/ui/Navigation.h"
#include "game/ui/NotKeptNotice.h"
#include "game/ui/OpenElsewhereNotice.h"

namespace {

constexpr const char* kContentDir = "/content";
constexpr const char* kDataDir = "/silkhand";

eng::sdl::Window* g_window = nullptr;
// The page calls the game's entries as plain functions, one after the other:
// the application (and the record it owns) lives beside them for the page's life.
AppDelegate g_app;
bool g_drawn = false;
bool g_ready = false;
bool g_storeFailureLogged = false;
// False while the saves could not be read from IndexedDB: the store then reads
// nothing and writes nothing, so the record there is never replaced.
bool g_storeReadable = true;
int storeReadHook() {
  return g_storeReadable ? 0 : EAGAIN;
}

// The notices, shown over whatever screen is on once the title has been seen,
// and carried over to each new screen until the player closes them (the one
// of the other tab until the player plays here).
struct Notice {
  eng::Ref<MsgLayer> box;
  eng::Ref<eng::Scene> scene;  // where it is; kept so that its parent stays valid
  bool wanted = false;
};
Notice g_notKept, g_elsewhere;
constexpr int kNoticeZ = 1000;

// overStages: shown over a stage in play too, not only waiting for the next
// screen; withGo: the box has a go button.
void keepShowing(Notice& n, bool overStages, bool withGo, eng::Ref<MsgLayer> (*make)()) {
  eng::Scene* scene = eng::Director::get().getRunningScene();
  if (n.box && !n.box->getParent()) {
    n = {};  // closed by the player
    return;
  }
  if (!n.wanted) {
    if (n.box) n.box->close();
    n = {};
    return;
  }
  if (!scene || (n.box && n.scene.get() == scene)) return;
  // Never in the middle of a stage: the notice waits for the next screen.
  if (!n.box && !overStages && !scene->getChildren().empty() && dynamic_cast<GameScene*>(scene->getChildren()[0].get()))
    return;
  // Its pictures may still be coming in: it waits for them.
  if (!MsgLayer::picturesIn(g_app.record().language(), withGo)) return;
  if (n.box) n.box->close();
  n.box = make();
  n.scene = scene;
  if (!n.box) {
    n = {};
    return;
  }
  n.box->setVisible(true);
  scene->addChild(n.box, kNoticeZ);
}

void showNotices() {
  keepShowing(g_notKept, false, false, [] { return eng::Ref<MsgLayer>(ui::NotKeptNotice::create(g_app.record())); });
  keepShowing(g_elsewhere, true, true, [] {
    return eng::Ref<MsgLayer>(ui::OpenElsewhereNotice::create(g_app.record(), [](eng::Node* go) {
      go->setVisible(false);
      EM_ASM(silkhandStore.takeOver());
    }));
  });
}

void logStoreFailure(const std::string& why) {
  if (g_storeFailureLogged) return;
  g_storeFailureLogged = true;
  eng::log(
      "settings: the browser does not keep this page's saves (%s); the game goes on, but progress lasts only "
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
  if (g_window) g_window->setHidden(e->hidden);
  return EM_FALSE;
}

// The title scene on the screen, or null.
StartScene* titleOnScreen() {
  eng::Scene* scene = eng::Director::get().getRunningScene();
  if (!scene) return nullptr;
  for (const auto& c : scene->getChildren())
    if (auto* title = dynamic_cast<StartScene*>(c.get())) return title;
  return nullptr;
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
  StartScene* title = titleOnScreen();
  if (!g_ready && (!title || title->titleInView())) {
    g_ready = true;
    EM_ASM(silkhandLoad.fetchTheRest(); if (Module.onTitleDrawn) Module.onTitleDrawn());
  }
  if (g_ready) showNotices();
}

}  // namespace

extern "C" {

// Called by the page once the saves have been read from IndexedDB (readable),
// or could not be after a few tries (the page goes on trying).
EMSCRIPTEN_KEEPALIVE void silkhand_start(int readable) {
  eng::RunOptions& opts = eng::runOptions();
  eng::resources::setRoot(kContentDir);
  eng::random::seed(startSeed(opts, clockNanoseconds()));
  eng::debuglog::setEcho(true);
  g_storeReadable = readable != 0;
  eng::SettingsStore::setReadHook(storeReadHook);
  eng::SettingsStore::setFlushHook(onFlushStep);

  setupServices(opts, g_app.record());
  eng::parts::setSource(
      {[](const std::string& part) {
         return EM_ASM_DOUBLE(return silkhandLoad.progress(UTF8ToString($0)), part.c_str());
       },
       [](const std::string& part) { EM_ASM(silkhandLoad.request(UTF8ToString($0)), part.c_str()); }});
  // The stored language may be another than the device's, whose parts came first.
  lang::determineLanguage(g_app.record());
  EM_ASM(silkhandLoad.forLanguage(
             UTF8ToString($0), function() { Module._silkhand_open(); }),
         g_app.record().language().c_str());
}

// The game itself, once the parts of its language are in.
EMSCRIPTEN_KEEPALIVE void silkhand_open() {
  // The page has shown the logo while the content came in: it stays only for the rest of its time.
  g_app.record().setLogoSecondsShownBefore(
      float(EM_ASM_DOUBLE(return window.silkhandLogoSeconds ? silkhandLogoSeconds() : 0)));
  g_app.applicationDidFinishLaunching();

  if (!eng::sdl::startPageVideo()) return;
  static eng::sdl::Window window;
  window.surroundPicture = kSurroundPicture;
  window.holdMinimumSize = false;    // the canvas is the page's whole window
  window.pauseWithoutFocus = false;  // a hidden tab waits; a page behind another window goes on
  // On a phone or a tablet held sideways, a note beside the game says to turn it.
  if (EM_ASM_INT(return (navigator.maxTouchPoints > 0 || 'ontouchstart' in window) ? 1 : 0))
    window.turnNote = [] { return turnPhoneNote(g_app.record()); };
  const eng::Size design = eng::Director::get().designSize();
  if (!window.open(int(design.width), int(design.height))) return;
  g_window = &window;
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibilityChange);
  emscripten_set_main_loop(frame, 0, 0);
}

// A part of the content has been written into /content.
EMSCRIPTEN_KEEPALIVE void silkhand_part_arrived() {
  eng::parts::arrived();
}

// The page cannot keep the saves in this browser (no IndexedDB, or it refuses them).
EMSCRIPTEN_KEEPALIVE void silkhand_store_failed(const char* why) {
  logStoreFailure(why ? why : "unknown");
}

// A read that failed at the start has succeeded: the record replaces the
// defaults played with meanwhile, and is written again from now on.
EMSCRIPTEN_KEEPALIVE void silkhand_store_arrived() {
  g_storeReadable = true;
  eng::SettingsStore& store = eng::SettingsStore::get();
  if (store.waitingForFile()) store.flush();
}

// 1: progress will not be kept (shown once); 2: the game is open in another tab
// (shown until the player plays here).
EMSCRIPTEN_KEEPALIVE void silkhand_notice(int kind) {
  if (kind == 1) g_notKept.wanted = true;
  if (kind == 2) g_elsewhere.wanted = true;
}

// This tab plays now: the saves the other tab left are read again and the game
// starts over from the title.
EMSCRIPTEN_KEEPALIVE void silkhand_store_reopen(int readable) {
  g_storeReadable = readable != 0;
  g_elsewhere.wanted = false;
  eng::SettingsStore::open(kDataDir);
  nav::go(nav::Screen::Title);
}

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
