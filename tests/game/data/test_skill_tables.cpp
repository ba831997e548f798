// The fixed skill and character tables.
#include "game/data/SkillTables.h"

#include <gtest/gtest.h>

#include <regex>

#include "game/data/Language.h"

// Checks the fixed tables for skills and characters: effects, costs, prices, texts and picture
// paths. Skills and characters are numbered from 1 to 8, and a skill's level runs from 0, not
// learnt, to 7. A step text joins the value at the level held to the value at the next one, with
// the unit of the language. Lookups outside the tables give an empty text, or -1 for a cost or
// price.
TEST(SkillTablesTest, LevelStepTextsFollowTheirRule) {
  struct Case {
    int skill, level;
    const char* code;
    const char* text;
  };
  // The level is the one held before the upgrade: skill 1 at level 3 shows 15 → 22, and 22 is its
  // effect at level 4. The space before a unit depends on the language, as in "100%" for CN and
  // "100 %" for DE.
  const Case cases[] = {
      {1, 3, "DE", "+15 → +22 Sek."}, {4, 5, "CN", "+6 → +8金币"},   {1, 0, "TW", "+0 → +5秒"},
      {1, 0, "EN", "+0 → +5 s"},      {3, 0, "EN", "-8 → -7 s"},     {7, 0, "KO", "-0 → -10%"},
      {5, 0, "EN", "+5 → +8 coins"},  {5, 6, "TW", "+48 → +60金幣"}, {3, 6, "JP", "-2 → -1秒"},
      {8, 6, "CN", "+75 → +100%"},    {2, 1, "CN", "+1 → +2秒"},     {8, 6, "DE", "+75 → +100 %"},
      {5, 0, "KO", "+5 → +8코인"},    {4, 0, "JP", "+1 → +2コイン"}, {4, 0, "DE", "+1 → +2 Münzen"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(skills::levelStepText(c.skill, c.level, c.code), c.text) << c.skill << "/" << c.level << "/" << c.code;
  // All 336, one form; none for level 7 or codes outside the six.
  const std::regex form("^[+-][0-9]+ → [+-][0-9]+( ?%|秒|초| Sek\\.| s|金幣|金币|コイン|코인| Münzen| coins)$");
  int n = 0;
  // 6 codes × 8 skills × 7 levels make 336. An empty text does not match the form, so a single
  // missing one lowers the count.
  for (const char* code : lang::codes())
    for (int k = 1; k <= 8; ++k)
      for (int l = 0; l <= 6; ++l) n += std::regex_match(skills::levelStepText(k, l, code), form);
  EXPECT_EQ(n, 336);
  EXPECT_EQ(skills::levelStepText(1, 7, "EN"), "");
  EXPECT_EQ(skills::levelStepText(1, 0, "HK"), "");
  EXPECT_EQ(skills::levelStepText(9, 0, "EN"), "");
}

TEST(SkillTablesTest, EffectsCostsAndPrices) {
  // Skill k at level L is entry 7(k − 1) + (L − 1) of the copied table.
  EXPECT_EQ(skills::kSkillEffectTable[7 * 2 + 6], -1);
  EXPECT_EQ(skills::skillEffect(3, 7), -1);  // a wrong tap costs 1 second instead of 8
  EXPECT_EQ(skills::skillEffect(1, 4), 22);
  EXPECT_EQ(skills::skillEffect(1, 0), 0);
  EXPECT_EQ(skills::skillEffect(6, 7), 210);
  // Unlike skillEffect, which gives 0 for skill 1 at level 0, the shown value of an unlearnt skill
  // can start from a base: 5 for skill 5, -8 for skill 3. The constant is positive, hence the
  // minus sign below.
  EXPECT_EQ(skills::shownValue(5, 0), 5);
  EXPECT_EQ(skills::shownValue(3, 0), -skills::kWrongTapSeconds);
  // The cost is looked up by the level held, so 0 asks for the price of level 1 and 6 for that of
  // level 7, the last one.
  EXPECT_EQ(skills::upgradeCost(1, 0), 1200);
  EXPECT_EQ(skills::upgradeCost(2, 6), 300000);
  EXPECT_EQ(skills::upgradeCost(1, 7), -1);  // nothing to buy at the top level
  EXPECT_EQ(skills::characterPrice(1), 0);
  // Prices do not rise with the character's number, so the numbers cannot be used to sort by
  // price.
  EXPECT_LT(skills::characterPrice(5), skills::characterPrice(4));
  EXPECT_EQ(skills::characterPrice(8), 85000);
  EXPECT_EQ(skills::characterPrice(9), -1);
  EXPECT_EQ(skills::characterStartSeconds(2), 10);
  EXPECT_EQ(skills::characterStartSeconds(7), 30);
  EXPECT_EQ(skills::characterStartSeconds(1), 0);
}

TEST(SkillTablesTest, EveryTextInEveryLanguage) {
  // A missing entry reads as an empty text, so this loop finds gaps; the trace names the code and
  // number where one lies.
  for (const char* code : lang::codes()) {
    for (int i = 1; i <= 8; ++i) {
      SCOPED_TRACE(::testing::Message() << code << " " << i);
      EXPECT_FALSE(skills::skillDescription(i, code).empty());
      EXPECT_FALSE(skills::characterName(i, code).empty());
      EXPECT_FALSE(skills::characterSkillText(i, code).empty());
      EXPECT_FALSE(skills::characterCollectText(i, code).empty());
      EXPECT_FALSE(skills::characterSexText(i, code).empty());
      EXPECT_FALSE(skills::characterJobText(i, code).empty());
    }
  }
  EXPECT_EQ(skills::characterSkillText(1, "JP"), "特殊スキルなし");
  EXPECT_EQ(skills::characterCollectText(1, "EN"), "Collects: Antiques");
  EXPECT_EQ(skills::characterCollectText(8, "DE"), "Sammelt: Motoröl");
  EXPECT_EQ(skills::characterSexText(7, "KO"), "여자");
  EXPECT_EQ(skills::characterSexText(8, "TW"), "男性");
  EXPECT_EQ(skills::characterJobText(5, "DE"), "Dieb");
  EXPECT_EQ(skills::skillDescription(8, "DE"), "Münzstapel und Sanduhren erscheinen öfter");
  EXPECT_EQ(skills::characterName(1, "HK"), "");
  EXPECT_EQ(skills::characterName(0, "EN"), "");
  EXPECT_EQ(skills::skillPicture(3), "images/SkillPic3.png");
  EXPECT_EQ(skills::skillLevelBarPicture(0), "images/SkillLvBar0.png");
  EXPECT_EQ(skills::skillUpButtonPicture(8), "images/SkillUpBtn8.png");
}
