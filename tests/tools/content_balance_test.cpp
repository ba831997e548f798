// The balance of the default pack: the player of game/data/ModelPlayer.h wins
// every stage with the skills its own coins buy, and the checker rejects
// stages it cannot win in time or that come too close too often.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/data/ModelPlayer.h"
#include "tests/tools/tool_fixture.h"
#include "tools/common/csv_table.h"
#include "tools/common/stage_rules.h"
#include "tools/common/stage_work.h"

namespace fs = std::filesystem;

namespace {

using namespace tooltest;

// A stage row of one page and one round: hammer, axe and scissors, n each.
std::string oneRound(int pages, int n) {
  std::string row =
      std::to_string(pages) + ",3," + std::to_string(n) + ",4," + std::to_string(n) + ",7," + std::to_string(n);
  for (int i = 7; i < content::kStageColumns; ++i) row += ",0";
  return row;
}

}  // namespace

// The player, with the skills its coins buy, wins every stage with the margin
// of its place in the game, on the generator's worst field too, the zones come
// harder one after the other, and no more than five stages in a row come under
// 8 s.
TEST(ContentBalance, PlayerWinsEveryStageWithTheSkillsItsCoinsBuy) {
  content::CsvTable stage, enemy, layout;
  ASSERT_TRUE(stage.openFile((kPack / "StageData.csv").string()));
  ASSERT_TRUE(enemy.openFile((kPack / "EnemyData.csv").string()));
  ASSERT_TRUE(layout.openFile((kPack / "EnemyLocationData.csv").string()));
  const auto shapes = content::stageShapes(stage, enemy, layout);
  const auto plays = content::playAll(shapes);
  ASSERT_EQ(plays.size(), 900u);
  int run = 0;
  double lastZoneMean = 1e9;
  for (int z = 0; z < 9; ++z) {
    double sum = 0;
    for (int s = 100 * z + 1; s <= 100 * z + 100; ++s) {
      const double margin = plays[size_t(s - 1)].outcome.margin;
      sum += margin;
      EXPECT_GE(margin, content::leastMargin(s)) << "stage " << s;
      const modelplayer::Outcome all = modelplayer::play(content::withBriefing(shapes[size_t(s - 1)]),
                                                         plays[size_t(s - 1)].before.skills, content::kDesignFields);
      EXPECT_GE(all.worst, content::leastMargin(s)) << "stage " << s << ": the worst of its fields";
      run = margin < content::kCloseMargin ? run + 1 : 0;
      EXPECT_LE(run, content::kLongestCloseRun) << "stage " << s;
    }
    EXPECT_LT(sum / 100, lastZoneMean) << "zone " << z + 1 << " is no easier than the one before";
    lastZoneMean = sum / 100;
  }
}

TEST(ContentBalance, CheckerRejectsAStageThePlayerCannotWinInTime) {
  ASSERT_TRUE(fs::exists(kPack / "StageData.csv")) << "build the content_pack target first";
  const fs::path dir = kBin / "tools-test-scratch" / (std::to_string(getpid()) + "-balance");
  fs::remove_all(dir);
  fs::create_directories(dir.parent_path());
  fs::copy(kPack, dir, fs::copy_options::recursive);
  const auto pristine = lines(dir / "StageData.csv");
  const auto pristineEnemies = lines(dir / "EnemyData.csv");
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::string>> rows;  // stage, row
    std::string expected;
  };
  // With the skills of stage 300 (A2 B1 C1) two rounds of 3 x 9 on seven
  // pages are lost by far; one round of 3 x 9 on one page leaves 34 s. With
  // those of stages 401 to 406 (A2 B1 C2 G1) one round of 3 x 9 on five pages
  // leaves 5.4 s: won, but six of them in a row are too many.
  std::vector<std::pair<int, std::string>> closeRun;
  for (int s = 401; s <= 406; ++s) closeRun.push_back({s, oneRound(5, 9)});
  const Case cases[] = {
      {"a stage lost",
       {{300, oneRound(7, 9).replace(oneRound(7, 9).find(",0,0,0,0,0,0"), 12, ",5,9,8,9,9,9")}},
       "StageData.csv:300: stage 300: the player (54 finds on 7 pages, 2 rounds,"},
      {"six close stages in a row", closeRun, "StageData.csv:406: stage 406: the 6th stage in a row"},
      {"a fair stage", {{300, oneRound(1, 9)}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto rows = pristine;
    auto enemies = pristineEnemies;
    for (const auto& [stage, row] : c.rows) {
      rows[size_t(stage - 1)] = row;
      enemies[size_t(stage - 1)] = "0,0,0,0,0";
    }
    writeLines(dir / "StageData.csv", rows);
    writeLines(dir / "EnemyData.csv", enemies);
    auto [status, out] = run((kBin / "silkhand-content-check").string() + " " + dir.string() + " --no-decode");
    if (c.expected.empty()) {
      EXPECT_EQ(status, 0) << out;
    } else {
      EXPECT_EQ(status, 1) << out;
      EXPECT_NE(out.find(c.expected), std::string::npos) << out;
      EXPECT_EQ(out.find("StageData.csv:405"), std::string::npos) << out;
    }
  }
  fs::remove_all(dir);
}
