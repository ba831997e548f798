// Fuzzes the runner's command line and script reader. The input's first line is
// the command line (split at spaces), the rest the script. Both are checked as
// the runner checks them; a script that passes and asks for at most a few
// seconds is then run on an empty scene (without the commands that write
// files). Nothing may crash or hang, and no accepted number is out of range.
#include <sstream>

#include "engine/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/runner.h"
#include "engine/ref.h"
#include "fuzz/fuzz_support.h"
#include "game/app/startup.h"
#include "game/data/GameData.h"

using fuzzsupport::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    eng::debuglog::setEcho(false);
    eng::RunOptions o;
    o.headless = true;
    o.dataDir = fuzzsupport::scratch("script-data");
    eng::runOptions() = o;
    static GameData record;
    setupServices(o, record);
    return true;
  }();
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const size_t nl = text.find('\n');
  const std::string line = text.substr(0, nl);
  const std::string script = nl == std::string::npos ? "" : text.substr(nl + 1);

  std::vector<std::string> words = {"silkhand"};
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  eng::RunOptions opts;
  std::string error;
  if (eng::parseOptions(int(argv.size()), argv.data(), opts, error))
    check(opts.frames >= -1 && opts.frames <= eng::kMaxFrames);

  auto& runner = eng::Runner::get();
  std::vector<eng::ScriptLine> lines;
  error.clear();
  if (!runner.parseScript(script, lines, error)) {
    check(!error.empty());
    return 0;
  }
  double seconds = 0;
  std::vector<eng::ScriptLine> safe;
  for (const auto& l : lines) {
    double v = 0;
    if ((l.command == "wait" || l.command == "frames") && eng::parseNumber(l.args[0], v)) {
      check(v >= 0 && v <= double(eng::kMaxFrames));
      seconds += l.command == "wait" ? v : v / 60;
    }
    if (l.command == "drag" && eng::parseNumber(l.args[4], v)) seconds += v;
    if (l.command != "dump" && l.command != "screenshot") safe.push_back(l);
  }
  if (seconds <= 3) {
    eng::Director::get().runWithScene(eng::Scene::create());
    error.clear();
    runner.runScript(safe, error);
    eng::Director::get().reset();
    eng::EventDispatcher::get().reset();
  }
  // Released objects wait for the end of a frame, which a fuzz input never reaches.
  eng::ReleaseQueue::drain();
  eng::debuglog::clear();
  return 0;
}
