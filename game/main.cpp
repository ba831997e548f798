// silkhand: the game in a window, or headless on virtual time (docs/runner.md).
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/runner.h"
#include "engine/safe_file.h"
#include "engine/session_recorder.h"
#include "engine/settings_store.h"
#include "engine/render/texture.h"
#include "engine/window/sdl/window.h"
#include "engine/window/sdl/message_box.h"
#include "game/app/AppDelegate.h"
#include "game/app/ContentPack.h"
#include "game/app/startup.h"

#ifndef SILKHAND_VERSION
#define SILKHAND_VERSION "unknown"
#endif

namespace {

// The lines a script sets the run up with; the command line wins over them.
bool applyPreamble(eng::RunOptions& opts, eng::ScriptPreamble& pre) {
  if (opts.script.empty()) return true;
  std::string text, error;
  if (!eng::readScriptFile(opts.script, text, error)) {
    std::fprintf(stderr, "silkhand: %s\n", eng::files::shortened(error, eng::kMaxMessageBytes).c_str());
    return false;
  }
  if (!eng::readScriptPreamble(text, pre, error)) {
    std::fprintf(stderr, "silkhand: %s:%s\n", opts.script.c_str(),
                 eng::files::shortened(error, eng::kMaxMessageBytes).c_str());
    return false;
  }
  if (pre.hasSeed && !opts.seedGiven) opts.seed = pre.seed;
  if (opts.deviceLanguage.empty()) opts.deviceLanguage = pre.deviceLanguage;
  if (opts.start.empty()) opts.start = pre.start;
  return true;
}

// A script that carries its settings store starts from exactly that store. It
// never overwrites a saved game: the store it runs on must be empty.
bool applyStore(const eng::RunOptions& opts, const eng::ScriptPreamble& pre) {
  if (!pre.hasStore) return true;
  auto& store = eng::SettingsStore::get();
  if (!store.all().empty()) {
    std::fprintf(stderr,
                 "silkhand: %s starts from a settings store of its own, but %s already holds a saved game;"
                 " give it an empty folder with --data-dir\n",
                 opts.script.c_str(), store.directory().c_str());
    return false;
  }
  const auto values = nlohmann::json::parse(pre.store);
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (it->is_string())
      store.setStringForKey(it.key(), it->get<std::string>());
    else
      store.setIntegerForKey(it.key(), it->get<int>());
  }
  store.flush();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  registerProgram();
  eng::RunOptions& opts = eng::runOptions();
  std::string error;
  if (!eng::parseOptions(argc, argv, opts, error)) {
    std::fprintf(stderr, "silkhand: %s\nTry 'silkhand --help' for more information.\n", error.c_str());
    return 2;
  }
  if (opts.help) {
    std::fputs(eng::usageText(), stdout);
    return 0;
  }
  if (opts.version) {
    std::printf("silkhand %s\n", SILKHAND_VERSION);
    return 0;
  }
  if (opts.headless && !opts.record.empty()) {
    std::fprintf(stderr, "silkhand: --record writes down a window session; a headless run is a script already\n");
    return 2;
  }
  eng::ScriptPreamble preamble;
  if (!applyPreamble(opts, preamble)) return 2;
  // One copy of the game at a time keeps a data folder: a second one would
  // save over the first one's purchases.
  if (!eng::SettingsStore::claimDirectory(eng::SettingsStore::defaultDirectory(), error)) {
    std::fprintf(stderr, "silkhand: %s\n", error.c_str());
    if (!opts.headless) eng::sdl::showErrorBox("Silkhand cannot start", error);
    return 1;
  }
  // Debug lines stay in the log for dumps; standard error hears them only when asked.
  eng::debuglog::setEcho(opts.verbose);
  if (!locateContentPack(opts)) return 1;
  eng::random::seed(startSeed(opts, clockNanoseconds()));
  if (opts.textureBudgetMiB >= 0) eng::TextureCache::setBudget(size_t(opts.textureBudgetMiB) << 20);

  // A window run without a display says so before the sound device is tried.
  if (!opts.headless && !eng::sdl::startVideo()) return 1;
  AppDelegate app;
  setupServices(opts, app.record());
  if (!applyStore(opts, preamble)) return 2;
  eng::SessionRecorder recorder;
  if (!opts.record.empty()) {
    // Written before the game starts, so the script holds the store as it was.
    eng::SessionRecorder::Start start{opts.start, eng::random::currentSeed(), eng::platform::deviceLanguage(),
                                      eng::SettingsStore::get().all().dump()};
    if (!recorder.open(opts.record, start, error)) {
      std::fprintf(stderr, "silkhand: --record: %s\n", error.c_str());
      return 1;
    }
  }
  app.applicationDidFinishLaunching();
  if (!opts.start.empty() && !eng::Runner::get().startScene(opts.start, error)) {
    std::fprintf(stderr, "silkhand: --start %s: %s\n", opts.start.c_str(), error.c_str());
    return 2;
  }
  int status = opts.headless ? eng::Runner::get().runHeadless(opts)
                             : runWindowed(opts, app.record(), recorder.isOpen() ? &recorder : nullptr);
  recorder.close();
  // A window run's end state, to hold against the replay of its recording.
  if (!opts.headless && status == 0 && !opts.dump.empty() && !eng::Runner::get().writeDump(opts.dump, error)) {
    std::fprintf(stderr, "silkhand: %s\n", error.c_str());
    status = 1;
  }
  eng::Director::get().reset();
  return status;
}
