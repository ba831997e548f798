// Column meanings of the stage, object and obstacle tables.
#include "game/data/Tables.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Blank lines make no rows, so each stage or object needs a line with text in it, or the ones
// after it would move up by one.
HCSVFile parsed(const std::string& text) {
  HCSVFile f(",");
  f.parseText(text);
  return f;
}

// A stage row: pages, then (id, count) for 24 places.
std::string stageRow(int pages, std::vector<std::pair<int, int>> targets) {
  std::ostringstream s;
  s << pages;
  // Missing places are filled with (0, 0) and places past 24 are cut off, so each row has 1 + 2 ×
  // 24 = 49 fields.
  targets.resize(24);
  for (auto [id, n] : targets) s << ',' << id << ',' << n;
  return s.str();
}

}  // namespace

// Stage n is row n - 1. Round r and target t share place 3(r - 1) + t, with the id in column 1 + 2
// × place and the count in the next. Round 8, target 2 is place 23, so columns 47 and 48.
TEST(StageTableTest, QuestColumnsByRoundAndTarget) {
  // Stage 1: rounds 1 and 2, and an id with count 0. Stage 2: round 2 has no
  // first target but later places hold ids. Stage 3: all eight rounds.
  std::vector<std::pair<int, int>> all8;
  // Ids differ at every place and counts in every round, so a read from the wrong round or an id
  // taken for a count shows up.
  for (int r = 1; r <= 8; ++r)
    for (int t = 0; t < 3; ++t) all8.push_back({100 * r + t, r});
  HCSVFile f =
      parsed(stageRow(3, {{5, 2}, {6, 0}, {7, 1}, {8, 4}}) + "\n" +
             stageRow(1, {{9, 1}, {0, 0}, {0, 0}, {0, 0}, {11, 2}, {12, 3}}) + "\n" + stageRow(7, all8) + "\n");
  tables::StageTable s(f);
  EXPECT_EQ(s.pages(1), 3);
  EXPECT_EQ(s.pages(3), 7);
  EXPECT_EQ(s.targetId(1, 1, 0), 5);
  EXPECT_EQ(s.targetCount(1, 1, 0), 2);
  EXPECT_EQ(s.targetId(1, 2, 0), 8);
  EXPECT_EQ(s.targetCount(1, 2, 0), 4);
  EXPECT_TRUE(s.isTarget(1, 1, 2));
  EXPECT_FALSE(s.isTarget(1, 1, 1));  // an id with count 0 is no target
  // Counts the targets, not the objects to find: ids 5, 7 and 8 make 3, though their counts add up
  // to 7. Id 6 with count 0 is left out.
  EXPECT_EQ(s.targetTotal(1), 3);
  EXPECT_TRUE(s.hasRound(1, 2));
  EXPECT_FALSE(s.hasRound(1, 3));
  EXPECT_FALSE(s.hasRound(2, 2));  // won after round 1 despite later ids in round 2
  // The total does not stop where the rounds do: ids 11 and 12 count, although hasRound denies
  // their round.
  EXPECT_EQ(s.targetTotal(2), 3);
  for (int r = 1; r <= 8; ++r)
    for (int t = 0; t < 3; ++t) {
      EXPECT_EQ(s.targetId(3, r, t), 100 * r + t);
      EXPECT_EQ(s.targetCount(3, r, t), r);
    }
  EXPECT_EQ(tables::StageTable::targetIdColumn(8, 2), 47);
  EXPECT_EQ(tables::StageTable::targetCountColumn(8, 2), 48);
  EXPECT_FALSE(s.hasRound(3, 9));
  EXPECT_EQ(s.targetTotal(3), 24);
  // Out of range: no stage 0 or 4, no round 0 or 9, no target 3.
  EXPECT_EQ(s.pages(0), 0);
  EXPECT_EQ(s.pages(4), 0);
  EXPECT_EQ(s.targetId(3, 0, 0), 0);
  EXPECT_EQ(s.targetId(3, 9, 0), 0);
  EXPECT_EQ(s.targetId(3, 1, 3), 0);
  // Taking 1 off INT_MIN to get the row would overflow, so such a stage has to be ruled out before
  // that step.
  EXPECT_EQ(s.targetCount(INT_MIN, 1, 0), 0);
}

