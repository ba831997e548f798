// The headless runner: scripts, exit statuses and reproducible dumps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/input_commands.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/runner.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/cli.h"

namespace fs = std::filesystem;

namespace {

// Tests the path from command line and script text to a finished run. Scripts are parsed into
// lines and then run against the shared runner, or handed to the real program as a child process
// whose exit status, output and dumps are compared. The set-up lines of a script and the program's
// options have parsers of their own, which fill a plain struct and are tested without the engine
// fixture. Error texts are mostly compared whole, so changing a message means changing the tables
// here.
class RunnerTest : public testutil::EngineTest {};

TEST_F(RunnerTest, ScriptErrorsNameTheLine) {
  // "clock", "tap" and "drag" are added by these two calls; without them those cases would end as
  // unknown commands.
  eng::platform::addPlatformScriptCommands();
  eng::registerInputCommands();
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"wait 1\nfly 3 4\n", "2: unknown command 'fly'"},
      {"# comment\n\n  frames x\n", "3: frames: needs a whole number of frames from 0 to 5184000, not 'x'"},
      {"wait -1\n", "1: wait: needs a number of seconds from 0 to 86400, not '-1'"},
      // Numbers beyond the range are refused, never read as the largest one or as nothing.
      {"frames 99999999999999999999999\n",
       "1: frames: needs a whole number of frames from 0 to 5184000, not '99999999999999999999999'"},
      {"frames 5184001\n", "1: frames: needs a whole number of frames from 0 to 5184000, not '5184001'"},
      {"wait 1e300\n", "1: wait: needs a number of seconds from 0 to 86400, not '1e300'"},
      {"wait 86400.1\n", "1: wait: needs a number of seconds from 0 to 86400, not '86400.1'"},
      {"wait 0x1p2\n", "1: wait: needs a number of seconds from 0 to 86400, not '0x1p2'"},
      {"wait infinity\n", "1: wait: needs a number of seconds from 0 to 86400, not 'infinity'"},
      {"clock 9223372036854775807\n",
       "1: clock: needs a whole number of seconds from -10000000000 to 10000000000, not '9223372036854775807'"},
      {"clock -99999999999999999999\n",
       "1: clock: needs a whole number of seconds from -10000000000 to 10000000000, not '-99999999999999999999'"},
      {"drag 0 0 10 10 1e300\n", "1: drag: needs numbers from -1000000 to 1000000, not '1e300'"},
      {"drag 0 0 10 10 90000\n", "1: drag: needs a number of seconds from 0 to 86400, not '90000'"},
      {"tap 1e300 5\n", "1: tap: needs numbers from -1000000 to 1000000, not '1e300'"},
      {"wait\n", "1: wait takes 1 argument(s), not 0"},
      {"frames 2 3 # two numbers\n", "1: frames takes 1 argument(s), not 2"},
  };
  for (const auto& c : cases) {
    std::vector<eng::ScriptLine> lines;
    std::string error;
    EXPECT_FALSE(eng::Runner::get().parseScript(c.script, lines, error)) << c.script;
    // The whole text is compared, so line number, range and quoted word must all match.
    EXPECT_EQ(error, c.error);
  }
}

