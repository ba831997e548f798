// From launch to play through the runner, as a person taps: title, zone map,
// stage map, stage 1; and the start scenes of the navigation screens.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

int runSilkhand(const std::string& args, std::string& out) {
  std::string cmd = std::string(SILKHAND_BINARY_DIR) + "/silkhand --headless " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  char buf[512];
  while (p && fgets(buf, sizeof buf, p)) out += buf;
  int rc = p ? pclose(p) : -1;
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

class MenusCli : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(SILKHAND_BINARY_DIR) / "content" / "StageData.csv")) GTEST_SKIP() << "no content pack";
    dir = fs::path(SILKHAND_BINARY_DIR) / "test-tmp" / ("menus-cli-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  nlohmann::ordered_json run(const std::string& args, const std::string& script) {
    std::ofstream(dir / "script.txt") << script;
    std::string out;
    EXPECT_EQ(runSilkhand("--data-dir " + (dir / "data").string() + " " + args + " --script " +
                              (dir / "script.txt").string() + " --dump " + (dir / "dump.json").string(),
                          out),
              0)
        << out;
    std::ifstream in(dir / "dump.json");
    return nlohmann::ordered_json::parse(in);
  }
  fs::path dir;
};

TEST_F(MenusCli, FromLaunchThroughTheMapsIntoStageOne) {
  // Start (cx + 121, cy + 149), zone 1 (cx, cy + 127), stage 1 (cx - 260, cy + 350).
  auto d = run("", "wait 2\ntap 481 717\nwait 1\ntap 360 695\nwait 1\ntap 100 918\nwait 3\n");
  EXPECT_EQ(d["scene"], "GameScene");
  EXPECT_EQ(d["game"]["curZone"], 1);
  EXPECT_EQ(d["game"]["curStage"], 1);
  EXPECT_EQ(d["game"]["play"]["gameState"], 7);
  EXPECT_EQ(d["game"]["language"], "EN");
  // The title drew a track and the zone map let it play.
  EXPECT_TRUE(d["music"]["playing"]) << d["music"].dump();
  std::vector<std::string> calls;
  for (const auto& c : d["hostCalls"]) calls.push_back(c["method"]);
  EXPECT_EQ(calls, (std::vector<std::string>{"hideAd", "IsNewVersionAvailable", "showAd"}));
}

TEST_F(MenusCli, StartScenesOfTheMaps) {
  auto d = run("--start stages:4", "frames 40\n");
  EXPECT_EQ(d["scene"], "StageScene");
  EXPECT_EQ(d["game"]["curZone"], 4);
  // A start scene other than the title leaves the title's once-per-process work undone.
  EXPECT_TRUE(d["hostCalls"].empty()) << d["hostCalls"].dump();
  d = run("--start zones", "frames 1\n");
  EXPECT_EQ(d["scene"], "ZoneScene");
  std::string out;
  EXPECT_EQ(runSilkhand("--start stages:10", out), 2);
  EXPECT_NE(out.find("zone must be 1"), std::string::npos) << out;
}

}  // namespace
