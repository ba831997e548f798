// The play scene from the command line, on the default content pack: start a
// stage, tap a target the dump names, and read the result back from the dump;
// what the board and the frame show of a round and of a field of pages.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "tests/support/cli.h"

namespace fs = std::filesystem;

namespace {

using testutil::runSilkhand;

nlohmann::ordered_json readJson(const fs::path& f) {
  std::ifstream in(f);
  return nlohmann::ordered_json::parse(in);
}

// The node of the dump with the name, or null.
const nlohmann::ordered_json* named(const nlohmann::ordered_json& n, const std::string& name) {
  if (n.contains("name") && n["name"] == name) return &n;
  if (n.contains("children"))
    for (const auto& c : n["children"])
      if (const auto* f = named(c, name)) return f;
  return nullptr;
}

// The first stage after stage 1 (which opens with the tutorial) of the default
// pack's table for which pick says yes to its row (columns 0 … 48), or 0.
int firstStage(const std::function<bool(const std::vector<int>&)>& pick) {
  std::ifstream in(fs::path(SILKHAND_BINARY_DIR) / "content" / "StageData.csv");
  std::string line;
  for (int stage = 1; std::getline(in, line); ++stage) {
    std::vector<int> row;
    std::stringstream fields(line);
    for (std::string f; std::getline(fields, f, ',');) row.push_back(std::atoi(f.c_str()));
    row.resize(49);
    if (stage > 1 && pick(row)) return stage;
  }
  return 0;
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

TEST_F(PlayCli, ARoundShowsOnlyThePlatesAndRowsOfItsTargets) {
  // A first round with two targets of three, the empty one anywhere.
  const int stage = firstStage([](const std::vector<int>& r) { return (r[2] > 0) + (r[4] > 0) + (r[6] > 0) == 2; });
  ASSERT_GT(stage, 0) << "no stage opens with two targets";
  auto d = run(stage, "frames 60\ndump " + (dir / "board.json").string() + "\nframes 270\n", "two");
  auto board = readJson(dir / "board.json");
  const auto& row = d["game"]["play"]["stageRow"];
  ASSERT_EQ(d["game"]["play"]["gameState"], 7);
  for (int t = 0; t < 3; ++t) {
    const bool asked = row[2 * t + 2].get<int>() > 0;
    const std::string n = std::to_string(t);
    for (const std::string& name : {"row" + n, "nameLabel" + n, "countLabel" + n}) {
      ASSERT_NE(named(board["nodes"], name), nullptr) << name;
      EXPECT_EQ((*named(board["nodes"], name))["shown"], asked) << name;
    }
    for (const std::string& name : {"targetPlate" + n, "targetCount" + n, "targetName" + n}) {
      ASSERT_NE(named(d["nodes"], name), nullptr) << name;
      EXPECT_EQ((*named(d["nodes"], name))["shown"], asked) << name;
    }
  }
}

TEST_F(PlayCli, AFieldOfPagesShowsADotForEachPageWithThePageInViewLit) {
  const int several = firstStage([](const std::vector<int>& r) { return r[0] >= 3; });
  const int one = firstStage([](const std::vector<int>& r) { return r[0] == 1; });
  ASSERT_GT(several, 0);
  ASSERT_GT(one, 0);
  // On the first page, then dragged two pages on (the dots follow the drag).
  auto first = run(several, "frames 330\n", "first");
  auto dragged = run(several, "frames 330\ndrag 660 600 60 600 0.5\ndrag 660 600 60 600 0.5\nwait 1\n", "dragged");
  auto single = run(one, "frames 330\n", "single");
  for (const auto* d : {&first, &dragged, &single}) {
    const auto& play = (*d)["game"]["play"];
    ASSERT_EQ(play["gameState"], 7);
    const int pages = play["pages"];
    const int inView = static_cast<int>(std::lround(-play["offsetX"].get<double>() / 670));
    int shown = 0;
    for (int p = 0; p < 7; ++p) {
      const auto* dot = named((*d)["nodes"], "pageDot" + std::to_string(p));
      ASSERT_NE(dot, nullptr);
      if (!(*dot)["shown"]) continue;
      ++shown;
      EXPECT_EQ((*dot)["image"], p == inView ? "images/PageDotOn.png" : "images/PageDot.png") << p;
    }
    EXPECT_EQ(shown, pages > 1 ? pages : 0) << "pages " << pages;
  }
  EXPECT_EQ(first["game"]["play"]["offsetX"], 0);
  EXPECT_LT(dragged["game"]["play"]["offsetX"].get<double>(), -670);
}

TEST_F(PlayCli, StageOutsideTheGameIsRefused) {
  std::string out;
  EXPECT_EQ(runSilkhand("--data-dir " + (dir / "data").string() + " --start stage:901", out), 2);
  EXPECT_NE(out.find("stage must be 1"), std::string::npos) << out;
}

}  // namespace
