// One outcome per stage: a last find just before the time-up wins, a loss stays
// a loss, the pause, time and hint buttons rest between the last find and the
// result, and a stage's roaming figure never walks into the stage after it.
#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/label.h"
#include "engine/settings_store.h"
#include "game/data/GameData.h"
#include "game/play/FailLayer.h"
#include "game/play/PauseLayer.h"
#include "game/play/ResultLayer.h"
#include "game/play/SpriteBtn.h"
#include "tests/game/play/test_stage_end_fixture.h"

using playtest::StageDef;
using playtest::StageEndTest;

namespace {
eng::SettingsStore& store() {
  return eng::SettingsStore::get();
}
bool has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}
}  // namespace

class StageOutcomeTest : public StageEndTest {
 protected:
  void SetUp() override {
    StageEndTest::SetUp();
    // Stage 3 asks for four objects (two of 1, two of 2); stages 51 and 52 have
    // the same policeman, due 14 s after their field shows.
    const StageDef policeman{1, {{1, 1}}, {1, 0, 0, 30, 10}};
    writeStages({{3, {1, {{1, 2}, {2, 2}}}}, {51, policeman}, {52, policeman}, {101, {1, {{1, 1}}}}});
    store().setIntegerForKey("iUserStage", 3);
  }
  // Opens the stage and plays on until its quest board has gone.
  void play(int stage) {
    startPlaying(stage);
    frames(60);
  }
  // Taps a shown object of the kind through the runner.
  void find(int kind) {
    for (int s = 0; s < GameScene::kSlots; ++s)
      if (gs()->getSlotKind(0, s) == kind && gs()->objectButton(0, s)->isShown()) {
        script(tapAt(screenPos(0, s)));
        return;
      }
    FAIL() << "no object " << kind << " to find";
  }
  // Three of stage 3's four objects found, their win checks done.
  void findAllButOne() {
    play(3);
    find(1);
    find(1);
    find(2);
    frames(61);
    ASSERT_EQ(gd().curRound(), 1);
    ASSERT_EQ(gs()->getStageRow()[4], 1);
  }
  FailLayer* fail() const { return dialog<FailLayer>("failLayer"); }
  ResultLayer* result() const { return dialog<ResultLayer>("resultLayer"); }
  int figures() const {
    int n = 0;
    for (const auto& c : gs()->getChildren()) n += dynamic_cast<const SpriteBtn*>(c.get()) != nullptr;
    return n;
  }
};

TEST_F(StageOutcomeTest, LastFindAfterZeroButBeforeTheTimeUpTickWinsWithTheResult) {
  // The last find comes this many frames after the clock shows 0:00; the tick
  // that would declare time-up follows 60 - n frames after it, the win check
  // 60 frames after it.
  for (int afterZero : {5, 30, 59}) {
    store().setIntegerForKey("iUserStage", 3);
    ASSERT_NO_FATAL_FAILURE(findAllButOne());
    gs()->timeLeft = 1;
    while (gs()->timeLeft > 0) frames(1);
    ASSERT_EQ(playtest::named<eng::Label>(gs(), "timeLabel")->getString(), "0:00");
    frames(afterZero);
    const int counted = store().getIntegerForKey("fullAdCount", 0);
    effects();
    find(2);
    frames(59);
    EXPECT_FALSE(fail()->isVisible()) << afterZero;
    frames(1);
    EXPECT_TRUE(result()->isVisible()) << afterZero;
    frames(120);
    EXPECT_FALSE(fail()->isVisible());
    const auto sounds = effects();
    EXPECT_TRUE(has(sounds, "sound/ResultLayer.wav"));
    EXPECT_FALSE(has(sounds, "sound/FailLayer.wav")) << afterZero;
    EXPECT_EQ(store().getIntegerForKey("fullAdCount", 0), counted + 1) << "the win counts once, no loss";
    GameData* d = &gd();
    EXPECT_EQ(d->curStage(), 4);
    EXPECT_EQ(d->getUserStage(), 4);
  }
}

