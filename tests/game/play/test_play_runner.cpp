// The play scene driven as a person drives it: the runner's start scene, its
// tap and drag commands through the real touch dispatcher, and the dump.
#include <nlohmann/json.hpp>

#include <functional>

#include "engine/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/progress_timer.h"
#include "engine/runner.h"
#include "engine/scroll_view.h"
#include "engine/settings_store.h"
#include "game/data/GameData.h"
#include "game/data/GameDump.h"
#include "game/play/FailLayer.h"
#include "game/play/PauseLayer.h"
#include "game/play/PlayStart.h"
#include "game/play/ResultLayer.h"
#include "game/ui/CoinLabel.h"
#include "game/ui/MsgLayer.h"
#include "tests/game/play/play_fixture.h"

using playtest::PlayTest;
using playtest::StageDef;

class PlayRunnerTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    registerPlayScene(gd());
    writeObjects(20);
    writeStages({{4, {2, {{2, 2}, {3, 1}}}}, {5, {1, {{2, 1}}}}, {250, {7, {{2, 1}}}}});
  }
  std::string tapAt(eng::Vec2 at) { return "tap " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n"; }
  // A shown slot of the kind on the page now on screen.
  std::pair<int, int> visibleSlotOf(int kind) {
    for (int s = 0; s < 42; ++s)
      if (gs()->getSlotKind(0, s) == kind && gs()->objectButton(0, s)->isShown()) return {0, s};
    // Bring one onto page 0.
    auto [p, s] = findKind(kind);
    const int pic = gs()->getSlotPicture(p, s);
    gs()->setSlot(0, 10, kind, pic);
    return {0, 10};
  }
};

TEST_F(PlayRunnerTest, StartSceneOpensTheStageAsTheStageMapDoes) {
  gd().setLanguage("NONE");
  std::string error;
  ASSERT_TRUE(eng::Runner::get().startScene("stage:250", error)) << error;
  GameData* d = &gd();
  EXPECT_EQ(d->curStage(), 250);
  EXPECT_EQ(d->curZone(), 3);
  EXPECT_NE(d->language(), "NONE");
  ASSERT_NE(gs(), nullptr);
  EXPECT_EQ(eng::Director::get().getRunningScene(), gs()->getParent());
  for (const char* bad : {"stage:0", "stage:901", "stage:x", "stage:", "stage:4294967297"})
    EXPECT_FALSE(eng::Runner::get().startScene(bad, error)) << bad;
}

TEST_F(PlayRunnerTest, DumpHoldsTheStateTheRowAndEverySlot) {
  EXPECT_FALSE(gamedump::section(gd()).contains("play"));
  startStage(250);
  auto play = gamedump::section(gd())["play"];
  EXPECT_EQ(play["gameState"], 7);
  EXPECT_EQ(play["timeLeft"], gs()->timeLeft);
  EXPECT_EQ(play["clockStopped"], false);
  EXPECT_EQ(play["curRound"], 1);
  EXPECT_EQ(play["stageRow"].size(), 49u);
  EXPECT_EQ(play["stageRow"][0], 7);
  ASSERT_EQ(play["slots"].size(), 294u);
  const auto& last = play["slots"][293];
  EXPECT_EQ(last["page"], 6);
  EXPECT_EQ(last["slot"], 41);
  EXPECT_EQ(last["kind"], gs()->getSlotKind(6, 41));
  EXPECT_EQ(last["picture"], gs()->getSlotPicture(6, 41));
  EXPECT_FLOAT_EQ(last["x"].get<float>(), GameScene::slotPosition(6, 41).x);
  EXPECT_EQ(last["shown"], true);
}

TEST_F(PlayRunnerTest, TapOnATargetPaysCountsHidesRefillsAndChecksTheWin) {
  startStage(5);
  frames(240);
  auto [p, s] = visibleSlotOf(2);
  const int before = coins();
  script(tapAt(screenPos(p, s)));
  // Paid at once, shown on the label in the next frame.
  EXPECT_EQ(coins(), before + 1);
  EXPECT_EQ(playtest::named<ui::CoinLabel>(gs(), "coinLabel")->getString(), std::to_string(before));
  EXPECT_EQ(gs()->getStageRow()[2], 0);
  EXPECT_FALSE(gs()->objectButton(p, s)->isVisible());
  frames(1);
  EXPECT_EQ(playtest::named<ui::CoinLabel>(gs(), "coinLabel")->getString(), std::to_string(before + 1));
  frames(58);
  EXPECT_FALSE(gs()->objectButton(p, s)->isVisible());
  EXPECT_EQ(gd().curStage(), 5);
  frames(1);  // one second after the tap: the refill and the win check
  EXPECT_TRUE(gs()->objectButton(p, s)->isVisible());
  EXPECT_FLOAT_EQ(gs()->objectButton(p, s)->getScale(), 0);
  EXPECT_EQ(gd().curStage(), 6);
  frames(12);
  EXPECT_FLOAT_EQ(gs()->objectButton(p, s)->getScale(), 1);
}

