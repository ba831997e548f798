/*
 * Reads options and scripts, and runs the game without a window on virtual time. parseOptions()
 * fills a RunOptions, and readScriptPreamble() picks out the script lines that must take effect
 * before the game starts. runHeadless() then has parseScript() check the whole script before
 * runScript() carries out its first command, and goes on to the remaining frames, the dump and the
 * screenshot. Commands, scenes and dump sections are tables keyed by name that other code can add
 * to, so a command must be registered before a script using it is parsed. The command functions
 * report back through quit_ and writeFailed_.
 */
#include "engine/runner.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cerrno>
#include <climits>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/application.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/program.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/safe_file.h"

namespace eng {
namespace {

// Each tick advances the game by this same step, whatever the real time, so 30 frames are always
// half a second to the game.
constexpr double kFrame = 1.0 / 60.0;

// Three decimals keep tiny floating-point differences out of the dump: 12.34567 is written as
// 12.346.
double round3(double v) {
  return std::round(v * 1000.0) / 1000.0;
}

// A frame count within kMaxFrames, so that a run always ends.
bool parseFrames(const std::string& s, long& out) {
  // out may already hold a number that is out of range when this returns false, so callers use it
  // only after true.
  return parseInt(s, out) && out >= 0 && out <= kMaxFrames;
}

// The words of one command line, read by GNU's rules: "--name VALUE" and
// "--name=VALUE" alike, "--" ending the options.
struct ArgReader {
  int argc;
  char** argv;
  int i = 0;
  std::string inlineValue;  // what followed "=" in the option being read
  bool hasInline = false;

  // The text after "=" is handed out once and then forgotten, so an option with several values
  // takes its first from there and the others from the words that follow. A following word is
  // taken whatever it looks like: in "--seed -5" the value is "-5", and the range check refuses it
  // later.
  bool value(const std::string& option, std::string& out, std::string& error) {
    if (hasInline) {
      out = inlineValue;
      hasInline = false;
      return true;
    }
    if (i + 1 >= argc) {
      error = "option " + option + " needs a value";
      return false;
    }
    out = argv[++i];
    return true;
  }
};

// A file or folder option: an empty one (a variable that was not set) is
// refused rather than read as "not given".
bool needName(ArgReader& args, const std::string& option, std::string& out, std::string& error) {
  // An empty text can arrive both as "--dump=" and as an empty word after "--dump"; testing after
  // value() catches the two alike.
  if (!args.value(option, out, error)) return false;
  if (out.empty()) {
    error = "option " + option + " needs a name, not an empty one";
    return false;
  }
  return true;
}

}  // namespace

// A script's file: a regular file of at most 64 MiB, opened without blocking,
// so that a FIFO or a device under the name ends the run with a message.
bool readScriptFile(const std::string& path, std::string& text, std::string& error) {
  const files::Read r = files::readRegular(path, text);
  if (r == files::Read::Ok) return true;
  error = "cannot read script " + path + ": " + files::describe(r, path);
  return false;
}

bool parseNumber(const std::string& s, double& out) {
  // Decimal only, as every other number of a script and the options: no hex
  // ("0x1p2"), no "inf" or "nan", no leading space.
  if (s.empty()) return false;
  // This limits the characters only. Texts such as "1e" or "--5" get past it and are refused
  // below, because strtod stops before their end.
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // The whole text must have been read, and the result must be finite: "1e999" has only allowed
  // characters but overflows to infinity.
  return end && *end == '\0' && std::isfinite(out);
}

bool parseInt(const std::string& s, long& out) {
  // Digits after an optional sign: no leading space, as strtol would allow.
  if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s[0])) || s[0] == '-' || s[0] == '+')) return false;
  char* end = nullptr;
  // strtol reports overflow through errno and does not clear it on success, so a value left by an
  // earlier call would make a good number look too large.
  errno = 0;
  // A sign alone converts nothing and leaves end at the sign, so the test for the end of the text
  // refuses it.
  out = std::strtol(s.c_str(), &end, 10);
  // Too large for a long is refused, not read as the largest one.
  return end && *end == '\0' && errno != ERANGE;
}