TEST_F(StageOutcomeTest, LossWithOneTargetLeftStaysLostAndRestartReplaysIt) {
  ASSERT_NO_FATAL_FAILURE(findAllButOne());
  effects();
  runOutOfTime();
  EXPECT_EQ(effects(), std::vector<std::string>{"sound/FailLayer.wav"});
  frames(180);
  EXPECT_TRUE(fail()->isVisible());
  EXPECT_FALSE(result()->isVisible());
  GameData* d = &gd();
  EXPECT_EQ(d->curStage(), 3);
  EXPECT_EQ(d->getUserStage(), 3);

  GameScene* lost = gs();
  tapItem(fail(), "restartButton");
  frames(1);
  ASSERT_NE(gs(), lost);
  ASSERT_TRUE(runUntilState(GameScene::kPlaying));
  EXPECT_EQ(d->curStage(), 3);
  EXPECT_EQ(gs()->getStageRow()[2], 2);
  EXPECT_EQ(gs()->getStageRow()[4], 2);
}

TEST_F(StageOutcomeTest, ThirtySecondsBoughtAfterALossPlayOnForTheTargetLeft) {
  ASSERT_NO_FATAL_FAILURE(findAllButOne());
  runOutOfTime();
  gd().setUserCoinDiff(1500 - coins());
  tapItem(fail(), "add30Button");
  ASSERT_NE(fail()->getChildByTag(FailLayer::kConfirmTag), nullptr);
  tapItem(fail()->getChildByTag(FailLayer::kConfirmTag), "goButton");
  frames(1);
  ASSERT_FALSE(fail()->isVisible());
  EXPECT_EQ(gs()->gameState, GameScene::kPlaying);
  EXPECT_EQ(gs()->getStageRow()[4], 1) << "the round still has its target";
  find(2);
  ASSERT_TRUE(runUntilState(GameScene::kWaiting, 70));
  EXPECT_TRUE(result()->isVisible());
  EXPECT_EQ(gd().curStage(), 4);
  frames(60 * 40);
  EXPECT_FALSE(fail()->isVisible());
}

TEST_F(StageOutcomeTest, HudButtonsRestInTheSecondAfterTheLastFind) {
  for (int after : {1, 30, 59}) {
    eng::audio().playBackgroundMusic("music/Game.mp3");
    play(4);
    find(1);
    frames(after);
    // A won stage needs no more time and has nothing left to hint at: neither costs coins.
    const int coins = gd().getUserCoin();
    const int clock = gs()->timeLeft;
    auto* hud = playtest::named<eng::Menu>(gs(), "hudMenu");
    tapItem(hud, "timeButton");
    tapItem(hud, "hintButton");
    EXPECT_EQ(gd().getUserCoin(), coins) << after;
    EXPECT_LE(gs()->timeLeft, clock) << after;
    tapItem(hud, "pauseButton");
    EXPECT_FALSE(dialog<PauseLayer>("pauseLayer")->isVisible()) << after;
    EXPECT_FALSE(eng::audio().isBackgroundMusicPaused()) << after;
    ASSERT_TRUE(runUntilState(GameScene::kWaiting, 70));
    EXPECT_TRUE(result()->isVisible());
    EXPECT_FALSE(dialog<PauseLayer>("pauseLayer")->isVisible());
    // The result holds the clock; nothing lets it go again.
    const int left = gs()->timeLeft;
    frames(180);
    EXPECT_EQ(gs()->timeLeft, left) << after;
    EXPECT_EQ(gd().curStage(), 5);
  }
  // Before the last find the button pauses as ever.
  play(4);
  tapItem(playtest::named<eng::Menu>(gs(), "hudMenu"), "pauseButton");
  EXPECT_TRUE(dialog<PauseLayer>("pauseLayer")->isVisible());
}

TEST_F(StageOutcomeTest, QuickWinLeavesNoFigureToTheNextStage) {
  startStage(51);
  // Won about 7 s after the field shows, well before the policeman is due.
  frames(7 * 60);
  find(1);
  ASSERT_TRUE(runUntilState(GameScene::kWaiting, 70));
  ASSERT_TRUE(result()->isVisible());
  EXPECT_EQ(figures(), 0);
  tapItem(result(), "nextButton");
  ASSERT_TRUE(runUntilState(GameScene::kPlaying, 10));
  ASSERT_EQ(gd().curStage(), 52);
  // Stage 52's own policeman comes 14 s (840 frames) after its field shows, and alone.
  int first = 0, most = 0;
  for (int f = 1; f <= 20 * 60; ++f) {
    frames(1);
    const int n = figures();
    if (n > 0 && !first) first = f;
    most = std::max(most, n);
  }
  EXPECT_EQ(first, 840);
  EXPECT_EQ(most, 1);
}
