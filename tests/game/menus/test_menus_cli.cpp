// From launch to play through the runner, as a person taps: title, zone map,
// stage map, stage 1; and the start scenes of the navigation screens.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/cli.h"

namespace fs = std::filesystem;

namespace {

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
    EXPECT_EQ(testutil::runSilkhand("--data-dir " + (dir / "data").string() + " " + args + " --script " +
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
  auto d = run("", "wait 2\ntap 481 717\nwait 1\ntap 360 695\nwait 1\ntap 100 918\nframes 1\n");
  EXPECT_EQ(d["scene"], "GameScene");
  EXPECT_EQ(d["game"]["curZone"], 1);
  EXPECT_EQ(d["game"]["curStage"], 1);
  EXPECT_TRUE(d["game"]["play"].is_object());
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
  EXPECT_EQ(testutil::runSilkhand("--data-dir " + (dir / "data").string() + " --start stages:10", out), 2);
  EXPECT_NE(out.find("zone must be 1"), std::string::npos) << out;
}

}  // namespace