TEST(ObjectTableTest, NamesAndPictureVariants) {
  HCSVFile data = parsed(
      "x,椅子,椅子,Chair,101,102,103\n"
      "x,燈,灯,Lamp,201,,203\n"
      "x,空,空,Empty\n");
  // The second file holds the JP, KO and DE names in columns 1 to 3, where the first has TW, CN
  // and EN. The two are matched by row, and this one is a row short, so object 3 has no German
  // name.
  HCSVFile ex = parsed("x,椅子JP,의자,Stuhl\nx,ランプ,램프,Lampe\n");
  tables::ObjectTable o(data, ex);
  EXPECT_EQ(o.objectCount(), 3);
  const std::pair<const char*, const char*> names[] = {{"TW", "燈"},     {"CN", "灯"},   {"EN", "Lamp"},
                                                       {"JP", "ランプ"}, {"KO", "램프"}, {"DE", "Lampe"},
                                                       {"HK", ""},       {"NONE", ""}};
  for (auto [code, name] : names) EXPECT_EQ(o.objectName(2, code), name) << code;
  EXPECT_EQ(o.objectName(1, "DE"), "Stuhl");
  EXPECT_EQ(o.objectName(3, "DE"), "");
  EXPECT_EQ(o.objectName(0, "EN"), "");
  EXPECT_EQ(o.pictureIds(1), (std::vector<std::string>{"101", "102", "103"}));
  // An empty field ends the variants.
  EXPECT_EQ(o.pictureIds(2), (std::vector<std::string>{"201"}));
  EXPECT_EQ(o.pictureCount(3), 0);
  // Variants count from 0, objects from 1.
  EXPECT_EQ(o.pictureId(1, 2), "103");
  EXPECT_EQ(o.pictureId(1, 3), "");
  EXPECT_TRUE(o.hasPicture(1, "102"));
  // 203 does stand in the row, but behind the empty field, so it is no variant.
  EXPECT_FALSE(o.hasPicture(2, "203"));
  EXPECT_EQ(tables::objectPicturePath("27401"), "images/ObjectPic/27401.png");
  EXPECT_EQ(tables::coinStackPictures().size(), 4u);
  EXPECT_EQ(tables::hourglassPictures().front(), "27501");
}

TEST(EnemyTableTest, StageObstacleFields) {
  HCSVFile f = parsed("0,0,0,0,0\n1,2,3,40,6\n5\n");
  tables::EnemyTable e(f);
  EXPECT_FALSE(e.hasObstacles(1));
  EXPECT_TRUE(e.hasObstacles(2));
  EXPECT_EQ(e.layoutPages(2), 2);
  EXPECT_EQ(e.layout(2), 3);
  EXPECT_EQ(e.roamingKind(2), 40);
  EXPECT_EQ(e.roamingDelay(2), 6);
  // The start is the delay plus 4 seconds: 6 gives 10, and a missing delay, read as 0, still gives
  // 4.
  EXPECT_EQ(e.roamingStartSeconds(2), 10);
  EXPECT_TRUE(e.hasObstacles(3));
  EXPECT_EQ(e.layout(3), 0);  // missing fields read as 0
  EXPECT_EQ(e.roamingStartSeconds(3), 4);
}

TEST(EnemyLocationTableTest, LayoutBlocksOfEightLines) {
  // Layout 1 on lines 1 … 7, layout 2 on lines 9 … 15; cells name their own place.
  std::ostringstream s;
  for (int layout = 1; layout <= 2; ++layout) {
    // The title needs a row of its own, as blocks are eight rows apart. A blank line would make no
    // row and shift what follows.
    s << "layout " << layout << "\n";
    for (int g = 0; g < 7; ++g) {
      // The digits are layout, page, row and column. The first six cells of a line belong to page
      // 0 and the other six to page 1, so 1165 is layout 1, page 1, row 6, column 5.
      for (int c = 0; c < 12; ++c) s << (c ? "," : "") << layout * 1000 + (c / 6) * 100 + g * 10 + c % 6;
      s << "\n";
    }
  }
  HCSVFile f = parsed(s.str());
  tables::EnemyLocationTable t(f);
  EXPECT_EQ(t.obstacleAt(1, 0, 0, 0), 1000);
  EXPECT_EQ(t.obstacleAt(1, 1, 6, 5), 1165);
  EXPECT_EQ(t.obstacleAt(2, 0, 0, 0), 2000);
  EXPECT_EQ(t.obstacleAt(2, 1, 3, 2), 2132);
  EXPECT_EQ(t.obstacleAt(2, 2, 0, 0), 0);  // no third page
  EXPECT_EQ(t.obstacleAt(3, 0, 0, 0), 0);
  EXPECT_EQ(t.obstacleAt(0, 0, 0, 0), 0);
  // Row 7 would be the title line of the next block, so it must not be read as cells.
  EXPECT_EQ(t.obstacleAt(1, 0, 7, 0), 0);
  EXPECT_EQ(t.obstacleAt(INT_MAX, INT_MAX, 0, 0), 0);
  auto cells = t.pageCells(2, 1);
  EXPECT_EQ(cells[0], 2100);
  // Slots run row by row, six to a row: row 4, column 3 is slot 27, and the last one, row 6,
  // column 5, is 41.
  EXPECT_EQ(cells[static_cast<size_t>(tables::EnemyLocationTable::slotOf(4, 3))], 2143);
  EXPECT_EQ(cells[41], 2165);
}

// A zone ends on its hundredth stage, so 1 comes off before dividing: stage 100 gives 99 / 100 = 0
// and zone 1, stage 101 gives zone 2.
TEST(StageNumbersTest, ZonesOfAHundredStages) {
  EXPECT_EQ(tables::zoneOfStage(1), 1);
  EXPECT_EQ(tables::zoneOfStage(100), 1);
  EXPECT_EQ(tables::zoneOfStage(101), 2);
  EXPECT_EQ(tables::zoneOfStage(900), 9);
  EXPECT_EQ(tables::firstStageOfZone(3), 201);
  EXPECT_EQ(tables::lastStageOfZone(3), 300);
}