// One object for the whole process, never deleted. parseOptions() fills whichever RunOptions it is
// handed, so this one changes only when it is the one passed.
RunOptions& runOptions() {
  static auto* o = new RunOptions();
  return *o;
}

namespace {
std::vector<ExtraOption>& extraOptions() {
  static auto* o = new std::vector<ExtraOption>();
  return *o;
}
}  // namespace

// Options must be added before parseOptions() and usageText() run. The engine's own names are
// matched first, and of two added options with one name the parser uses the earlier.
void addOption(ExtraOption option) {
  extraOptions().push_back(std::move(option));
}

const char* usageText() {
  const auto& id = program::identity();
  const Size design = Director::get().designSize();
  const std::string size = std::to_string(int(design.width)) + "x" + std::to_string(int(design.height));
  const std::string manual = id.manualPage.empty() ? "" : " (see " + id.manualPage + ")";
  // The engine's options with their lines; the program's own go after the one they name.
  const std::vector<std::pair<std::string, std::string>> lines = {
      {"--headless", "  --headless             run without a window, on virtual time (1/60 s a frame)\n"},
      {"--content", "  --content DIR          content pack (default: $" + id.contentVariable +
                        ", else the pack beside the\n"
                        "                         executable, else ../share/" +
                        id.name + "/content from it)\n"},
      {"--data-dir", "  --data-dir DIR         where the settings store lives (default: XDG data folder)\n"},
      {"--seed", "  --seed N               seed of the random source\n"},
      {"--device-language",
       "  --device-language CODE\n"
       "                         what the device reports (zh, ja, ko, de, en, fr, ...)\n"},
      {"--start", "  --start SCENE          " + id.scenes + "\n"},
      {"--script", "  --script FILE          run a script of runner commands" + manual + "\n"},
      {"--frames", "  --frames N             run N frames, then end\n"},
      {"--dump", "  --dump FILE            write the state as JSON at the end of the run\n"},
      {"--screenshot", "  --screenshot FILE      write a " + size + " PNG at the end of the run\n"},
      {"--texture-budget", "  --texture-budget MIB   decoded pictures kept before the least recently drawn go\n"},
      {"--record", "  --record FILE          window: write the session as a script the headless runner replays\n"},
      {"--verbose", "  --verbose              debug lines on standard error\n"},
      {"--version", "  --version              the version, then end\n"},
      {"--help", "  --help                 this text\n"},
  };
  // Static, so that the returned pointer outlives the call. The next call rebuilds the text, which
  // ends the use of a pointer kept from before.
  static std::string text;
  text = "Usage: " + id.name + " [OPTION]...\n";
  // Options added with an empty "after" come ahead of the engine's. The others appear only when
  // "after" is exactly one of the names in the table, and share a place in the order they were
  // added.
  auto extrasAfter = [&](const std::string& name) {
    for (const auto& o : extraOptions())
      if (o.after == name) text += o.usage;
  };
  extrasAfter("");
  for (const auto& [name, line] : lines) {
    text += line;
    extrasAfter(name);
  }
  if (!id.manualPage.empty())
    text += "\nThe manual page " + id.manualPage +
            " says more: the keys, the files, the environment and the exit status.\n";
  return text.c_str();
}

