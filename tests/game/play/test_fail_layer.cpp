// The fail dialog: 30 more seconds for 1500 coins, the video, restart and back.
#include "engine/audio/audio.h"
#include "engine/label.h"
#include "engine/progress_timer.h"
#include "engine/settings_store.h"
#include "game/data/GameData.h"
#include "game/play/FailLayer.h"
#include "game/ui/MsgLayer.h"
#include "tests/game/play/test_stage_end_fixture.h"

using playtest::StageEndTest;

namespace {
void setCoins(int v) {
  eng::SettingsStore::get().setIntegerForKey("iUserCoin", v);
}

// Looks only at the direct children of the node, in child order. The pointers are borrowed: they
// stay good only while the node keeps the boxes, so the tests ask again after a box has closed.
std::vector<MsgLayer*> boxesIn(eng::Node* n) {
  std::vector<MsgLayer*> out;
  for (const auto& c : n->getChildren())
    if (auto* m = dynamic_cast<MsgLayer*>(c.get())) out.push_back(m);
  return out;
}
}  // namespace

// Every test here starts on stage 4 with the time already run out, so the fail dialog is up before
// the first line of the test.
class FailTest : public StageEndTest {
 protected:
  void SetUp() override {
    StageEndTest::SetUp();
    // The music has to play before the time runs out, otherwise the checks that the dialog pauses
    // it and that play resumes it would have nothing to observe.
    eng::audio().playBackgroundMusic("music/Game.mp3");
    startPlaying(4);
    runOutOfTime();
  }
  FailLayer* fail() const { return dialog<FailLayer>("failLayer"); }
};

TEST_F(FailTest, OfferNeedsFifteenHundredCoins) {
  EXPECT_TRUE(eng::audio().isBackgroundMusicPaused());
  struct Case {
    int coins;
    bool confirm;
    const char* text;
  } cases[] = {
      {1500, true, "Spend 1,500 coins for 30 more seconds?"},
      {1499, false, "Not enough coins"},
      {0, false, "Not enough coins"},
  };
  // 1500 meets the price exactly and 1499 misses it by one coin. Only the affordable case gets the
  // tagged box with a go button; the other gets a plain message.
  for (const auto& c : cases) {
    setCoins(c.coins);
    tapItem(fail(), "add30Button");
    auto boxes = boxesIn(fail());
    ASSERT_EQ(boxes.size(), 1u) << c.coins;
    MsgLayer* box = boxes[0];
    EXPECT_EQ(box->textLabel->getString(), c.text);
    EXPECT_EQ(box->getLocalZOrder(), 1);
    EXPECT_EQ(box->getTag() == FailLayer::kConfirmTag, c.confirm);
    EXPECT_EQ(box->goButton != nullptr, c.confirm);
    // Closing the box leaves the dialog as it was.
    tapItem(box, "closeButton");
    // The box is looked for after one more frame. It has to be gone by then, since the next case
    // expects exactly one box.
    frames(1);
    EXPECT_TRUE(boxesIn(fail()).empty());
    EXPECT_TRUE(fail()->isVisible());
    EXPECT_EQ(coins(), c.coins);
    EXPECT_EQ(gs()->timeLeft, 0);
  }
}

TEST_F(FailTest, ConfirmingBuysThirtySecondsAndPlayGoesOn) {
  setCoins(1500);
  tapItem(fail(), "add30Button");
  ASSERT_NE(fail()->getChildByTag(FailLayer::kConfirmTag), nullptr);
  tapItem(fail()->getChildByTag(FailLayer::kConfirmTag), "goButton");
  frames(1);
  EXPECT_EQ(coins(), 0);
  EXPECT_FALSE(fail()->isVisible());
  EXPECT_EQ(fail()->getChildByTag(FailLayer::kConfirmTag), nullptr);
  EXPECT_EQ(playtest::named<eng::Label>(gs(), "timeLabel")->getString(), "0:30");
  EXPECT_TRUE(eng::audio().isBackgroundMusicPlaying());
  // 30 of the last 60 seconds are left, so the bar stands at 100 − 3000 / 60 = 50 %. The tolerance
  // covers the frame that has run since: the bar needs 30 s for the remaining half, about 0.03 % a
  // frame.
  EXPECT_NEAR(gs()->timeBar->getPercentage(), 50, 0.2);
  frames(60);
  EXPECT_EQ(playtest::named<eng::Label>(gs(), "timeLabel")->getString(), "0:29");
  // Running out again opens the dialog again.
  gs()->timeLeft = 0;
  // The clock ticks every 60 frames and a tick that finds 0 declares the time up, so 120 frames
  // are sure to contain one.
  frames(120);
  EXPECT_TRUE(fail()->isVisible());
}