TEST_F(PlayRunnerTest, WrongTapThroughTheDispatcherCostsEightSeconds) {
  startStage(4);
  frames(240);
  auto [p, s] = findWrongSlot();
  ASSERT_EQ(p, 0);
  const int t = gs()->timeLeft;
  script(tapAt(screenPos(p, s)));
  EXPECT_EQ(gs()->timeLeft, t - 8);
}

TEST_F(PlayRunnerTest, DraggingTheFieldIsNeverATap) {
  // Seven pages. Every drag starts on a wrong object; those that go far lift over
  // the middle of another object, where a tap would cost seconds or count a find.
  startStage(250);
  frames(240);
  gs()->clockStopped = true;  // only a tap moves the clock
  auto* view = playtest::named<eng::ScrollView>(gs(), "scrollView");
  ASSERT_NE(view, nullptr);
  const auto [wp, ws] = findWrongSlot();
  ASSERT_GE(wp, 0);
  const int wrongKind = gs()->getSlotKind(wp, ws), wrongPicture = gs()->getSlotPicture(wp, ws);
  struct Case {
    const char* what;
    int page;        // on screen when the finger goes down
    int slot;        // where it goes down
    eng::Vec2 move;  // to where it lifts
    bool fieldFollows;
    bool tap;
  };
  // Row 2 holds columns 0 … 5 from x 98 to 658, 112 apart; rows are 114 apart.
  const Case cases[] = {
      {"first page dragged right", 0, 13, {336, 0}, false, false},
      {"last page dragged left", 6, 16, {-336, 0}, false, false},
      {"middle page dragged left", 3, 16, {-336, 0}, true, false},
      {"middle page dragged right", 3, 13, {336, 0}, true, false},
      {"first page dragged down, across the field", 0, 14, {0, -228}, false, false},
      {"a short wobble on the first page", 0, 14, {12, -8}, false, true},
      {"a short wobble on the last page", 6, 14, {-12, 8}, false, true},
  };
  for (const auto& c : cases) {
    view->setContentOffset({-GameScene::kPageStep * float(c.page), 0});
    gs()->setSlot(c.page, c.slot, wrongKind, wrongPicture);
    const eng::Vec2 from = screenPos(c.page, c.slot), to = from + c.move;
    const float offset = gs()->contentOffsetX();
    const int t = gs()->timeLeft, found = gs()->getStageRow()[2], coinsBefore = coins();
    script("drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " + std::to_string(to.x) + " " +
           std::to_string(to.y) + " 0.3\n");
    EXPECT_EQ(gs()->contentOffsetX() != offset, c.fieldFollows) << c.what;
    EXPECT_EQ(gs()->timeLeft, c.tap ? t - 8 : t) << c.what;
    EXPECT_EQ(gs()->getStageRow()[2], found) << c.what;
    EXPECT_EQ(coins(), coinsBefore) << c.what;
    int hidden = 0;
    for (int p = 0; p < gs()->pages(); ++p)
      for (int k = 0; k < GameScene::kSlots; ++k) hidden += gs()->objectButton(p, k)->isVisible() ? 0 : 1;
    EXPECT_EQ(hidden, c.tap ? 1 : 0) << c.what;
    frames(70);  // a tapped object is back
  }
}

TEST_F(PlayRunnerTest, TheFieldCannotBeDraggedUnderThePauseDialogOrAShop) {
  startStage(4);
  frames(240);
  auto dragLeft = [this] { script("drag 600 600 300 600 0.3\nframes 30\n"); };
  gs()->menuOnBtnPause();
  frames(1);
  dragLeft();
  EXPECT_EQ(gs()->contentOffsetX(), 0) << "under the pause dialog";
  gs()->getChildByName("pauseLayer")->setVisible(false);
  gs()->menuOnBtnShopDlg(nullptr);
  frames(1);
  dragLeft();
  EXPECT_EQ(gs()->contentOffsetX(), 0) << "under the coin shop";
  for (const auto& c : gs()->getChildren())
    if (c->getLocalZOrder() == 6) c->removeFromParent();  // the shop closes
  frames(1);
  dragLeft();
  EXPECT_LT(gs()->contentOffsetX(), -100) << "free again";
}

