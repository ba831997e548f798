// The stage set-up as a plain function of the tables: the play scene shows
// what the plan says, and hostile table values give a plan the field can hold,
// reported with the table's file and line.
#include <nlohmann/json.hpp>

#include <climits>
#include <functional>

#include "engine/log.h"
#include "engine/menu.h"
#include "engine/random.h"
#include "game/data/Tables.h"
#include "game/play/PlayTables.h"
#include "game/play/SpriteBtn.h"
#include "game/play/StagePlan.h"
#include "tests/game/play/play_fixture.h"

using playtest::logged;
using playtest::PlayTest;
using playtest::StageDef;

namespace {
// Looks at direct children only and keeps their order, so the scene test can compare entry i with
// plan.obstacles[i], and can tell the field's obstacles from a figure added to the scene itself.
std::vector<SpriteBtn*> obstaclesUnder(eng::Node* n) {
  std::vector<SpriteBtn*> out;
  for (auto& c : n->getChildren())
    if (auto* b = dynamic_cast<SpriteBtn*>(c.get())) out.push_back(b);
  return out;
}

// Five tables from their texts.
struct TextTables {
  // objectsEx gets no text, so it stays an empty table in each case.
  HCSVFile stages, objects, objectsEx, enemies, layouts;
  TextTables(const std::string& s, const std::string& o, const std::string& e, const std::string& l) {
    stages.parseText(s);
    objects.parseText(o);
    enemies.parseText(e);
    layouts.parseText(l);
  }
  stageplan::Tables tables() const { return {stages, objects, objectsEx, enemies, layouts}; }
};
}  // namespace

// Stage 4: three pages, two rounds, a layout of a stone and an iron plate on
// pages 0 and 1 and a roaming figure 6 s after the field is shown.
TEST_F(PlayTest, SceneShowsThePlanOfItsStage) {
  writeObjects(20);
  // A grid row spans the pages side by side, six columns each. The 2 in column 0 is page 0, slot
  // 0; the 3 in column 11 is page 1, column 5, so slot 5.
  std::string grid = "layout 1\n2,0,0,0,0,0,0,0,0,0,0,3\n";
  // Rows 1 to 6 complete the seven rows. The 3 in column 6 of the last one is page 1, column 0, so
  // its slot is 6 * 6 + 0 = 36.
  for (int g = 1; g < 7; ++g) grid += g == 6 ? "0,0,0,0,0,0,3,0,0,0,0,0\n" : "0,0,0,0,0,0,0,0,0,0,0,0\n";
  writeFile("EnemyLocationData.csv", grid);
  // Targets go in pairs of kind and count. {0, 0} fills up the first round, so its total is 2 + 1
  // = 3 and the 3 of kind 9 belong to the second round.
  writeStages({{4, {3, {{5, 2}, {7, 1}, {0, 0}, {9, 3}}, {1, 2, 1, 30, 2}}}});

  // The plan made here and the one made by the scene must draw the same random numbers, so the
  // generator gets the same seed before each.
  eng::random::seed(42);
  const stageplan::Plan plan =
      stageplan::planStage(4,
                           {*playtables::open(tables::kStageDataFile), *playtables::open(tables::kObjectDataFile),
                            *playtables::open(tables::kObjectDataExFile), *playtables::open(tables::kEnemyDataFile),
                            *playtables::open(tables::kEnemyLocationDataFile)},
                           rules::prizePercent(std::nullopt));
  EXPECT_EQ(plan.pages, 3);
  EXPECT_EQ(plan.targetTotal, 3);
  ASSERT_EQ(plan.obstacles.size(), 3u);
  EXPECT_EQ(plan.obstacles[0].page, 0);
  EXPECT_EQ(plan.obstacles[0].slot, 0);
  EXPECT_EQ(plan.obstacles[0].kind, 2);
  EXPECT_EQ(plan.obstacles[1].page, 1);
  EXPECT_EQ(plan.obstacles[1].slot, 5);
  EXPECT_EQ(plan.obstacles[2].page, 1);
  EXPECT_EQ(plan.obstacles[2].slot, 36);
  EXPECT_EQ(plan.roamingKind, 30);
  // The table's delay of 2 comes out as a start of 6: four seconds are added to it.
  EXPECT_EQ(plan.roamingStart, 6);
  EXPECT_TRUE(plan.darkBackground);
  int fives = 0;
  for (int p = 0; p < plan.pages; ++p)
    for (int s = 0; s < GameScene::kSlots; ++s) fives += plan.slotKind[p][s] == 5;
  // A lower bound, since the test leaves room for more objects of kind 5 than the two asked for.
  EXPECT_GE(fives, 2);

  // Without this second seed the scene would go on from where planStage left the sequence, and its
  // slots could differ from the plan.
  eng::random::seed(42);
  startStage(4);
  // The loops below index the scene by the plan's pages, so a different count has to stop the test
  // here.
  ASSERT_EQ(gs()->pages(), plan.pages);
  for (int p = 0; p < plan.pages; ++p) {
    for (int s = 0; s < GameScene::kSlots; ++s) {
      EXPECT_EQ(gs()->getSlotKind(p, s), plan.slotKind[p][s]) << p << "/" << s;
      EXPECT_EQ(gs()->getSlotPicture(p, s), plan.slotPicture[p][s]) << p << "/" << s;
    }
  }
  const auto placed = obstaclesUnder(playtest::named<eng::Menu>(gs(), "objectMenu"));
  ASSERT_EQ(placed.size(), plan.obstacles.size());
  for (size_t i = 0; i < placed.size(); ++i) {
    nlohmann::ordered_json fields;
    placed[i]->dumpFields(fields);
    EXPECT_EQ(fields["kind"].get<int>(), plan.obstacles[i].kind) << i;
  }
  // The figure comes on the scene itself once its start has passed.
  frames(int(plan.roamingStart) * 60 - 10);
  EXPECT_TRUE(obstaclesUnder(gs()).empty());
  // The start is at 6 * 60 = 360 frames. The check above ran after 350, this one runs after 370,
  // which leaves ten frames of slack on either side.
  frames(20);
  ASSERT_EQ(obstaclesUnder(gs()).size(), 1u);
}

