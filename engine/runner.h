// The runner: command-line options, the headless frame loop on virtual time,
// scripts and dumps. Services and the game add their own script commands, dump
// sections and start scenes, so this file knows nothing of them.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// The most frames one option or command may run: a day of virtual time.
inline constexpr long kMaxFrames = 60L * 60 * 60 * 24;
// The most of a bad line or name a message repeats.
inline constexpr size_t kMaxMessageBytes = 300;

struct RunOptions {
  bool headless = false;
  std::string content;  // --content DIR
  std::string dataDir;  // --data-dir DIR
  uint64_t seed = 1;    // --seed N
  bool seedGiven = false;
  std::string deviceLanguage;  // --device-language CODE (ISO 639: zh, ja, ko, de, en, ...)
  std::string start;           // --start SCENE
  std::string script;          // --script FILE
  long frames = -1;            // --frames N
  std::string dump;            // --dump FILE
  std::string screenshot;      // --screenshot FILE
  std::string record;          // --record FILE (window runs)
  bool verbose = false;        // --verbose
  bool version = false;        // --version
  long textureBudgetMiB = -1;  // --texture-budget MIB (-1: the default)
  // The program's own options that were given (addOption), with their values
  // (those of every time it was given, for an option that may repeat).
  std::map<std::string, std::vector<std::string>> extra;
  bool help = false;
};

// An option of the program's own, with its line in the usage text. Given, it
// lands in RunOptions::extra with the values that follow it; check, when set,
// may refuse them (false with a message).
struct ExtraOption {
  std::string name;   // "--name"
  std::string usage;  // its line(s) in the usage text, as printed
  std::string after;  // the option whose line it follows ("": before all of them)
  int values = 0;
  std::string needs = "a value";  // what a run that gives too few values is told it needs
  bool repeats = false;           // may be given again, each time with its own values
  std::function<bool(const std::vector<std::string>& values, std::string& error)> check;
};
void addOption(ExtraOption option);

// Parses argv; false with a message on a bad option.
bool parseOptions(int argc, char** argv, RunOptions& out, std::string& error);
const char* usageText();
// The options of this run, for services that read them (data dir, device language...).
RunOptions& runOptions();

// One parsed script line.
struct ScriptLine {
  int line = 0;
  std::string command;
  std::vector<std::string> args;
};

// What a script sets before the game starts: its first lines may be "seed N",
// "device-language CODE", "start SCENE" and "store JSON" (the settings store
// the run begins with), as a recorded window session has them. The command
// line wins over them.
struct ScriptPreamble {
  bool hasSeed = false;
  uint64_t seed = 1;
  std::string deviceLanguage, start;
  bool hasStore = false;
  std::string store;  // a JSON object of whole numbers and texts, compact and keyed by name
};
// Reads the preamble of a script text; false with "LINE: message".
bool readScriptPreamble(const std::string& text, ScriptPreamble& out, std::string& error);
// The text of a --script file: a regular file, opened without blocking; false
// with "cannot read script FILE: why" for a FIFO, a device, a folder or a file over 64 MiB.
bool readScriptFile(const std::string& path, std::string& text, std::string& error);

class Runner {
 public:
  static Runner& get();

  // A script command. check validates the arguments before the run starts; run
  // performs it. Both return false with a message.
  struct Command {
    int minArgs = 0, maxArgs = 0;
    std::function<bool(const std::vector<std::string>&, std::string&)> check;
    std::function<bool(const std::vector<std::string>&, std::string&)> run;
  };
  void addCommand(const std::string& name, Command c);
  bool hasCommand(const std::string& name) const { return commands_.count(name) > 0; }

  // A top-level field of the dump, filled by whichever service owns it.
  void addDumpSection(const std::string& name, std::function<nlohmann::ordered_json()> fn);
  // A start scene for --start NAME or NAME:ARG.
  void addScene(const std::string& name, std::function<bool(const std::string& arg, std::string& err)> start);
  bool startScene(const std::string& request, std::string& error);

  // Set by the program for a run that plays itself (the game's --autoplay):
  // after the script it plays from the current screen instead of the runner's
  // frames, at most maxFrames of them (-1: no limit), and gives the exit status.
  std::function<int(long maxFrames)> play;

  // Screenshots are taken by a drawing backend, when one is linked in.
  std::function<bool(const std::string& file, std::string& error)> screenshot;

  // Runs n frames of exactly 1/60 s each.
  void runFrames(long n);
  // Virtual seconds the runner has run, counting frames in the background too
  // (the headless wall clock follows it).
  double virtualSeconds() const { return static_cast<double>(framesRun_) / 60.0; }
  nlohmann::ordered_json dump();
  bool writeDump(const std::string& file, std::string& error);

  bool parseScript(const std::string& text, std::vector<ScriptLine>& out, std::string& error) const;
  // Runs the lines; false with "LINE: message" on the first failure; quit stops early.
  bool runScript(const std::vector<ScriptLine>& lines, std::string& error);
  bool quitRequested() const { return quit_; }

  // Headless run of the whole command line: script, --frames, end-of-run dump and
  // screenshot. Returns the exit status.
  int runHeadless(const RunOptions& opts);

 private:
  Runner();
  std::map<std::string, Command> commands_;
  std::vector<std::pair<std::string, std::function<nlohmann::ordered_json()>>> sections_;
  std::map<std::string, std::function<bool(const std::string&, std::string&)>> scenes_;
  bool quit_ = false;
  bool writeFailed_ = false;  // the last dump or screenshot line could not write its file
  uint64_t framesRun_ = 0;
};

// Dump of one node and its subtree.
nlohmann::ordered_json dumpNode(const class Node* node);
// Argument helpers for commands.
bool parseNumber(const std::string& s, double& out);
bool parseInt(const std::string& s, long& out);

}  // namespace eng