TEST_F(PlayRunnerTest, BottomButtonsBuyTimeAndHints) {
  startStage(4);
  frames(240);
  eng::SettingsStore::get().setIntegerForKey("iUserCoin", 1400);
  const int t = gs()->timeLeft;
  script("tap 64 144\n");  // the time button
  EXPECT_EQ(gs()->timeLeft, t + 20);
  EXPECT_EQ(coins(), 500);
  script("tap 169 144\n");  // the hint button
  EXPECT_EQ(coins(), 0);
  script("tap 169 144\n");  // 0 coins: the message box instead
  bool box = false;
  for (const auto& ch : gs()->getChildren()) box = box || dynamic_cast<MsgLayer*>(ch.get()) != nullptr;
  EXPECT_TRUE(box);
  // Before the field is shown the bottom menu takes nothing.
  startStage(4, false);
  eng::SettingsStore::get().setIntegerForKey("iUserCoin", 1400);
  script("tap 64 144\n");
  EXPECT_EQ(coins(), 1400);
}

TEST_F(PlayRunnerTest, StatesRunFromSetUpToPlayWithoutTheDialogs) {
  writeStages({{1, {1, {{2, 1}}}}, {8, {1, {{2, 1}}}}});
  for (int stage : {1, 8}) {
    startStage(stage, false);
    std::vector<int> seen{gs()->gameState};
    for (int i = 0; i < 10; ++i) {
      frames(1);
      if (seen.back() != gs()->gameState) seen.push_back(gs()->gameState);
    }
    // Each state acts in its own frame; stage 1 then waits for its tutorial.
    const std::vector<int> expect = stage == 1 ? std::vector<int>{1, 2, 0} : std::vector<int>{1, 3, 5, 6, 7};
    EXPECT_EQ(seen, expect) << "stage " << stage;
  }
}

TEST_F(PlayRunnerTest, OnScreenIsThePlaySceneOfTheRunningScene) {
  startStage(4);
  EXPECT_NE(GameScene::onScreen(), nullptr);
  eng::Director::get().replaceScene(eng::Scene::create());
  EXPECT_EQ(GameScene::onScreen(), nullptr);
  frames(1);
  EXPECT_EQ(GameScene::onScreen(), nullptr);
  // A scene built but never shown is not on the screen.
  {
    auto built = GameScene::create(gd());
    EXPECT_EQ(GameScene::onScreen(), nullptr);
  }
  eng::ReleaseQueue::drain();
  // Restart: the new scene is built while the old one still runs.
  startStage(4);
  GameScene* old = gs();
  std::string error;
  ASSERT_TRUE(startPlayScene(gd(), 4, error));
  EXPECT_NE(gs(), old);
  EXPECT_NE(gs(), nullptr);
}

TEST_F(PlayRunnerTest, ADialogWhoseCallbackReplacesItsSceneNeverReachesItAgain) {
  // The pause dialog's restart replaces the play scene from the dialog's own
  // callback. The dialog (held here past its scene) goes on in the same frame
  // with the old scene, which waits for the end of the frame; after it the old
  // scene is gone and every dialog made for it finds no scene, and the new
  // scene is left alone.
  struct Case {
    const char* dialog;
    std::function<void(ui::Dialog*)> use;
  } cases[] = {
      {"pauseLayer",
       [](ui::Dialog* d) {
         auto* p = static_cast<PauseLayer*>(d);
         p->setMyVisible();
         p->menuOnBtnResume();
       }},
      {"resultLayer",
       [](ui::Dialog* d) {
         auto* r = static_cast<ResultLayer*>(d);
         r->setMyVisible();
         r->menuOnBtnNextStage(nullptr);
       }},
      {"failLayer", [](ui::Dialog* d) { static_cast<FailLayer*>(d)->onAdd30Sec(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    startStage(4);
    GameScene* old = gs();
    auto* pause = playtest::named<PauseLayer>(old, "pauseLayer");
    eng::Ref<ui::Dialog> held(playtest::named<ui::Dialog>(old, c.dialog));
    ASSERT_TRUE(pause && held);
    pause->menuOnBtnRestart();
    GameScene* fresh = gs();
    ASSERT_NE(fresh, old);
    c.use(held.get());  // the same frame: the old scene is still there
    frames(1);          // the old scene is released
    ASSERT_EQ(gs(), fresh);
    const int state = fresh->gameState;
    const bool stopped = fresh->clockStopped;
    const int timeLeft = fresh->timeLeft;
    c.use(held.get());
    EXPECT_EQ(fresh->gameState, state);
    EXPECT_EQ(fresh->clockStopped, stopped);
    EXPECT_EQ(fresh->timeLeft, timeLeft);
    held->removeFromParent();
  }
}
