// The play rules as tables of cases: what a tap pays and costs, the prizes,
// the obstacle kinds and their hit points, and the stage reward.
#include "game/data/ObstacleKinds.h"
#include "game/data/PlayRules.h"

#include <gtest/gtest.h>

using rules::Learned;

// Skills D and F are given as effect values, not levels; {} is an unlearnt skill. Jessica's
// doubling comes first, then skill F's percentage, then rounding: 3 becomes 6, then 18.6, then 19.
// Rounding before doubling would give 18.
TEST(PlayRules, RightTapCoinsByCharacterPictureAndSkills) {
  struct Case {
    int character, picture;
    Learned skillD, skillF;
    int coins;
  } cases[] = {
      {1, 10101, {}, {}, 1},  // an ordinary object
      {rules::kCharAlberto, 10101, {}, {}, 4},
      {rules::kCharAlberto, 10101, 10, {}, 10},  // skill D replaces the character's 4
      {1, 27400, 10, {}, 3},                     // a prize pays its own coins, skill D or not
      {1, 27403, {}, {}, 30},
      {rules::kCharJessica, 27402, {}, {}, 40},   // Jessica doubles a stack
      {rules::kCharJessica, 10101, {}, {}, 1},    // ... and nothing else
      {1, 27401, {}, 30, 13},                     // skill F: 10 + 30 % = 13
      {rules::kCharJessica, 27400, {}, 210, 19},  // 6 + 12.6, rounded
      {1, 27501, {}, 90, 0},                      // an hourglass pays no coins, skill F or not
      {1, 27501, 5, {}, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(rules::foundCoins(c.character, c.picture, c.skillD, c.skillF), c.coins)
        << c.character << " " << c.picture;
}

TEST(PlayRules, TapSecondsAndPurchases) {
  // Skill B adds its seconds to ordinary objects only. An hourglass gives its own 3 and not 3 + 7,
  // and a coin stack gives none.
  struct Case {
    int picture;
    Learned skillB;
    int seconds;
  } found[] = {{10101, {}, 0}, {10101, 3, 3}, {27501, 7, 3}, {27502, {}, 6}, {27503, {}, 10}, {27400, 7, 0}};
  for (const auto& c : found) EXPECT_EQ(rules::foundSeconds(c.picture, c.skillB), c.seconds) << c.picture;

  // Unlearnt, a wrong tap costs the full 8 seconds. A learnt value replaces the 8 and already
  // carries its minus sign.
  EXPECT_EQ(rules::wrongTapSeconds({}), -8);
  EXPECT_EQ(rules::wrongTapSeconds(-1), -1);
  EXPECT_EQ(rules::boughtSeconds(rules::kCharLupin, 20), 30);
  EXPECT_EQ(rules::boughtSeconds(1, 20), 20);
  EXPECT_EQ(rules::characterStartSeconds(rules::kCharRose), 10);
  EXPECT_EQ(rules::characterStartSeconds(rules::kCharDora), 30);
  EXPECT_EQ(rules::characterStartSeconds(1), 0);
}

TEST(PlayRules, PrizesAndTheirPictures) {
  // The ids just outside both ranges are listed to pin their ends: stacks are 27400 to 27403,
  // hourglasses 27501 to 27503. 27500 is no prize, although 27400 is one.
  struct Case {
    int picture;
    bool stack, hourglass;
    int coins, seconds;
  } cases[] = {
      {27399, false, false, 0, 0}, {27400, true, false, 3, 0},  {27401, true, false, 10, 0},
      {27402, true, false, 20, 0}, {27403, true, false, 30, 0}, {27404, false, false, 0, 0},
      {27500, false, false, 0, 0}, {27501, false, true, 0, 3},  {27502, false, true, 0, 6},
      {27503, false, true, 0, 10}, {27504, false, false, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rules::isCoinStack(c.picture), c.stack) << c.picture;
    EXPECT_EQ(rules::isHourglass(c.picture), c.hourglass) << c.picture;
    EXPECT_EQ(rules::isPrize(c.picture), c.stack || c.hourglass) << c.picture;
    EXPECT_EQ(rules::prizeCoins(c.picture), c.coins) << c.picture;
    EXPECT_EQ(rules::prizeSeconds(c.picture), c.seconds) << c.picture;
  }
  // Rolls 0 … 99: the edges of each band, set-up and refill.
  struct Roll {
    uint32_t roll;
    int setUp, refill, hourglass;
  } rolls[] = {{0, 27400, 27400, 27501},  {81, 27400, 27400, 27501}, {82, 27400, 27400, 27502},
               {84, 27400, 27401, 27502}, {87, 27401, 27401, 27502}, {94, 27401, 27402, 27503},
               {95, 27402, 27402, 27503}, {98, 27403, 27403, 27503}, {99, 27403, 27403, 27503}};
  // One roll can give different stacks: 84 is a 27400 at set-up but a 27401 on refill, as the
  // refill's bands for dearer stacks begin earlier. Hourglasses have a single set of bands.
  for (const auto& r : rolls) {
    EXPECT_EQ(rules::coinStackPicture(r.roll, false), r.setUp) << r.roll;
    EXPECT_EQ(rules::coinStackPicture(r.roll, true), r.refill) << r.roll;
    EXPECT_EQ(rules::hourglassPicture(r.roll), r.hourglass) << r.roll;
  }
  EXPECT_DOUBLE_EQ(rules::prizePercent({}), 0.8);
  // The skill's value is a percentage on top of the base, so 100 doubles 0.8.
  EXPECT_DOUBLE_EQ(rules::prizePercent(100), 1.6);
}

TEST(PlayRules, ObstacleKindsAndHitPoints) {
  // Kinds of one family share a little kind: kings 4 and 6 both have 7, kings 8 and 10 both have
  // 11. Whatever is not a king has little kind 0, and kinds in the gaps (22, 29) or past the ends
  // (-1, 44) have no group and no hit points.
  struct Case {
    int kind;
    char group;  // p plate, k king, l little, d door, w walker, s standing walker, - none
    int hp, little;
  } cases[] = {
      {0, '-', 0, 0},   {1, 'p', 1, 0},    {3, 'p', 3, 0},    {4, 'k', 15, 7},  {6, 'k', 25, 7},
      {7, 'l', 1, 0},   {8, 'k', 18, 11},  {10, 'k', 30, 11}, {11, 'l', 1, 0},  {12, 'k', 20, 13},
      {13, 'l', 1, 0},  {16, 'k', 50, 17}, {18, 'k', 60, 19}, {19, 'l', 1, 0},  {20, 'd', 20, 0},
      {21, 'd', 40, 0}, {22, '-', 0, 0},   {29, '-', 0, 0},   {30, 's', 20, 0}, {32, 's', 30, 0},
      {33, 'w', 25, 0}, {42, 'w', 35, 0},  {43, 's', 55, 0},  {44, '-', 0, 0},  {-1, '-', 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rules::isObstacleKind(c.kind), c.group != '-') << c.kind;
    EXPECT_EQ(rules::isPlate(c.kind), c.group == 'p') << c.kind;
    EXPECT_EQ(rules::isKing(c.kind), c.group == 'k') << c.kind;
    EXPECT_EQ(rules::isLittle(c.kind), c.group == 'l') << c.kind;
    EXPECT_EQ(rules::isDoor(c.kind), c.group == 'd') << c.kind;
    // A standing walker passes both this test and isStanding, so isWalker alone does not tell that
    // a kind moves about.
    EXPECT_EQ(rules::isWalker(c.kind), c.group == 'w' || c.group == 's') << c.kind;
    EXPECT_EQ(rules::isStanding(c.kind), c.group == 's') << c.kind;
    EXPECT_EQ(rules::hitPoints(c.kind), c.hp) << c.kind;
    EXPECT_EQ(rules::littleKindOf(c.kind), c.little) << c.kind;
  }
}

// The skill takes its percentage off and keeps fractions: 15 less 10 % is 13.5, and 55 less 50 %
// is 27.5. Doors and walkers are lowered like kings, the door of 20 to 7 at 65 %. A plate keeps
// its 3 even at 80 %.
TEST(PlayRules, SkillGLowersHitPointsButNotOfPlatesNorBelowOne) {
  struct Case {
    int kind;
    Learned skillG;
    float hp;
  } cases[] = {
      {3, 80, 3},      {4, {}, 15}, {4, 10, 13.5f}, {18, 80, 12}, {7, 80, 1},  // 0.2 is raised to 1
      {43, 50, 27.5f}, {20, 65, 7}, {21, 65, 14},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(rules::hitPointsInPlay(c.kind, c.skillG), c.hp) << c.kind;
}

// The base is 5 plus one coin for each full 5 seconds. The character's factor is applied to it,
// skill E's coins are added after that, and the fraction is cut last: 37 seconds give 7 + 5 = 12,
// times 1.3 is 15.6, plus 12 is 27.6, paid as 27. Adding skill E before character 8's doubling
// would pay 130 instead of 70.
TEST(PlayRules, StageRewardByTimeLeftCharacterAndSkillE) {
  struct Case {
    int seconds, character, skillE, coins;
  } cases[] = {
      {0, 1, 0, 5},   {4, 1, 0, 5},    {5, 1, 0, 6},   {0, 3, 0, 6},  // 6.5 truncated
      {0, 8, 60, 70}, {37, 3, 12, 27}, {60, 8, 0, 34},
  };
  for (const auto& c : cases)
    EXPECT_EQ(rules::stageRewardCoins(c.seconds, c.character, c.skillE), c.coins)
        << c.seconds << " " << c.character << " " << c.skillE;
}

TEST(PlayRules, FieldAndRowSizes) {
  // The 49 columns are the page count and 24 pairs of id and count. A wrong constant here stops
  // the build instead of failing the test.
  static_assert(rules::kSlotsPerPage == 42 && rules::kStageColumns == 49 && rules::kStages == 900);
  EXPECT_EQ(rules::kGridRows * rules::kGridCols, rules::kSlotsPerPage);
}