// Stops at the first bad word with error set, and o may be partly filled by then. --help and
// --version only set a flag and the reading goes on, so a bad option after them is still an error.
// Where a single-valued option is repeated, the last one counts.
bool parseOptions(int argc, char** argv, RunOptions& o, std::string& error) {
  ArgReader args{argc, argv, 0, {}, false};
  // The index lives in args because value() moves it past the words it takes; the loop then goes
  // on with the next unread word. Word 0 is the program's name.
  for (args.i = 1; args.i < argc; ++args.i) {
    std::string a = argv[args.i];
    std::string v;
    if (a == "--") {
      // Nothing after "--" is an option, and the program takes no other words.
      if (args.i + 1 < argc) {
        error = std::string("unexpected argument '") + argv[args.i + 1] + "'";
        return false;
      }
      break;
    }
    // A lone "-" is refused as an argument too, being shorter than any option.
    if (a.size() < 2 || a[0] != '-') {
      error = "unexpected argument '" + a + "'";
      return false;
    }
    args.hasInline = false;
    // Only long options are split, and at the first "=": "--content=a=b" becomes "--content" with
    // the value "a=b". The value is copied out before the erase cuts it off, and a is a copy, so
    // argv stays as it was.
    if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      args.inlineValue = a.substr(eq + 1);
      args.hasInline = true;
      a.erase(eq);
    }
    // An option that takes no value refuses one given with "=".
    const bool flag = a == "--headless" || a == "--help" || a == "-h" || a == "--verbose" || a == "--version";
    if (flag && args.hasInline) {
      error = "option " + a + " takes no value";
      return false;
    }
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--record") {
      if (!needName(args, a, o.record, error)) return false;
    } else if (a == "--content") {
      if (!needName(args, a, o.content, error)) return false;
    } else if (a == "--data-dir") {
      if (!needName(args, a, o.dataDir, error)) return false;
    } else if (a == "--device-language") {
      // Unlike the file and folder options, this one and --start accept an empty value.
      if (!args.value(a, o.deviceLanguage, error)) return false;
    } else if (a == "--start") {
      if (!args.value(a, o.start, error)) return false;
    } else if (a == "--script") {
      if (!needName(args, a, o.script, error)) return false;
    } else if (a == "--dump") {
      if (!needName(args, a, o.dump, error)) return false;
    } else if (a == "--screenshot") {
      if (!needName(args, a, o.screenshot, error)) return false;
    } else if (a == "--seed" || a == "--frames" || a == "--texture-budget") {
      if (!args.value(a, v, error)) return false;
      long n = 0;
      // The "||" belongs to the second branch of the conditional: --frames is judged by
      // parseFrames() alone, which has its own range, and the other two by parseInt() and the test
      // for a negative number.
      if (a == "--frames" ? !parseFrames(v, n) : !parseInt(v, n) || n < 0) {
        error = "option " + a + " needs a whole number from 0 to " +
                (a == "--frames" ? std::to_string(kMaxFrames) : std::to_string(LONG_MAX)) + ", not '" + v + "'";
        return false;
      }
      if (a == "--seed") {
        o.seed = static_cast<uint64_t>(n);
        o.seedGiven = true;
      } else if (a == "--texture-budget") {
        // The cap of 2^20 MiB is 2^40 bytes, which fits in 64 bits. A number near LONG_MAX would
        // overflow once turned into bytes.
        o.textureBudgetMiB = std::min(n, 1L << 20);
      } else {
        o.frames = n;
      }
    } else {
      auto& extras = extraOptions();
      auto it = std::find_if(extras.begin(), extras.end(), [&](const ExtraOption& x) { return x.name == a; });
      if (it == extras.end()) {
        error = "unknown option '" + a + "'";
        return false;
      }
      // An option without values never calls value(), so text after "=" would go unnoticed if it
      // were not refused here.
      if (it->values == 0 && args.hasInline) {
        error = "option " + a + " takes no value";
        return false;
      }
      std::vector<std::string> values;
      // With two values, "--name=1 2" gives "1" and "2". When words run out, the option's own
      // description of what it needs replaces the general message from value().
      for (int k = 0; k < it->values; ++k) {
        if (!args.value(a, v, error)) {
          error = "option " + a + " needs " + it->needs;
          return false;
        }
        values.push_back(v);
      }
      // The check sees all values together, before any is stored, so a refused option adds nothing
      // to o.extra.
      if (it->check && !it->check(values, error)) return false;
      // The lookup creates the entry even for an option without values, so its presence shows that
      // the option was given. A repeatable option gathers the values of every use; any other keeps
      // those of the last.
      auto& given = o.extra[a];
      if (it->repeats)
        given.insert(given.end(), values.begin(), values.end());
      else
        given = std::move(values);
    }
  }
  return true;
}

