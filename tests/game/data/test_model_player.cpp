// The economy of the player the stages are balanced for: what a stage pays it,
// and what it buys with the coins, in the order of its list.
#include <gtest/gtest.h>

#include <string>

#include "game/data/ModelPlayer.h"

using modelplayer::Wallet;

TEST(ModelPlayer, EarnsFindsRewardAndZoneBonusAndBuysItsListInOrder) {
  modelplayer::Skills none;
  struct Pay {
    int stage, finds, secondsLeft, coins;
  };
  // A coin a find, a coin for every 5 s left plus 5; a zone's last stage pays
  // the 500-coin bonus instead of the reward; a lost clock pays the 5 alone.
  for (const Pay& p : {Pay{37, 10, 23, 10 + 4 + 5}, Pay{37, 10, 0, 15}, Pay{37, 10, -3, 15}, Pay{100, 12, 40, 512},
                       Pay{900, 16, 9, 516}})
    EXPECT_EQ(modelplayer::stageCoins(p.stage, p.finds, p.secondsLeft, none), p.coins)
        << p.stage << " " << p.secondsLeft;

  // The fresh record's 2000 coins buy A1 (1200) and C1 (800) at once.
  Wallet w;
  EXPECT_EQ(w.coins, 0);
  EXPECT_EQ(modelplayer::levelsText(w.skills), " A1 C1");
  // A2 costs 3000: one coin short buys nothing, the last coin buys it.
  w.earn(2999);
  EXPECT_EQ(modelplayer::levelsText(w.skills), " A1 C1");
  w.earn(1);
  EXPECT_EQ(w.coins, 0);
  EXPECT_EQ(modelplayer::levelsText(w.skills), " A2 C1");
  // Enough for B1 (3500), G1 (800), C2 (1800) and G2 (1800) together buys
  // them all, in list order, and keeps the rest; A3 (6500) waits.
  w.earn(3500 + 800 + 1800 + 1800 + 6000);
  EXPECT_EQ(modelplayer::levelsText(w.skills), " A2 B1 C2 G2");
  EXPECT_EQ(w.coins, 6000);
  EXPECT_EQ(w.skills.startSeconds(), 10);
  EXPECT_EQ(w.skills.findSeconds(), 1);
  EXPECT_EQ(w.skills.wrongTapPenalty(), 6);
  // G2 takes a fifth off a king's hit points (the chain king's 50 to 40),
  // never off a plate's.
  EXPECT_EQ(w.skills.hitPoints(16), 40);
  EXPECT_EQ(w.skills.hitPoints(3), 3);

  // A record bought out of order (A2, nothing else) goes on with the first
  // upgrade of the list it lacks.
  modelplayer::Skills a2;
  a2.level[0] = 2;
  EXPECT_EQ(modelplayer::nextUpgrade(a2), 1);  // C1
  modelplayer::Skills all;
  all.level = {7, 7, 7, 7, 7, 7, 7, 7};
  EXPECT_EQ(modelplayer::nextUpgrade(all), -1);
}

TEST(ModelPlayer, OneTapInTwentyIsWrong) {
  struct Case {
    int finds, wrong;
  };
  for (const Case c : {Case{0, 0}, {9, 0}, {10, 1}, {28, 1}, {29, 2}, {48, 3}, {95, 5}}) {
    EXPECT_EQ(modelplayer::wrongTaps(c.finds), c.wrong) << c.finds;
    int counted = 0;
    for (int f = 1; f <= c.finds; ++f) counted += modelplayer::wrongTapBefore(f);
    EXPECT_EQ(counted, c.wrong) << c.finds;
  }
}
