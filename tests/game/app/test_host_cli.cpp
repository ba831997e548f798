// The host and audio services seen from a headless run of the program.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/support/cli.h"

namespace fs = std::filesystem;

namespace {

using testutil::runSilkhand;

TEST(HostCli, ScriptCommandsAndDumpSections) {
  fs::path dir = fs::temp_directory_path() / ("silkhand-hostcli-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "ok.txt") << "host IsNewVersionAvailable 1\nhost showAd missing\npay 3000\nclock 86400\nwait 1\n";
  std::ofstream(dir / "bad.txt") << "wait 1\nhost IsNewVersionAvailable maybe\n";

  std::string out;
  ASSERT_EQ(runSilkhand("--data-dir " + (dir / "data").string() + " --script " + (dir / "ok.txt").string() +
                            " --dump " + (dir / "d.json").string(),
                        out),
            0)
      << out;
  std::ifstream in(dir / "d.json");
  auto d = nlohmann::ordered_json::parse(in);
  // The purchase went to the player record on disk (a fresh record holds 2000).
  EXPECT_EQ(d["settings"]["iUserCoin"], 5000);
  for (const char* key : {"sounds", "music", "effectsVolume", "hostCalls", "alerts", "game", "log"}) {
    EXPECT_TRUE(d.contains(key)) << key;
  }
  // The run starts on the title, which draws a track and holds it paused.
  EXPECT_EQ(d["music"]["file"].get<std::string>().rfind("music/Music", 0), 0u) << d["music"].dump();
  EXPECT_EQ(d["music"]["playing"], false);
  EXPECT_EQ(d["music"]["paused"], true);
  EXPECT_EQ(d["music"]["volume"], 1.0);
  // The sections keep the order the runner documents.
  std::vector<std::string> keys;
  for (auto& [k, v] : d.items()) keys.push_back(k);
  auto pos = [&](const std::string& k) { return std::find(keys.begin(), keys.end(), k) - keys.begin(); };
  EXPECT_LT(pos("settings"), pos("sounds"));
  EXPECT_LT(pos("sounds"), pos("music"));
  EXPECT_LT(pos("effectsVolume"), pos("hostCalls"));
  EXPECT_LT(pos("hostCalls"), pos("alerts"));
  EXPECT_LT(pos("alerts"), pos("game"));
  EXPECT_EQ(keys.back(), "log");

  out.clear();
  EXPECT_EQ(runSilkhand("--data-dir " + (dir / "data").string() + " --script " + (dir / "bad.txt").string(), out), 2);
  EXPECT_NE(out.find("2: host: needs a whole number or 'missing', not 'maybe'"), std::string::npos) << out;
  fs::remove_all(dir);
}

// The title asks its first questions before a script's first line runs: only
// answers given on the command line reach them.
TEST(HostCli, AnswersFromTheCommandLineHoldFromTheFirstFrame) {
  fs::path dir = fs::temp_directory_path() / ("silkhand-hostanswers-" + std::to_string(getpid()));
  fs::create_directories(dir);
  auto run = [&](const std::string& answers) {
    std::string out;
    EXPECT_EQ(runSilkhand("--data-dir " + (dir / "data").string() + " --start title " + answers +
                              " --frames 120 --dump " + (dir / "d.json").string(),
                          out),
              0)
        << out;
    std::ifstream in(dir / "d.json");
    return nlohmann::ordered_json::parse(in);
  };
  std::function<bool(const nlohmann::ordered_json&)> hasUpdatePrompt = [&](const nlohmann::ordered_json& n) {
    if (n["type"] == "UpdateLayer" && n["shown"]) return true;
    for (const auto& c : n["children"])
      if (hasUpdatePrompt(c)) return true;
    return false;
  };
  auto d = run("--host IsNewVersionAvailable 1 --host showAd missing");
  EXPECT_TRUE(hasUpdatePrompt(d["nodes"]));
  bool asked = false;
  for (const auto& c : d["hostCalls"])
    if (c["method"] == "IsNewVersionAvailable") asked = c["found"] && c["result"] == 1;
  EXPECT_TRUE(asked) << d["hostCalls"].dump();
  EXPECT_FALSE(hasUpdatePrompt(run("")["nodes"]));
  fs::remove_all(dir);
}

}  // namespace