// Whether text is whole UTF-8 (no sequence cut short, no stray byte).
bool wholeUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The high bits of the first byte give the length: 0xE6 shifted right by 4 is 14, so three
    // bytes. A continuation byte in this place matches none of the patterns and gives 0.
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    // Checked before the loop below, which would otherwise read past the end on a sequence cut
    // short.
    if (n == 0 || i + n > text.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

TEST_F(RunnerTest, LongLogLinesAreCutBetweenCharactersAndTheDumpTakesAnyBytes) {
  // Lines of three-byte characters past the limit, at each offset the cut can fall on.
  for (const std::string lead : {"", "a", "ab"}) {
    // One or two leading bytes shift the characters, so the limit falls on a different byte of a
    // character each time.
    std::string cjk = lead;
    // 400 characters of three bytes make 1200, well past the limit.
    for (int i = 0; i < 400; ++i) cjk += "\u68ee";  // 森
    eng::debuglog::clear();
    eng::log("%s", cjk.c_str());
    const std::string line = eng::debuglog::peek().back();
    // With one leading byte, 340 characters reach 1021; another would make 1024 and go over, so
    // the line must end there.
    EXPECT_LE(line.size(), 1023u) << lead.size();
    EXPECT_GE(line.size(), 1020u) << lead.size();
    EXPECT_TRUE(wholeUtf8(line)) << "cut inside a character after " << lead.size() << " leading bytes";
  }
  // A path of bytes that are not UTF-8 in the log: the dump writes U+FFFD for them.
  eng::log("cannot use /proc/\xff\xfe\xe6\xa3");
  const std::string file = (fs::path(SILKHAND_BINARY_DIR) / "test-tmp" / "dump-bad-bytes.json").string();
  fs::create_directories(fs::path(file).parent_path());
  std::string error;
  // The JSON library throws on bad UTF-8 unless told to replace it, so a dump that passed the log
  // on as it is would fail here.
  ASSERT_TRUE(eng::Runner::get().writeDump(file, error)) << error;
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_TRUE(wholeUtf8(text));
  EXPECT_NE(text.find("cannot use /proc/\xEF\xBF\xBD"), std::string::npos);
  // With exceptions turned off, text that is not JSON comes back as a discarded value.
  EXPECT_FALSE(nlohmann::json::parse(text, nullptr, false).is_discarded());
  fs::remove(file);
}

TEST_F(RunnerTest, ByteOrderMarkOpensAScriptLikeAnyOther) {
  std::vector<eng::ScriptLine> lines;
  std::string error;
  ASSERT_TRUE(eng::Runner::get().parseScript("\xEF\xBB\xBFwait 1\nframes 2\n", lines, error)) << error;
  ASSERT_EQ(lines.size(), 2u);
  // The mark must be gone from the word, or the command would not be recognised.
  EXPECT_EQ(lines[0].command, "wait");
  // Only at the very start: anywhere else it is part of a word.
  EXPECT_FALSE(
      eng::Runner::get().parseScript("wait 1\n\xEF\xBB\xBF"
                                     "frames 2\n",
                                     lines, error));
}

TEST_F(RunnerTest, WaitRunsWholeFramesAndQuitStopsTheScript) {
  std::vector<eng::ScriptLine> lines;
  std::string error;
  ASSERT_TRUE(eng::Runner::get().parseScript("wait 0.5\nframes 3 # more\nquit\nwait 100\n", lines, error)) << error;
  // The frame count belongs to the shared director, so the test compares a difference and not the
  // count itself.
  uint64_t before = eng::Director::get().frameCount();
  ASSERT_TRUE(eng::Runner::get().runScript(lines, error)) << error;
  // Half a second is 30 frames, and 3 follow. The wait after "quit" would have added 6000.
  EXPECT_EQ(eng::Director::get().frameCount() - before, 33u);
}

// Runs the program with these arguments and returns what it printed; the exit status goes through
// the pointer.
std::string run(const std::string& args, int* status) {
  std::string out;
  *status = testutil::runSilkhand(args, out);
  return out;
}

// A file that cannot be opened gives an empty string, not an error.
std::string slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST_F(RunnerTest, ProgramExitStatusesAndIdenticalDumps) {
  // The process number keeps test programs running at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("silkhand-runner-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "bad.txt") << "wait 1\nwait 1\njump\n";
  // The first dump is written in the middle of the script, between two commands.
  std::ofstream(dir / "ok.txt") << "wait 0.5\ndump " << (dir / "mid.json").string() << "\nframes 10\n";
  int status = 0;
  // The message puts the script's name before the line number, and the bad third line ends the run
  // with status 2.
  std::string out = run("--data-dir " + (dir / "data").string() + " --script " + (dir / "bad.txt").string(), &status);
  EXPECT_EQ(status, 2);
  EXPECT_NE(out.find("bad.txt:3: unknown command 'jump'"), std::string::npos) << out;

  // A usage error is one line and the hint, not the whole usage text.
  out = run("--bogus", &status);
  EXPECT_EQ(status, 2);
  EXPECT_EQ(out, "silkhand: unknown option '--bogus'\nTry 'silkhand --help' for more information.\n");
  // Out-of-range numbers and a script that is not a file end the run at once with status 2.
  for (const std::string& bad :
       std::vector<std::string>{"--frames 99999999999999999999999", "--frames 5184001", "--seed 99999999999999999999",
                                "--script " + dir.string(), "--host getVersionCode", "--host getVersionCode 1e3"}) {
    out = run(bad, &status);
    EXPECT_EQ(status, 2) << bad << "\n" << out;
  }
  // The literal is split because "f" is a hexadecimal digit and would be read as part of the
  // escape before it.
  std::ofstream(dir / "bom.txt") << "\xEF\xBB\xBF"
                                    "frames 3\n";
  run("--data-dir " + (dir / "data").string() + " --script " + (dir / "bom.txt").string(), &status);
  EXPECT_EQ(status, 0);
  out = run("--data-dir " + (dir / "data").string() + " --start nowhere", &status);
  EXPECT_EQ(status, 2);
  EXPECT_NE(out.find("unknown scene"), std::string::npos) << out;

  // Both runs share seed, script and data folder, so a difference between the dumps would come
  // from the program itself.
  std::string common = "--seed 7 --data-dir " + (dir / "data").string() + " --script " + (dir / "ok.txt").string();
  run(common + " --dump " + (dir / "a.json").string(), &status);
  EXPECT_EQ(status, 0);
  std::string first = slurp(dir / "a.json");
  run(common + " --dump " + (dir / "b.json").string(), &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(first, slurp(dir / "b.json")) << "same seed and script give the same dump, byte for byte";
  // Parsing throws on empty text, so two dumps that were both never written cannot pass as equal.
  auto j = nlohmann::json::parse(first);
  // The script waits 30 frames and then plays 10; the dump in the middle was taken at 30.
  EXPECT_EQ(j["frame"], 40);
  EXPECT_EQ(nlohmann::json::parse(slurp(dir / "mid.json"))["frame"], 30);
  EXPECT_TRUE(j["nodes"].contains("children"));
  fs::remove_all(dir);
}

}  // namespace

namespace {

TEST(ScriptPreambleTest, TheFirstLinesSetTheRunUp) {
  eng::ScriptPreamble p;
  std::string error;
  // The preamble ends at the first ordinary command, here "frames". The comment line before it is
  // skipped, and "store" keeps the rest of its line as text.
  ASSERT_TRUE(
      eng::readScriptPreamble("# a session\nseed 42\ndevice-language ja\nstart stage:3\n"
                              "store {\"iUserCoin\":5,\"language\":\"JP\"}\nframes 10\ntap 1 2\n",
                              p, error))
      << error;
  EXPECT_TRUE(p.hasSeed);
  EXPECT_EQ(p.seed, 42u);
  EXPECT_EQ(p.deviceLanguage, "ja");
  EXPECT_EQ(p.start, "stage:3");
  ASSERT_TRUE(p.hasStore);
  EXPECT_EQ(p.store, "{\"iUserCoin\":5,\"language\":\"JP\"}");

  struct Case {
    const char* script;
    const char* error;
  };
  // Broken JSON has to come back as an error like the others. 18446744073709551615 is the largest
  // unsigned 64-bit number and would turn into -1 if it were read as signed before the range
  // check; -2147483649 is one below the lowest value allowed.
  const Case bad[] = {
      {"frames 1\nseed 3\n", "2: seed: sets the run up, so it must come before the script's other commands"},
      {"seed -1\n", "1: seed: needs a whole number >= 0, not '-1'"},
      {"start\n", "1: start: takes 1 argument"},
      {"store [1,2]\n", "1: store: needs a JSON object of whole numbers and texts"},
      {"store {\"a\":1.5}\n", "1: store: needs a JSON object of whole numbers and texts"},
      {"store {\"a\":\n", "1: store: needs a JSON object of whole numbers and texts"},
      {"store {\"iUserCoin\":99999999999}\n",
       "1: store: \"iUserCoin\" needs a whole number from -2147483648 to 2147483647, not 99999999999"},
      {"store {\"a\":18446744073709551615}\n",
       "1: store: \"a\" needs a whole number from -2147483648 to 2147483647, not 18446744073709551615"},
      {"store {\"a\":-2147483649}\n",
       "1: store: \"a\" needs a whole number from -2147483648 to 2147483647, not -2147483649"},
  };
  for (const auto& c : bad) {
    // A new preamble for each case, so nothing set by an earlier script carries over.
    eng::ScriptPreamble q;
    EXPECT_FALSE(eng::readScriptPreamble(c.script, q, error)) << c.script;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace

namespace {

// The program's own options (the game's --sandbox-store, --autoplay and --host,
// registered at start-up, and one of this test's): parsed into RunOptions::extra and listed in the usage
// text after the option they name, with the engine's lines unchanged around them.
TEST(RunOptionsTest, TheProgramsOwnOptionsAreParsedAndListedWhereItSays) {
  eng::ExtraOption shade;
  shade.name = "--shade";
  shade.usage = "  --shade NAME           a test's own option\n";
  shade.after = "--dump";
  // The number of words the option takes; --host in the table below takes two.
  shade.values = 1;
  // Gets the collected values. Returning false refuses the command line, with the text in e as the
  // error.
  shade.check = [](const std::vector<std::string>& v, std::string& e) {
    if (v[0] != "none") return true;
    e = "no shade";
    return false;
  };
  // Must come before usageText() and parseOptions(), which take the option from the program-wide
  // list.
  eng::addOption(shade);
  const std::string usage = eng::usageText();
  // Searching backwards from position 0 can match just at the start, so this asks whether the text
  // begins with the line.
  EXPECT_EQ(usage.rfind("Usage: silkhand [OPTION]...\n", 0), 0u);
  const size_t dump = usage.find("  --dump FILE "), own = usage.find(shade.usage),
               shot = usage.find("  --screenshot FILE      write a 720x1136 PNG at the end of the run\n"),
               sandbox = usage.find("  --sandbox-store        purchases complete at once (desktop host)\n"),
               budget = usage.find("  --texture-budget MIB ");
  // A text not found has the largest possible position. With own and sandbox found, the order
  // checked below also proves that dump and shot were found.
  ASSERT_NE(own, std::string::npos);
  ASSERT_NE(sandbox, std::string::npos);
  EXPECT_TRUE(dump < own && own < shot && shot < sandbox && sandbox < budget) << usage;

  struct Case {
    std::vector<std::string> args;
    const char* error;  // "" when the line is taken
    std::map<std::string, std::vector<std::string>> extra;
  };
  // An option without values is kept with an empty list, while "--shade=" has one value that is
  // empty. For an option of two values, "=" gives the first and the next word the second. After
  // "--" even a known option is a plain argument, and those are refused.
  const Case cases[] = {
      {{"--shade", "blue", "--headless", "--sandbox-store"}, "", {{"--sandbox-store", {}}, {"--shade", {"blue"}}}},
      {{"--headless"}, "", {}},
      {{"--shade"}, "option --shade needs a value", {}},
      {{"--shade", "none"}, "no shade", {}},
      {{"--shady"}, "unknown option '--shady'", {}},
      // GNU's forms: a value after "=", "--" ending the options, a word that is no option.
      {{"--shade=blue", "--frames=10"}, "", {{"--shade", {"blue"}}}},
      {{"--shade="}, "", {{"--shade", {""}}}},
      {{"--shade=none"}, "no shade", {}},
      {{"--sandbox-store=1"}, "option --sandbox-store takes no value", {}},
      {{"--headless=yes"}, "option --headless takes no value", {}},
      {{"--headless", "--"}, "", {}},
      {{"--", "--headless"}, "unexpected argument '--headless'", {}},
      {{"stage:3"}, "unexpected argument 'stage:3'", {}},
      {{"-"}, "unexpected argument '-'", {}},
      {{"-x"}, "unknown option '-x'", {}},
      // The game's --host may be given again: each answer is kept, in order.
      {{"--host", "a", "1", "--host=b", "missing"}, "", {{"--host", {"a", "1", "b", "missing"}}}},
      {{"--host", "a"}, "option --host needs a name and a value", {}},
      {{"--host", "a", "1e3"}, "option --host a needs a whole number or 'missing', not '1e3'", {}},
      {{"--autoplay=1"}, "option --autoplay takes no value", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words{"silkhand"};
    words.insert(words.end(), c.args.begin(), c.args.end());
    // The pointers lead into the strings of words, so they are taken once that list is complete;
    // adding to it later could move the strings.
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    eng::RunOptions o;
    std::string error;
    // Parsing must succeed exactly when the expected error is empty. words[1] can serve as the
    // label because each case has at least one argument.
    EXPECT_EQ(eng::parseOptions(int(argv.size()), argv.data(), o, error), *c.error == '\0') << words[1];
    EXPECT_EQ(error, c.error) << words[1];
    // Compared after failures as well: in these cases a refused line leaves nothing in extra.
    EXPECT_EQ(o.extra, c.extra) << words[1];
  }
}

}  // namespace