TEST_F(FailTest, BalanceGoneByTheConfirmationKeepsTheDialog) {
  setCoins(1500);
  tapItem(fail(), "add30Button");
  // The offer was opened with enough coins, so this shows that the balance is checked again at the
  // confirmation: 1200 stays untouched and the message takes the place of the offer.
  setCoins(1200);  // spent meanwhile
  tapItem(fail()->getChildByTag(FailLayer::kConfirmTag), "goButton");
  frames(1);
  EXPECT_EQ(coins(), 1200);
  EXPECT_EQ(gs()->timeLeft, 0);
  EXPECT_TRUE(fail()->isVisible());
  EXPECT_EQ(fail()->getChildByTag(FailLayer::kConfirmTag), nullptr);
  auto boxes = boxesIn(fail());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->textLabel->getString(), "Not enough coins");
}

TEST_F(FailTest, VideoGivesNothing) {
  setCoins(700);
  tapItem(fail(), "videoButton");
  // A second passes so that a late reward would show up in the coins or the clock.
  frames(60);
  EXPECT_EQ(hostMethods().back(), "showUnityAds");
  EXPECT_EQ(coins(), 700);
  EXPECT_EQ(gs()->timeLeft, 0);
  EXPECT_TRUE(fail()->isVisible());
}

TEST_F(FailTest, RestartPlaysTheStageAgainAndBackLeaves) {
  // Kept only to compare addresses; the restart replaces the scene, so it must not be used
  // otherwise afterwards.
  GameScene* lost = gs();
  tapItem(fail(), "restartButton");
  frames(1);
  ASSERT_NE(gs(), nullptr);
  EXPECT_NE(gs(), lost);
  EXPECT_TRUE(eng::audio().isBackgroundMusicPlaying());
  EXPECT_EQ(gd().curStage(), 4);
  ASSERT_TRUE(runUntilState(GameScene::kPlaying));
  // Goes past the round start at 180 frames, which sets the clock to 60; a few seconds later more
  // than 50 must be left.
  frames(190);
  EXPECT_FALSE(dialog<FailLayer>("failLayer")->isVisible());
  EXPECT_GT(gs()->timeLeft, 50);
  // Back to the stage map from the next time-up.
  runOutOfTime();
  tapItem(dialog<FailLayer>("failLayer"), "backButton");
  frames(1);
  EXPECT_EQ(runningSceneName(), "stage map");
  EXPECT_EQ(gs(), nullptr);
}

TEST_F(FailTest, TextsFollowTheLanguage) {
  const std::pair<const char*, const char*> cases[] = {
      {"TW", "花費1500金幣，再玩30秒？"},
      {"DE", "Für 1.500 Münzen 30 Sekunden weiterspielen?"},
      {"HK", ""},
  };
  // Enough for the price, so each call opens the confirmation and not the message about missing
  // coins.
  setCoins(2000);
  for (auto [code, text] : cases) {
    gd().setLanguage(code);
    fail()->menuOnBtnAdd30Sec();
    auto* box = dynamic_cast<MsgLayer*>(fail()->getChildByTag(FailLayer::kConfirmTag));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textLabel->getString(), text);
    // Without this the next lookup by tag could find the box of the previous language.
    fail()->removeChildByTag(FailLayer::kConfirmTag);
  }
}