TEST(StagePlan, HostileTableValuesGiveAPlanTheFieldHolds) {
  const int big = INT_MAX;
  // Object 1 has two picture numbers and object 2 has none, which the cases on missing pictures
  // rely on.
  const std::string objects = "1,a,a,A,10101,10102\n2,b,b,B\n";
  // Layout 1: kind 9 over slot 0 of page 0, kind 7 over slot 5 of page 6.
  std::string layout = "l\n9";
  // Columns 1 to 40 are empty, so the 7 lands in column 41 = 6 * 6 + 5, the last column of the
  // seventh page.
  for (int c = 1; c < 41; ++c) layout += ",0";
  layout += ",7\n";
  struct Case {
    const char* what;
    std::string stages, enemies;
    // The cases pass lambdas with auto parameters; storing them here fixes the parameter as a
    // Plan.
    std::function<void(const stageplan::Plan&)> expect;
    const char* line;  // a part of a log line, or ""
  };
  const Case cases[] = {
      {"pages of the largest int", "2147483647,1,1\n", "", [](const auto& p) { EXPECT_EQ(p.pages, 7); },
       "StageData.csv:1: stage 1 has 2147483647 pages; playing 7"},
      {"negative pages, after blank lines", "\n\n-3,1,1\n", "", [](const auto& p) { EXPECT_EQ(p.pages, 1); },
       "StageData.csv:3: stage 1 has -3 pages; playing 1"},
      {"no row", "", "",
       [](const auto& p) {
         EXPECT_EQ(p.pages, 1);
         EXPECT_EQ(p.targetTotal, 0);
       },
       "StageData.csv:1: stage 1 has 0 pages; playing 1"},
      {"counts of the largest int", "1,1,2147483647,2,2147483647\n", "",
       [&](const auto& p) {
         // The two counts add up to 4294967294, far more than an int holds even after the placed
         // objects are taken off, so the number left out stops at INT_MAX.
         EXPECT_EQ(p.leftOut, big);
         // The first target takes the whole page before the second gets a slot.
         for (int s = 0; s < stageplan::kSlots; ++s) EXPECT_TRUE(p.slotKind[0][s] == 1) << s;
       },
       "StageData.csv:1: stage 1 asks for more objects than its 1 pages hold: 2147483647 left out"},
      {"negative counts and the smallest int as an id", "1,-2147483648,3,2,-5\n", "",
       [](const auto& p) {
         EXPECT_EQ(p.leftOut, 0);
         // Adding the raw counts would give 3 - 5 = -2; the total must stay positive.
         EXPECT_EQ(p.targetTotal, 1);
       },
       "object -2147483648 has no picture"},
      {"a target without pictures", "1,2,1\n", "", [](const auto&) {}, "ObjectData.csv:2: object 2 has no picture"},
      {"layout pages and layout of the largest int", "7,1,1\n", "1,2147483647,2147483647,0,0\n",
       [](const auto& p) { EXPECT_TRUE(p.obstacles.empty()); }, ""},
      {"layout pages past the field", "1,1,1\n", "1,2147483647,1,0,0\n",
       [](const auto& p) {
         // Both obstacles of the layout appear although the stage uses one page, and the huge page
         // count reads nothing beyond the seventh.
         ASSERT_EQ(p.obstacles.size(), 2u);
         EXPECT_EQ(p.obstacles[0].page, 0);
         EXPECT_EQ(p.obstacles[1].page, 6);  // the laid-out pages are not cut to the used ones
         EXPECT_EQ(p.obstacles[1].slot, 5);
       },
       ""},
      {"negative layout pages, no flag", "1,1,1\n", "0,-1,1,5,0\n",
       [](const auto& p) {
         // The row names layout 1 and figure 5, yet with the flag at 0 neither reaches the plan.
         EXPECT_TRUE(p.obstacles.empty());
         EXPECT_EQ(p.roamingKind, 0);
         EXPECT_TRUE(p.darkBackground);
       },
       ""},
      {"a figure's delay of the largest int", "1,1,1\n", "1,0,0,30,2147483647\n",
       [](const auto& p) {
         EXPECT_EQ(p.roamingKind, 30);
         // The sum is 2147483651, too large for an int, so the cast has to come before the
         // addition.
         EXPECT_EQ(p.roamingStart, int64_t(INT_MAX) + 4);
       },
       ""},
      {"a figure's delay of the smallest int", "1,1,1\n", "1,0,0,30,-2147483648\n",
       [](const auto& p) { EXPECT_EQ(p.roamingStart, 0); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the lines of the case before, which could otherwise satisfy this case's check.
    eng::debuglog::clear();
    // Seeding inside the loop keeps a case's plan independent of the cases that ran before it.
    eng::random::seed(3);
    const TextTables t(c.stages, objects, c.enemies, layout);
    const stageplan::Plan plan = stageplan::planStage(1, t.tables(), 0.8);
    EXPECT_GE(plan.pages, 1);
    EXPECT_LE(plan.pages, stageplan::kPages);
    c.expect(plan);
    const auto lines = eng::debuglog::take();
    // An empty text means the case expects no particular line; it does not check that the log is
    // empty.
    if (*c.line) {
      EXPECT_TRUE(logged(lines, c.line)) << (lines.empty() ? "no log line" : lines.front());
    }
  }
}
