#include "game/app/startup.h"

#include <SDL.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/director.h"
#include "engine/input/input_commands.h"
#include "engine/input/keys.h"
#include "engine/audio/null/audio_null.h"
#include "engine/platform.h"
#include "engine/program.h"
#include "engine/resources.h"
#include "engine/settings_store.h"
#include "engine/audio/sdl/audio_sdl.h"
#include "engine/render/sdl/offscreen.h"
#include "engine/window/sdl/window.h"
#include "game/app/host_natives.h"
#include "game/data/GameDump.h"
#include "game/menus/MenuStart.h"
#include "game/play/AutoPlayer.h"
#include "game/play/PlayStart.h"
#include "game/platform/DesktopHost.h"
#include "game/platform/ScriptedHost.h"
#include "game/ui/Screen.h"

bool sandboxStore(const eng::RunOptions& opts) { return opts.extra.count("--sandbox-store") > 0; }

void registerProgram() {
  static bool done = false;
  if (done) return;
  done = true;
  eng::program::Identity id;
  id.name = "silkhand";
  id.title = "Silkhand";
  id.dataFolder = "silkhand";
  id.contentVariable = "SILKHAND_CONTENT";
  id.scenes = "title, zones, stages:Z or stage:N";
  id.firstScene = "title";
  id.manualPage = "silkhand(6)";
  eng::program::setIdentity(std::move(id));
  eng::Director::get().setDesignSize({ui::kW, ui::kH});
  eng::ExtraOption sandbox;
  sandbox.name = "--sandbox-store";
  sandbox.usage = "  --sandbox-store        purchases complete at once (desktop host)\n";
  sandbox.after = "--screenshot";
  eng::addOption(std::move(sandbox));
}

void setupServices(const eng::RunOptions& opts) {
  registerProgram();  // the entries that read no command line (browser, phone) have not yet
  // A headless run must give the same result on every machine: recorded audio,
  // the virtual clock, no desktop locale, and the scripted host.
  if (opts.headless) {
    eng::setAudio(std::make_unique<eng::NullAudio>());
    eng::platform::useVirtualClock();
    eng::platform::setDesktopLanguage("");
    auto scripted = std::make_unique<ScriptedHost>(sandboxStore(opts));
    // --host answers hold from before the first frame, so the title's first questions can be answered.
    for (const auto& [name, value] : opts.hostAnswers) {
      if (value == "missing") scripted->setMissing(name);
      else scripted->setAnswer(name, std::stoi(value));
    }
    setHost(std::move(scripted));
  } else {
    eng::setAudio(std::make_unique<eng::SdlAudio>());
    eng::platform::useSystemClock();
    eng::platform::readDesktopLocale();
    setHost(std::make_unique<DesktopHost>(sandboxStore(opts)));
  }
  // The hosts' purchases come back through the game's native entry.
  setPurchaseListener(nativePaySuccess);
  // Dump sections come in the order they are added (docs/runner.md).
  eng::SettingsStore::registerWithRunner();
  eng::addAudioDumpSections();
  addHostScriptCommands();
  eng::platform::addPlatformScriptCommands();
  gamedump::registerWithRunner();
  eng::registerInputCommands();
  eng::registerKeyCommands();
  eng::sdl::setupBackend();
  registerPlayScene();
  autoplay::registerWithRunner();
  registerMenus();
}

namespace {
volatile std::sig_atomic_t g_dumpAsked = 0;
void askForDump(int) { g_dumpAsked = 1; }
}  // namespace

int runWindowed(const eng::RunOptions& opts, eng::SessionRecorder* recorder) {
  // SIGUSR1 writes the dump (--dump FILE) between two frames: what drives the
  // window from outside can see the game's state without waiting blindly.
  if (!opts.dump.empty()) std::signal(SIGUSR1, askForDump);
  {
    eng::sdl::Window window;
    // Beside the settings store, in a file of its own.
    window.placementFile = eng::SettingsStore::defaultDirectory() + "/window.json";
    window.iconFile = eng::resources::fullPath(kIconPicture).value_or("");
    window.recorder = recorder;
    if (!eng::sdl::openWindow(window)) return 1;
    // The desktop's frame loop: one step per turn, then rest until the next step
    // is due (a vsynced present has already waited out most of it). The rest is
    // rounded up, never spun out: waking a little late only carries the time over.
    while (window.step()) {
      if (g_dumpAsked) {
        g_dumpAsked = 0;
        std::string error;
        if (!eng::Runner::get().writeDump(opts.dump, error)) std::fprintf(stderr, "silkhand: %s\n", error.c_str());
      }
      const double idle = window.idleTime();
      if (!eng::Director::get().isAnimating()) SDL_WaitEventTimeout(nullptr, int(idle * 1000));
      else if (idle > 0) SDL_Delay(Uint32(std::ceil(idle * 1000)));
    }
    window.savePlacement();
  }  // the window goes before the video it lives in
  eng::sdl::closeWindow();
  return 0;
}
