#include "game/app/startup.h"

#include <cstdio>
#include <memory>

#include "engine/audio.h"
#include "engine/null/audio_null.h"
#include "engine/platform.h"
#include "engine/sdl/audio_sdl.h"
#include "game/platform/DesktopHost.h"
#include "game/platform/ScriptedHost.h"

void setupServices(const eng::RunOptions& opts) {
  // A headless run must give the same result on every machine: recorded audio,
  // the virtual clock, no desktop locale, and the scripted host.
  if (opts.headless) {
    eng::setAudio(std::make_unique<eng::NullAudio>());
    eng::platform::useVirtualClock();
    eng::platform::setDesktopLanguage("");
    setHost(std::make_unique<ScriptedHost>(opts.sandboxStore));
  } else {
    eng::setAudio(std::make_unique<eng::SdlAudio>());
    eng::platform::useSystemClock();
    eng::platform::readDesktopLocale();
    setHost(std::make_unique<DesktopHost>(opts.sandboxStore));
  }
  eng::addAudioDumpSections();
  addHostScriptCommands();
  eng::platform::addPlatformScriptCommands();
}

int runWindowed(const eng::RunOptions& opts) {
  (void)opts;
  std::fprintf(stderr, "silkhand: the window backend is not in this build yet; use --headless\n");
  return 1;
}