// Reads to the end of the text even after the preamble is over, so that a set-up command placed
// too late is reported and not ignored. Other commands are not checked here; parseScript() does
// that. Errors start with the line number.
bool readScriptPreamble(const std::string& text, ScriptPreamble& out, std::string& error) {
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  bool inPreamble = true;
  while (std::getline(in, raw)) {
    ++lineNo;
    // The cut is made before the words are split, so a "#" starts a comment even inside an
    // argument, and a store text cannot contain one.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    std::string command, arg, extra;
    if (!(words >> command)) continue;
    const bool setUp = command == "seed" || command == "device-language" || command == "start" || command == "store";
    if (!setUp) {
      inPreamble = false;
      continue;
    }
    const std::string at = std::to_string(lineNo) + ": " + command + ": ";
    if (!inPreamble) {
      error = at + "sets the run up, so it must come before the script's other commands";
      return false;
    }
    // Reading a second word must fail: exactly one argument is allowed. Words end at white space,
    // so a store object is written without any: {"a": 1} would count as two arguments.
    if (!(words >> arg) || (words >> extra)) {
      error = at + "takes 1 argument";
      return false;
    }
    if (command == "seed") {
      long n = 0;
      if (!parseInt(arg, n) || n < 0) {
        error = at + "needs a whole number >= 0, not '" + arg + "'";
        return false;
      }
      out.hasSeed = true;
      out.seed = static_cast<uint64_t>(n);
    } else if (command == "device-language") {
      out.deviceLanguage = arg;
    } else if (command == "start") {
      out.start = arg;
    } else {
      // With exceptions turned off, text that is not JSON gives a discarded value. That is no
      // object either, so both cases end in the same message.
      auto j = nlohmann::json::parse(arg, nullptr, false);
      bool ok = j.is_object();
      // The loop stops at the first member of another kind: fractions, true, false, null and
      // nested values are refused. An empty object passes.
      for (auto it = j.begin(); ok && it != j.end(); ++it) ok = it->is_number_integer() || it->is_string();
      if (!ok) {
        error = at + "needs a JSON object of whole numbers and texts";
        return false;
      }
      // The parser keeps numbers without a minus sign as unsigned. They are compared as such,
      // because one above the signed 64-bit range would turn negative if read as int64_t.
      // 3000000000 is refused here, being larger than INT_MAX.
      for (auto it = j.begin(); it != j.end(); ++it)
        if (it->is_number_integer() &&
            (it->is_number_unsigned() ? it->get<uint64_t>() > uint64_t(INT_MAX)
                                      : it->get<int64_t>() < INT_MIN || it->get<int64_t>() > INT_MAX)) {
          error = at + "\"" + files::shortened(it.key(), 80) + "\" needs a whole number from " +
                  std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX) + ", not " +
                  files::shortened(it->dump(), 40);
          return false;
        }
      out.hasStore = true;
      // Kept as JSON text. A second store line replaces the first one whole; their members are not
      // merged.
      out.store = j.dump();
    }
  }
  return true;
}

// --- Runner

Runner& Runner::get() {
  static auto* r = new Runner();
  return *r;
}

