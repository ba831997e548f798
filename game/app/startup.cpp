#include "game/app/startup.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <climits>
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
#include "game/data/GameData.h"
#include "game/data/GameDump.h"
#include "game/data/Language.h"
#include "game/menus/MenuStart.h"
#include "game/play/AutoPlayer.h"
#include "game/play/PlayStart.h"
#include "game/platform/DesktopHost.h"
#include "game/platform/ScriptedHost.h"
#include "game/ui/Screen.h"

bool sandboxStore(const eng::RunOptions& opts) {
  return opts.extra.count("--sandbox-store") > 0;
}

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
  eng::ExtraOption autoplay;
  autoplay.name = "--autoplay";
  autoplay.usage = "  --autoplay             headless: a bot plays on from the current screen, a line per stage\n";
  autoplay.after = "--version";
  eng::addOption(std::move(autoplay));
  eng::ExtraOption host;
  host.name = "--host";
  host.usage = "  --host NAME VALUE      the scripted host answers VALUE (or 'missing') to NAME from the start\n";
  host.after = "--version";
  host.values = 2;
  host.needs = "a name and a value";
  host.repeats = true;
  host.check = [](const std::vector<std::string>& v, std::string& error) {
    long n = 0;
    if (v[1] == "missing" || (eng::parseInt(v[1], n) && n >= INT_MIN && n <= INT_MAX)) return true;
    error = "option --host " + v[0] + " needs a whole number or 'missing', not '" + v[1] + "'";
    return false;
  };
  eng::addOption(std::move(host));
}

uint64_t startSeed(const eng::RunOptions& opts, uint64_t clockNanoseconds) {
  if (opts.headless || opts.seedGiven || !opts.script.empty()) return opts.seed;
  // The clock's bits mixed (splitmix64), so that launches a moment apart differ in every bit;
  // never 0, which reads as "no seed" to a person.
  uint64_t z = clockNanoseconds + 0x9e3779b97f4a7c15ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  // Kept to 32 bits: the seed is written in recordings and typed back with --seed.
  const uint64_t seed = z & 0xffffffffull;
  return seed ? seed : 1;
}

uint64_t clockNanoseconds() {
  return uint64_t(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count());
}

void setupServices(const eng::RunOptions& opts, GameData& data) {
  registerProgram();  // the entries that read no command line (browser, phone) have not yet
  // A headless run must give the same result on every machine: recorded audio,
  // the virtual clock, no desktop locale, and the scripted host.
  if (opts.headless) {
    eng::setAudio(std::make_unique<eng::NullAudio>());
    eng::platform::useVirtualClock();
    eng::platform::setDesktopLanguage("");
    auto scripted = std::make_unique<ScriptedHost>(sandboxStore(opts));
    // --host answers hold from before the first frame, so the title's first questions can be answered.
    if (auto given = opts.extra.find("--host"); given != opts.extra.end()) {
      const auto& words = given->second;  // name, value, name, value...
      for (size_t k = 0; k + 1 < words.size(); k += 2) {
        if (words[k + 1] == "missing")
          scripted->setMissing(words[k]);
        else
          scripted->setAnswer(words[k], std::stoi(words[k + 1]));
      }
    }
    setHost(std::move(scripted));
  } else {
    eng::setAudio(std::make_unique<eng::SdlAudio>());
    eng::platform::useSystemClock();
    eng::platform::readDesktopLocale();
    setHost(std::make_unique<DesktopHost>(sandboxStore(opts)));
  }
  // The hosts' purchases come back through the game's native entry.
  creditPaymentsTo(&data);
  setPurchaseListener(nativePaySuccess);
  // Dump sections come in the order they are added (docs/runner.md).
  eng::SettingsStore::registerWithRunner();
  eng::addAudioDumpSections();
  addHostScriptCommands();
  eng::platform::addPlatformScriptCommands();
  gamedump::registerWithRunner(data);
  eng::registerInputCommands();
  eng::registerKeyCommands();
  eng::sdl::setupBackend();
  registerPlayScene(data);
  if (opts.extra.count("--autoplay")) autoplay::registerWithRunner(data);
  registerMenus(data);
}

namespace {
const lang::Texts kTurnPhoneNote = {"將手機轉為直向，畫面會更大",
                                    "将手机转为竖向，画面会更大",
                                    "Turn your phone upright for a bigger game",
                                    "スマホを縦にすると画面が大きくなります",
                                    "휴대폰을 세로로 돌리면 화면이 더 커집니다",
                                    "Dreh das Handy hochkant für ein größeres Spiel"};
}  // namespace

std::string turnPhoneNote(const GameData& data) {
  return lang::textFor(kTurnPhoneNote, data.language());
}

namespace {
volatile std::sig_atomic_t g_dumpAsked = 0;
void askForDump(int) {
  g_dumpAsked = 1;
}
}  // namespace

int runWindowed(const eng::RunOptions& opts, [[maybe_unused]] const GameData& data, eng::SessionRecorder* recorder) {
  // SIGUSR1 writes the dump (--dump FILE) between two frames, and what the window
  // shows (--screenshot FILE) with the next frame: what drives the window from
  // outside can see the game's state without waiting blindly.
  if (!opts.dump.empty() || !opts.screenshot.empty()) std::signal(SIGUSR1, askForDump);
  {
    eng::sdl::Window window;
    // Beside the settings store, in a file of its own.
    window.placementFile = eng::SettingsStore::defaultDirectory() + "/window.json";
    window.iconFile = eng::resources::fullPath(kIconPicture).value_or("");
    window.recorder = recorder;
    window.surroundPicture = kSurroundPicture;
#ifdef __ANDROID__
    window.turnNote = [&data] { return turnPhoneNote(data); };  // a phone held sideways
    window.holdMinimumSize = false;                             // the window is the screen
#endif
    if (!eng::sdl::openWindow(window)) return 1;
    // The desktop's frame loop: one step per turn, then the window's rest until
    // the next step is due (a vsynced present has already waited out most of it).
    while (window.step()) {
      if (g_dumpAsked) {
        g_dumpAsked = 0;
        std::string error;
        if (!opts.dump.empty() && !eng::Runner::get().writeDump(opts.dump, error))
          std::fprintf(stderr, "silkhand: %s\n", error.c_str());
        if (!opts.screenshot.empty()) window.screenshotNext(opts.screenshot);
      }
      window.rest();
    }
    window.savePlacement();
  }  // the window goes before the video it lives in
  eng::sdl::closeWindow();
  return 0;
}
