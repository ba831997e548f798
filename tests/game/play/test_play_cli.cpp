// The play scene from the command line, on the default content pack: start a
// stage, tap a target the dump names, and read the result back from the dump.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/cli.h"

namespace fs = std::filesystem;

namespace {

using testutil::runSilkhand;

nlohmann::ordered_json readJson(const fs::path& f) {
  std::ifstream in(f);
  return nlohmann::ordered_json::parse(in);
}

class PlayCli : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(SILKHAND_BINARY_DIR) / "content" / "StageData.csv")) GTEST_SKIP() << "no content pack";
    dir = fs::path(SILKHAND_BINARY_DIR) / "test-tmp" / ("play-cli-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // A run of stage n with a fresh data folder and the script.
  nlohmann::ordered_json run(int stage, const std::string& script, const std::string& name) {
    std::ofstream(dir / (name + ".txt")) << script;
    fs::remove_all(dir / "data");
    std::string out;
    EXPECT_EQ(runSilkhand("--seed 7 --data-dir " + (dir / "data").string() + " --start stage:" + std::to_string(stage) +
                              " --script " + (dir / (name + ".txt")).string() + " --dump " +
                              (dir / (name + ".json")).string(),
                          out),
              0)
        << out;
    return readJson(dir / (name + ".json"));
  }
  fs::path dir;
};

TEST_F(PlayCli, TapOnATargetNamedByTheDumpCountsAndPays) {
  auto before = run(12, "frames 300\n", "before");
  const auto& play = before["game"]["play"];
  ASSERT_EQ(play["gameState"], 7);
  EXPECT_EQ(before["game"]["curStage"], 12);
  EXPECT_EQ(before["game"]["curZone"], 1);
  EXPECT_EQ(play["slots"].size(), 42u * play["pages"].get<size_t>());
  // The first target of round 1 and a shown slot of it on the first screen.
  const int id = play["stageRow"][1], count = play["stageRow"][2];
  const nlohmann::ordered_json* slot = nullptr;
  for (const auto& s : play["slots"])
    if (s["kind"] == id && s["shown"] && s["x"].get<double>() > 40 && s["x"].get<double>() < 680) {
      slot = &s;
      break;
    }
  ASSERT_NE(slot, nullptr);
  char tap[64];
  std::snprintf(tap, sizeof tap, "tap %.3f %.3f\n", (*slot)["x"].get<double>(), (*slot)["y"].get<double>());
  // The same seed gives the same field, so the tap lands on the same object.
  auto after = run(12, std::string("frames 300\n") + tap + "wait 1\n", "after");
  EXPECT_EQ(after["game"]["play"]["stageRow"][2], count - 1);
  EXPECT_EQ(after["settings"]["iUserCoin"], 2001);
  bool correct = false;
  for (const auto& s : after["sounds"]) correct = correct || s == "sound/HitCorrect.WAV";
  EXPECT_TRUE(correct) << after["sounds"].dump();
}

TEST_F(PlayCli, StageOutsideTheGameIsRefused) {
  std::string out;
  EXPECT_EQ(runSilkhand("--data-dir " + (dir / "data").string() + " --start stage:901", out), 2);
  EXPECT_NE(out.find("stage must be 1"), std::string::npos) << out;
}

}  // namespace
