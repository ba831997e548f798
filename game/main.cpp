// silkhand: the game in a window, or headless on virtual time (docs/runner.md).
#include <cstdio>
#include <string>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/runner.h"
#include "game/app/AppDelegate.h"
#include "game/app/startup.h"

int main(int argc, char** argv) {
  eng::RunOptions& opts = eng::runOptions();
  std::string error;
  if (!eng::parseOptions(argc, argv, opts, error)) {
    std::fprintf(stderr, "silkhand: %s\n%s", error.c_str(), eng::usageText());
    return 2;
  }
  if (opts.help) {
    std::fputs(eng::usageText(), stdout);
    return 0;
  }
  if (!opts.content.empty()) eng::resources::setRoot(opts.content);
  eng::random::seed(opts.seed);
  eng::debuglog::setEcho(!opts.headless);

  setupServices(opts);
  AppDelegate app;
  app.applicationDidFinishLaunching();
  if (!opts.start.empty() && !eng::Runner::get().startScene(opts.start, error)) {
    std::fprintf(stderr, "silkhand: --start %s: %s\n", opts.start.c_str(), error.c_str());
    return 2;
  }
  int status = opts.headless ? eng::Runner::get().runHeadless(opts) : runWindowed(opts);
  eng::Director::get().reset();
  return status;
}
