// The game's entry on Android: SDL's activity loads libsilkhand.so (JNI_OnLoad
// keeps the VM and registers the natives) and calls SDL_main on its own thread,
// which is the game's main thread from then on. The command line comes from
// AppActivity.getArguments(): the unpacked content pack, the data folder and
// the device language. The host is the activity, through the JNI host; the
// frame loop is the desktop's (runWindowed), one window step per frame.
// Built only by the Android project (android/app/src/main/cpp).
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/main_queue.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/runner.h"
#include "game/app/AppDelegate.h"
#include "game/app/startup.h"
#include "game/app/jni/jni_entry.h"
#include "game/platform/jni/JniHost.h"

int main(int argc, char* argv[]) {
  registerProgram();
  eng::RunOptions& opts = eng::runOptions();
  std::string error;
  if (!eng::parseOptions(argc, argv, opts, error) || opts.headless) {
    SDL_Log("silkhand: %s", error.empty() ? "a headless run has no place on a phone" : error.c_str());
    return 2;
  }
  if (!opts.content.empty()) eng::resources::setRoot(opts.content);
  eng::random::seed(startSeed(opts, clockNanoseconds()));
  eng::debuglog::setEcho(true);

  AppDelegate app;
  setupServices(opts, app.record());
  setHost(std::make_unique<JniHost>(jnientry::vm(), jnientry::activityClass()));
  eng::mainqueue::claimMainThread();
  app.applicationDidFinishLaunching();
  int status = runWindowed(opts, app.record());
  eng::Director::get().reset();
  return status;
}