// Registers the built-in commands, each as its least and greatest number of arguments, a check and
// the action. parseScript() applies the counts and the check to the whole script beforehand, so
// the actions read their arguments without testing them again.
Runner::Runner() {
  auto noCheck = [](const std::vector<std::string>&, std::string&) { return true; };
  auto durationCheck = [](const std::vector<std::string>& a, std::string& e) {
    double s;
    // The limit is tested on the number of frames, before the action rounds it, so the rounded
    // count fits in a long.
    if (!parseNumber(a[0], s) || s < 0 || s * 60.0 > double(kMaxFrames)) {
      e = "needs a number of seconds from 0 to " + std::to_string(kMaxFrames / 60) + ", not '" + a[0] + "'";
      return false;
    }
    return true;
  };
  addCommand("wait", {1, 1, durationCheck, [this](const std::vector<std::string>& a, std::string&) {
                        double s = 0;
                        parseNumber(a[0], s);
                        // Rounded to the nearest frame: 0.01 s is 0.6 of a frame and runs one,
                        // 0.008 s is 0.48 and runs none.
                        runFrames(std::lround(s * 60.0));
                        return true;
                      }});
  addCommand("frames", {1, 1,
                        [](const std::vector<std::string>& a, std::string& e) {
                          long n;
                          if (!parseFrames(a[0], n)) {
                            e = "needs a whole number of frames from 0 to " + std::to_string(kMaxFrames) + ", not '" +
                                a[0] + "'";
                            return false;
                          }
                          return true;
                        },
                        [this](const std::vector<std::string>& a, std::string&) {
                          long n = 0;
                          parseInt(a[0], n);
                          runFrames(n);
                          return true;
                        }});
  addCommand("dump", {1, 1, noCheck, [this](const std::vector<std::string>& a, std::string& e) {
                        // Remembered beyond the command's own result, so that runHeadless() can
                        // tell an output that could not be written (exit status 1) from a script
                        // that failed (2).
                        writeFailed_ = !writeDump(a[0], e);
                        return !writeFailed_;
                      }});
  addCommand("screenshot", {1, 1, noCheck, [this](const std::vector<std::string>& a, std::string& e) {
                              if (!screenshot) {
                                e = "screenshots need the drawing backend, which this build lacks";
                                return false;
                              }
                              writeFailed_ = !screenshot(a[0], e);
                              return !writeFailed_;
                            }});
  addCommand("quit", {0, 0, noCheck, [this](const std::vector<std::string>&, std::string&) {
                        // Only raises a flag. runScript() sees it after this command and skips the
                        // remaining lines; runHeadless() then runs no more frames but still writes
                        // the dump and the screenshot.
                        quit_ = true;
                        return true;
                      }});
  addCommand("background", {0, 0, noCheck, [](const std::vector<std::string>&, std::string&) {
                              // Without an Application object there is nobody to pass the event
                              // on, so the director is stopped directly. "foreground" mirrors
                              // this.
                              if (auto* app = Application::getInstance())
                                app->applicationDidEnterBackground();
                              else
                                Director::get().stopAnimation();
                              return true;
                            }});
  addCommand("foreground", {0, 0, noCheck, [](const std::vector<std::string>&, std::string&) {
                              if (auto* app = Application::getInstance())
                                app->applicationWillEnterForeground();
                              else
                                Director::get().startAnimation();
                              return true;
                            }});
  // Read before the game starts (readScriptPreamble); nothing is left to do when run.
  auto preambleCommand = [noCheck] {
    // Registered all the same, so that parseScript() knows the names and does not refuse the
    // script.
    return Command{1, 1, noCheck, [](const std::vector<std::string>&, std::string&) { return true; }};
  };
  for (const char* name : {"seed", "device-language", "start", "store"}) addCommand(name, preambleCommand());
  addDumpSection("log", [] {
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    for (auto& l : debuglog::take()) j.push_back(l);
    return j;
  });
}

void Runner::addCommand(const std::string& name, Command c) {
  // A name already present is replaced, so a program can put its own version in place of a
  // built-in command.
  commands_[name] = std::move(c);
}

void Runner::addDumpSection(const std::string& name, std::function<nlohmann::ordered_json()> fn) {
  // A section added again under the same name keeps its place in the dump and only gets the new
  // function.
  for (auto& s : sections_) {
    if (s.first == name) {
      s.second = std::move(fn);
      return;
    }
  }
  // "log" stays last so that lines logged while the other sections are built are in it.
  auto logIt = std::find_if(sections_.begin(), sections_.end(), [](auto& s) { return s.first == "log"; });
  // The first call, from the constructor, finds no "log" and so inserts at the end. Later sections
  // go just before it.
  sections_.insert(logIt, {name, std::move(fn)});
}

void Runner::addScene(const std::string& name, std::function<bool(const std::string&, std::string&)> start) {
  scenes_[name] = std::move(start);
}

// The request is a scene name, or a name and an argument split at the first colon: "a:b:c" starts
// "a" with "b:c". Without a colon the argument is empty. Whether the argument is valid is for the
// scene's own function to say.
bool Runner::startScene(const std::string& request, std::string& error) {
  auto colon = request.find(':');
  std::string name = request.substr(0, colon);
  std::string arg = colon == std::string::npos ? "" : request.substr(colon + 1);
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    const std::string& known = program::identity().scenes;
    error = "unknown scene '" + name + "'" + (known.empty() ? "" : " (" + known + ")");
    return false;
  }
  return it->second(arg, error);
}

