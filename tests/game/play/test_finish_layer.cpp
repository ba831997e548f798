// The zone completion notice: the 500-coin bonus the first time each zone is
// finished, its debug line, its message, and the way back to the zone map.
#include <algorithm>

#include "engine/label.h"
#include "engine/log.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "game/data/GameData.h"
#include "game/play/FinishLayer.h"
#include "tests/game/play/test_stage_end_fixture.h"

using playtest::StageEndTest;

namespace {
eng::SettingsStore& store() {
  return eng::SettingsStore::get();
}
}  // namespace

class FinishTest : public StageEndTest {
 protected:
  FinishLayer* finish() const { return dialog<FinishLayer>("finishLayer"); }
};

TEST(FinishKeys, OneKeyPerZoneStart) {
  const std::pair<int, const char*> cases[] = {{101, "iZoneAFirst"},
                                               {201, "iZoneBFirst"},
                                               {901, "iZoneIFirst"},
                                               {1001, "iZoneJFirst"},
                                               {100, ""},
                                               {102, ""},
                                               {1, ""},
                                               {1101, ""},
                                               {-99, ""}};
  for (auto [stage, key] : cases) EXPECT_EQ(FinishLayer::firstTimeKey(stage), key) << stage;
}

TEST_F(FinishTest, BonusOnlyTheFirstTimeAndOnlyAtTheFrontier) {
  struct Case {
    int unlocked;    // before the win
    int storedFlag;  // -1: never stored (the first case, on a fresh store)
    bool paid;
    const char* log;
  } cases[] = {
      {100, -1, true, "101-101"},  // first time: "iZoneAFirst" absent counts as 1
      {101, 0, false, "101-101"},  // again later: already paid
      {150, 1, false, "101-150"},  // the zone was finished before: not the highest stage
  };
  for (const auto& c : cases) {
    store().setIntegerForKey("iUserStage", c.unlocked);
    if (c.storedFlag >= 0) store().setIntegerForKey("iZoneAFirst", c.storedFlag);
    startPlaying(100);
    const int before = coins();
    eng::debuglog::clear();
    winStage();
    ASSERT_TRUE(finish()->isVisible());
    EXPECT_EQ(gd().getUserStage(), std::max(101, c.unlocked));
    // The found object paid its 1 coin; the notice pays no stage reward.
    EXPECT_EQ(coins() - before - 1, c.paid ? 500 : 0) << c.unlocked;
    ASSERT_NE(finish()->bonusPicture, nullptr);
    EXPECT_EQ(finish()->bonusPicture->getImageName(),
              c.paid ? "images/FinishLayer/gold500.png" : "images/FinishLayer/gold0.png");
    EXPECT_EQ(store().getIntegerForKey("iZoneAFirst", 1), c.paid ? 0 : c.storedFlag);
    // Paid: stored on disk at once.
    if (c.paid) {
      EXPECT_EQ(eng::SettingsStore(dir + "/data").getIntegerForKey("iZoneAFirst", 1), 0);
    }
    const auto lines = eng::debuglog::take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.log), lines.end()) << c.log;
    // The clock keeps running behind it.
    EXPECT_FALSE(gs()->clockStopped);
  }
}

TEST_F(FinishTest, MessageUsesTheFontFileOnlyInEnglish) {
  const std::pair<const char*, const char*> cases[] = {
      {"EN", "fonts/ARLRDBD_0.TTF"}, {"TW", ""}, {"CN", ""}, {"JP", ""}, {"KO", ""}, {"DE", ""}};
  for (auto [code, font] : cases) {
    gd().setLanguage(code);
    startPlaying(100);
    EXPECT_EQ(finish()->messageLabel->getFont(), font) << code;
  }
  gd().setLanguage("EN");
  startPlaying(100);
  EXPECT_EQ(finish()->messageLabel->getString(), "Zone complete! Pick another zone for a new challenge.");
  EXPECT_EQ(finish()->messageLabel->getFontSize(), 40);
}

TEST_F(FinishTest, BackLeadsToTheZoneMap) {
  startPlaying(100);
  winStage();
  tapItem(finish(), "backButton");
  frames(1);
  EXPECT_EQ(runningSceneName(), "zone map");
  EXPECT_EQ(gs(), nullptr);
}
