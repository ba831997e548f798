// Esc and Space or Enter in the game, played headless as a script: each key
// goes to the dialog on top through its own button, or does nothing.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/support/cli.h"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;
using testutil::runSilkhand;

namespace {

// Walks the dumped node tree depth first, testing a node before its children, and stops at the
// first match. A node without a "type" is tolerated, but each one visited needs a "children"
// array, since const operator[] must not be given a missing key. The result points into n, so the
// parsed dump has to outlive it.
const json* findType(const json& n, const std::string& type) {
  if (n.value("type", "") == type) return &n;
  for (const auto& c : n["children"])
    if (const json* r = findType(c, type)) return r;
  return nullptr;
}

// Same walk as findType, by name: where several nodes share a name, the first in depth-first order
// wins.
const json* findName(const json& n, const std::string& name) {
  if (n.value("name", "") == name) return &n;
  for (const auto& c : n["children"])
    if (const json* r = findName(c, name)) return r;
  return nullptr;
}

// A node that is not in the tree counts as not shown, so EXPECT_FALSE(shown(...)) accepts both a
// hidden layer and one that was never built.
bool shown(const json& d, const std::string& name) {
  const json* n = findName(d["nodes"], name);
  return n && (*n)["shown"].get<bool>();
}

TEST(KeysCli, EachKeyGoesToTheDialogOnTopThroughItsOwnButton) {
  const fs::path dir = fs::temp_directory_path() / ("silkhand-keyscli-" + std::to_string(getpid()));
  // An empty start leaves out --start. The word BEFORE in a script marks where the first dump's
  // path goes.
  struct Case {
    const char* what;
    std::string start, script;
    std::function<void(const json& before, const json& after)> check;
  };
  // Stage 2 has no tutorial; its hint button is at (169, 144), the fail
  // dialog's extra 30 seconds at (534, 358) (without the video button, as on the desktop).
  const Case cases[] = {
      {"on the title Esc does nothing", "", "wait 3\nkey back\nkey confirm\nwait 1\n",
       [](const json& b, const json& a) {
         EXPECT_EQ(a["scene"], "StartScene");
         // Comparing the whole tree catches any change the two keys made to it, not only a new
         // dialog.
         EXPECT_EQ(a["nodes"], b["nodes"]);
       }},
      {"Esc pauses play, and again goes on", "stage:2", "wait 8\nkey back\nframes 1\ndump BEFORE\nkey back\nwait 3\n",
       [](const json& b, const json& a) {
         EXPECT_TRUE(shown(b, "pauseLayer"));
         EXPECT_TRUE(b["game"]["play"]["clockStopped"].get<bool>());
         EXPECT_FALSE(shown(a, "pauseLayer"));
         // A hidden pause layer alone would not prove that play resumed; the clock must also have
         // run down in the three seconds after the second Esc.
         EXPECT_LT(a["game"]["play"]["timeLeft"].get<int>(), b["game"]["play"]["timeLeft"].get<int>());
       }},
      {"Esc waits while the quest board covers the field", "stage:2", "wait 0.5\nkey back\nwait 6\n",
       [](const json&, const json& a) { EXPECT_FALSE(shown(a, "pauseLayer")); }},
      {"Enter presses a message box's one button", "stage:2",
       "store {\"iUserCoin\":0}\nwait 8\ntap 169 144\nframes 1\ndump BEFORE\nkey confirm\nframes 1\n",
       [](const json& b, const json& a) {
         EXPECT_NE(findType(b["nodes"], "MsgLayer"), nullptr);
         EXPECT_EQ(findType(a["nodes"], "MsgLayer"), nullptr);
         EXPECT_FALSE(shown(a, "pauseLayer"));  // the key went to the box, not to the play below it
       }},
      {"Enter leaves a question alone, Esc is its close button", "stage:2",
       "store {\"iUserCoin\":5000}\nwait 200\ntap 534 358\nframes 1\nkey confirm\nframes 1\ndump BEFORE\nkey back\n"
       "frames 1\n",
       [](const json& b, const json& a) {
         // BEFORE is taken after Enter here, so this shows that the question survived that key.
         EXPECT_NE(findType(b["nodes"], "MsgLayer"), nullptr);
         EXPECT_EQ(findType(a["nodes"], "MsgLayer"), nullptr);
         EXPECT_TRUE(shown(a, "failLayer"));
         EXPECT_EQ(a["settings"]["iUserCoin"], 5000);  // closed, not bought
       }},
      {"Esc in the fail dialog is its way back to the stage map", "stage:2", "wait 200\nkey back\nframes 1\n",
       [](const json& b, const json& a) {
         EXPECT_TRUE(shown(b, "failLayer"));
         EXPECT_EQ(a["scene"], "StageScene");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets an empty folder, so coins or progress stored by one cannot reach the next.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string script = c.script;
    const std::string before = (dir / "before.json").string();
    // BEFORE is looked for first because scripts that hold it also hold "key back". Without it the
    // dump goes just ahead of the first Esc: "wait 200\nkey back\n" becomes "wait 200\ndump
    // <path>\nkey back\n".
    if (auto at = script.find("BEFORE"); at != std::string::npos)
      script.replace(at, 6, before);
    else if (auto key = script.find("key back"); key != std::string::npos)
      script.insert(key, "dump " + before + "\n");
    else
      script = "wait 3\ndump " + before + "\n" + script;
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the game starts.
    std::ofstream(dir / "s.txt") << script;
    std::string out;
    ASSERT_EQ(runSilkhand("--data-dir " + (dir / "data").string() + (c.start.empty() ? "" : " --start " + c.start) +
                              " --script " + (dir / "s.txt").string() + " --dump " + (dir / "after.json").string(),
                          out),
              0)
        << out;
    // The script itself writes the first dump in mid-run; --dump gives the state at the end.
    std::ifstream b(before), a(dir / "after.json");
    c.check(json::parse(b), json::parse(a));
  }
  fs::remove_all(dir);
}

}  // namespace