void Runner::runFrames(long n) {
  auto& d = Director::get();
  for (long i = 0; i < n; ++i) {
    // Counted before the test, so frames that pass in the background are included although the
    // director does not tick.
    ++framesRun_;
    // Asked anew for each frame, because a tick may itself stop or start the animation.
    if (!d.isAnimating()) {
      // In the background no frames run; virtual time still passes for the script.
      continue;
    }
    d.tick(kFrame);
  }
}

// Describes a node and, by recursion, everything below it. The JSON type keeps members in the
// order they are added, so the lines here set the order in the dump.
nlohmann::ordered_json dumpNode(const Node* n) {
  nlohmann::ordered_json j;
  j["type"] = n->className();
  j["name"] = n->getName();
  j["tag"] = n->getTag();
  j["z"] = n->getLocalZOrder();
  j["visible"] = n->isVisible();
  j["shown"] = n->isShown();
  // The box is in world coordinates, so a child's x and y already include where its parents are.
  Rect b = n->getWorldBoundingBox();
  j["x"] = round3(b.origin.x);
  j["y"] = round3(b.origin.y);
  j["w"] = round3(b.size.width);
  j["h"] = round3(b.size.height);
  // Fields of the node's own kind come between the box and the scale. They must not use a name
  // assigned below, such as "opacity", or they would be overwritten.
  n->dumpFields(j);
  j["scale"] = round3(n->getScaleX());
  // Written only when it differs, so its absence means that "scale" holds for both directions.
  if (n->getScaleY() != n->getScaleX()) j["scaleY"] = round3(n->getScaleY());
  j["rotation"] = round3(n->getRotation());
  j["opacity"] = n->getOpacity();
  // kids refers to a value inside j. Members of an ordered object sit in a vector that may move
  // when it grows, so nothing may be added to j while kids is in use.
  auto& kids = j["children"] = nlohmann::ordered_json::array();
  for (const auto& c : n->getChildren()) kids.push_back(dumpNode(c.get()));
  return j;
}

nlohmann::ordered_json Runner::dump() {
  auto& d = Director::get();
  nlohmann::ordered_json j;
  j["frame"] = d.frameCount();
  j["time"] = round3(d.time());
  Scene* s = d.getRunningScene();
  std::string sceneName;
  if (s) {
    sceneName = s->className();
    // A plain scene holding a screen is named after the screen.
    if (sceneName == "Scene" && !s->getChildren().empty()) sceneName = s->getChildren().front()->className();
  }
  j["scene"] = sceneName;
  // Without a running scene "nodes" is null and the scene's name is empty, but the sections below
  // are still written.
  j["nodes"] = s ? dumpNode(s) : nlohmann::ordered_json();
  for (auto& [name, fn] : sections_) j[name] = fn();
  return j;
}

// Two functions called dump() meet here: the Runner's builds the JSON, and the JSON's own turns it
// into text, indented by one space a level.
bool Runner::writeDump(const std::string& file, std::string& error) {
  // Texts that are not UTF-8 (a path, a cut log line) are written with U+FFFD
  // rather than failing the whole dump.
  const std::string text = dump().dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::string why;
  files::WriteOptions report;
  report.mustSync = false;
  if (!files::writeAtomically(file, text, why, report)) {
    error = "cannot write dump " + file + ": " + why;
    return false;
  }
  return true;
}

// Checks names, argument counts and values for the whole script without running anything, so a
// mistake in the last line is found before the first command acts. Lines are appended to out;
// after an error it holds those that came before the bad one.
bool Runner::parseScript(const std::string& text, std::vector<ScriptLine>& out, std::string& error) const {
  // A byte-order mark, as some editors write one, is not part of the first command.
  std::istringstream in(text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines count too, so the number in a message is the one an editor shows.
    ++lineNo;
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    ScriptLine l;
    l.line = lineNo;
    if (!(words >> l.command)) continue;
    std::string w;
    while (words >> w) l.args.push_back(w);
    auto it = commands_.find(l.command);
    if (it == commands_.end()) {
      error = std::to_string(lineNo) + ": unknown command '" + l.command + "'";
      return false;
    }
    const Command& c = it->second;
    // For example, "wait 1 2" gives "wait takes 1 argument(s), not 2". The count is tested before
    // the check function runs, since checks read a[0] without looking.
    if (int(l.args.size()) < c.minArgs || int(l.args.size()) > c.maxArgs) {
      error = std::to_string(lineNo) + ": " + l.command + " takes " +
              (c.minArgs == c.maxArgs ? std::to_string(c.minArgs)
                                      : std::to_string(c.minArgs) + " to " + std::to_string(c.maxArgs)) +
              " argument(s), not " + std::to_string(l.args.size());
      return false;
    }
    std::string e;
    if (c.check && !c.check(l.args, e)) {
      error = std::to_string(lineNo) + ": " + l.command + ": " + e;
      return false;
    }
    // The line is moved away last, because the messages above still read its command and
    // arguments.
    out.push_back(std::move(l));
  }
  return true;
}

