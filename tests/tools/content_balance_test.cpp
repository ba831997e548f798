// The balance of the default pack: the model player of
// tools/common/stage_rules.h wins every stage, and the checker rejects stages
// it cannot win or that come too close too often.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/tools/tool_fixture.h"
#include "tools/common/csv_table.h"
#include "tools/common/stage_rules.h"
#include "tools/common/stage_work.h"

namespace fs = std::filesystem;

namespace {

using namespace tooltest;

// A stage row of one page and one round: hammer, axe and scissors, n each.
std::string oneRound(int pages, int n) {
  std::string row = std::to_string(pages) + ",3," + std::to_string(n) + ",4," + std::to_string(n) + ",7," + std::to_string(n);
  for (int i = 7; i < content::kStageColumns; ++i) row += ",0";
  return row;
}

struct Margins {
  std::vector<double> margin;
  std::vector<int> pages;
};

Margins marginsOf(const fs::path& pack) {
  content::CsvTable stage, enemy, layout;
  EXPECT_TRUE(stage.openFile((pack / "StageData.csv").string()));
  EXPECT_TRUE(enemy.openFile((pack / "EnemyData.csv").string()));
  EXPECT_TRUE(layout.openFile((pack / "EnemyLocationData.csv").string()));
  Margins m;
  for (int r = 0; r < stage.getRows(); ++r) {
    const content::StageWork w = content::stageWork(stage, enemy, layout, r);
    m.margin.push_back(content::marginSeconds(r + 1, w.pages, w.finds, w.obstacleKinds));
    m.pages.push_back(w.pages);
  }
  return m;
}

}  // namespace

// Every stage is won with time to spare; the margin falls from at least 25 s
// in zone 1 to at least 5 s in zone 9 (boss stages may be harder, never under
// 3 s), and no more than five stages in a row come within 5 s.
TEST(ContentBalance, ModelPlayerWinsEveryStageWithAMarginThatFallsSmoothly) {
  const Margins m = marginsOf(kPack);
  ASSERT_EQ(m.margin.size(), 900u);
  int run = 0;
  double lastZoneMean = 1e9;
  for (int z = 0; z < 9; ++z) {
    double sum = 0, least = 1e9;
    for (int s = 100 * z + 1; s <= 100 * z + 100; ++s) {
      const double margin = m.margin[size_t(s - 1)];
      sum += margin;
      const bool boss = s > 100 && s % 10 == 0;
      if (!boss) least = std::min(least, margin);
      EXPECT_GE(margin, content::kLeastMargin) << "stage " << s;
      run = margin < content::kCloseMargin ? run + 1 : 0;
      EXPECT_LE(run, content::kLongestCloseRun) << "stage " << s;
    }
    EXPECT_GE(least, 25 - 2.5 * z) << "zone " << z + 1;
    EXPECT_LT(sum / 100, lastZoneMean) << "zone " << z + 1 << " is no harder than the one before";
    lastZoneMean = sum / 100;
  }
  EXPECT_GE(lastZoneMean, 5);
}

TEST(ContentBalance, CheckerRejectsAStageTheModelPlayerCannotWin) {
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
  // One page, one round of 3 x 9 finds at 1.768 s and no obstacles leaves
  // 63 - 4 - 27 x 1.768 - 1 = 10.3 s; 3 x 8 on four pages (2.272 s a find)
  // leaves 3.5 s, close but won; two rounds of 3 x 9 on seven pages lose.
  std::vector<std::pair<int, std::string>> closeRun;
  for (int s = 301; s <= 306; ++s) closeRun.push_back({s, oneRound(4, 8)});
  const Case cases[] = {
      {"a stage lost", {{300, oneRound(7, 9).replace(oneRound(7, 9).find(",0,0,0,0,0,0"), 12, ",5,9,8,9,9,9")}},
       "StageData.csv:300: stage 300: the model player (54 finds at 2.78 s on 7 pages, 2 rounds, 0 obstacle taps) runs out of time"},
      {"six close stages in a row", closeRun, "StageData.csv:306: stage 306: the 6th stage in a row"},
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
    }
  }
  fs::remove_all(dir);
}