// Takes lines that parseScript() accepted: at() throws for an unknown name, and registered
// commands are replaced but never removed. Stops at the first command that fails, with the effects
// of the earlier ones left in place.
bool Runner::runScript(const std::vector<ScriptLine>& lines, std::string& error) {
  quit_ = false;  // each script runs to its own quit
  for (const auto& l : lines) {
    std::string e;
    if (!commands_.at(l.command).run(l.args, e)) {
      error = std::to_string(l.line) + ": " + l.command + ": " + e;
      return false;
    }
    // The flag stays set after the return, which is how runHeadless() learns that the script asked
    // to end.
    if (quit_) break;
  }
  return true;
}

// Returns 0, or what play returns, after a full run; 1 when an output cannot be written; 2 when
// the script cannot be read, parsed or carried out. Only the script, frames, dump and screenshot
// options are used here, so the seed, the start scene and the other settings must have taken
// effect before the call.
int Runner::runHeadless(const RunOptions& opts) {
  const char* me = program::identity().name.c_str();
  std::vector<ScriptLine> lines;
  // A bad line is named, but a line of megabytes is not echoed whole.
  auto said = [](const std::string& e) { return files::shortened(e, kMaxMessageBytes); };
  if (!opts.script.empty()) {
    std::string text, error;
    if (!readScriptFile(opts.script, text, error)) {
      std::fprintf(stderr, "%s: %s\n", me, said(error).c_str());
      return 2;
    }
    if (!parseScript(text, lines, error)) {
      std::fprintf(stderr, "%s: %s:%s\n", me, opts.script.c_str(), said(error).c_str());
      return 2;
    }
  }
  std::string error;
  // Cleared so that a failed write in an earlier run does not decide this run's exit status.
  writeFailed_ = false;
  // Called without a script as well: the list is then empty and the call only clears quit_, which
  // is read below.
  if (!runScript(lines, error)) {
    std::fprintf(stderr, "%s: %s:%s\n", me, opts.script.c_str(), said(error).c_str());
    // A dump or screenshot that cannot be written is the same failure as at the end of the run.
    return writeFailed_ ? 1 : 2;
  }
  int status = 0;
  // When a play function is set, it takes over the frames and gets the option as it stands,
  // negative when none was given.
  if (!quit_ && play) {
    status = play(opts.frames);
  } else if (!quit_) {
    // A given count is run after the script too, and 0 runs nothing. Without a count, a run with
    // no script gets one frame, so that the dump shows a scene that has ticked once; a script has
    // already run the frames it wanted.
    if (opts.frames >= 0)
      runFrames(opts.frames);
    else if (opts.script.empty())
      runFrames(1);
  }
  // Written after a quit and after a play that returned an error as well. If the writing fails, 1
  // replaces play's status and the screenshot is not attempted.
  if (!opts.dump.empty() && !writeDump(opts.dump, error)) {
    std::fprintf(stderr, "%s: %s\n", me, error.c_str());
    return 1;
  }
  if (!opts.screenshot.empty()) {
    if (!screenshot) {
      std::fprintf(stderr, "%s: screenshots need the drawing backend, which this build lacks\n", me);
      return 1;
    }
    if (!screenshot(opts.screenshot, error)) {
      std::fprintf(stderr, "%s: %s\n", me, error.c_str());
      return 1;
    }
  }
  return status;
}

}  // namespace eng
