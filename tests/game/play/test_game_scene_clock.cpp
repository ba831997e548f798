// The one-second clock, the last-minute bar and the red alarm, how the dialogs
// over the field hold them, and buying time and hints.
#include <functional>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/progress_timer.h"
#include "engine/scroll_view.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "game/data/GameData.h"
#include "game/ui/Dialog.h"
#include "game/ui/MsgLayer.h"
#include "tests/game/play/play_fixture.h"

using playtest::PlayTest;
using playtest::StageDef;

namespace {
void setStored(const char* key, int v) {
  eng::SettingsStore::get().setIntegerForKey(key, v);
}

int messageBoxes(eng::Node* scene) {
  int n = 0;
  for (const auto& c : scene->getChildren()) n += dynamic_cast<MsgLayer*>(c.get()) != nullptr;
  return n;
}
}  // namespace

class ClockTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    writeObjects(20);
    writeStages({{2, {4, {{3, 1}, {4, 2}, {5, 1}}}}});
    startStage(2);
    frames(240);  // past the round-1 start at 3.0 s
  }
  // Runs to just before the next tick, then through it.
  void tick() {
    // The clock's timer runs every 60 frames from the scene's first frame.
    const int before = gs()->timeLeft;
    for (int i = 0; i < 60 && gs()->timeLeft == before && !gs()->timeIsUp(); ++i) frames(1);
  }
  void toNextTickBoundary() {
    const int before = gs()->timeLeft;
    while (gs()->timeLeft == before) frames(1);
  }
};

TEST_F(ClockTest, SixtyOneSecondsShowsOneMinuteAndStartsTheBar) {
  toNextTickBoundary();
  gs()->timeLeft = 61;
  gs()->menuOnBtnAddTime(0, false);  // re-arms the bar as a purchase would: paused at 0 %
  ASSERT_TRUE(gs()->timeBar->isPaused());
  frames(60);
  EXPECT_EQ(playtest::named<eng::Label>(gs(), "timeLabel")->getString(), "1:00");
  EXPECT_FALSE(gs()->timeBar->isPaused());
  frames(60);
  EXPECT_EQ(playtest::named<eng::Label>(gs(), "timeLabel")->getString(), "0:59");
  EXPECT_GT(gs()->timeBar->getPercentage(), 0);
}

TEST_F(ClockTest, LastTenSecondsBlinkTheRedAlarm) {
  toNextTickBoundary();
  gs()->timeLeft = 11;
  frames(60);
  EXPECT_EQ(playtest::named<eng::Label>(gs(), "timeLabel")->getString(), "0:10");
  EXPECT_TRUE(playtest::named<eng::Sprite>(gs(), "redAlarm")->isVisible());
  // Buying time does not touch the alarm; the next tick hides it.
  gd().setUserCoinDiff(900);
  gs()->menuOnBtnAddTime(20, true);
  EXPECT_EQ(gs()->timeLeft, 30);
  EXPECT_TRUE(playtest::named<eng::Sprite>(gs(), "redAlarm")->isVisible());
  frames(60);
  EXPECT_FALSE(playtest::named<eng::Sprite>(gs(), "redAlarm")->isVisible());
}

TEST_F(ClockTest, ZeroShowsFirstAndTimeIsUpOnTheFollowingTick) {
  toNextTickBoundary();
  gs()->timeLeft = 1;
  effects();
  frames(60);
  EXPECT_EQ(playtest::named<eng::Label>(gs(), "timeLabel")->getString(), "0:00");
  EXPECT_FALSE(gs()->timeIsUp());
  EXPECT_TRUE(effects().empty());
  frames(60);
  EXPECT_TRUE(gs()->timeIsUp());
  EXPECT_EQ(effects(), std::vector<std::string>{"sound/FailLayer.wav"});
  // Declared once: the fail dialog stays open over the field.
  frames(180);
  EXPECT_TRUE(effects().empty());
  EXPECT_TRUE(gs()->getChildByName("failLayer")->isVisible());
}

TEST_F(ClockTest, StoppedClockDoesNotCount) {
  gs()->clockStopped = true;
  const int before = gs()->timeLeft;
  frames(300);
  EXPECT_EQ(gs()->timeLeft, before);
  gs()->clockStopped = false;
  frames(60);
  EXPECT_EQ(gs()->timeLeft, before - 1);
}

TEST_F(ClockTest, ChangingTheTimeReArmsTheBar) {
  struct Case {
    int before, change;
    int after;
    float percent;
    bool running;
  } cases[] = {
      {45, -8, 37, 39, true},  // 100 − 3700 / 60
      {50, 20, 70, 0, false},  // over a minute: waits at 0 % for the clock to reach 60
      {0, 30, 30, 50, true},  {60, 0, 60, 0, true}, {5, -8, 0, 100, true},
  };
  for (const auto& c : cases) {
    gs()->timeLeft = c.before;
    gs()->menuOnBtnAddTime(c.change, false);
    EXPECT_EQ(gs()->timeLeft, c.after) << c.before << " " << c.change;
    EXPECT_FLOAT_EQ(gs()->timeBar->getPercentage(), c.percent) << c.before << " " << c.change;
    EXPECT_EQ(!gs()->timeBar->isPaused(), c.running) << c.before << " " << c.change;
    EXPECT_EQ(playtest::named<eng::Label>(gs(), "timeLabel")->getString(), GameScene::clockText(c.after));
  }
  // 37 s left fill the bar from 39 % to 100 % in 37 s.
  gs()->clockStopped = true;
  gs()->timeLeft = 45;
  gs()->menuOnBtnAddTime(-8, false);
  frames(37 * 30);
  EXPECT_NEAR(gs()->timeBar->getPercentage(), 39 + 61 / 2.0, 0.5);
  frames(37 * 30);
  EXPECT_FLOAT_EQ(gs()->timeBar->getPercentage(), 100);
}

TEST_F(ClockTest, TimeCostsNineHundredCoinsAndNeedsThemAll) {
  struct Case {
    int coins, character;
    int coinsAfter, added;
    bool message;
  } cases[] = {
      {900, 1, 0, 20, false},
      {900, 5, 0, 30, false},
      {899, 1, 899, 0, true},
      {5000, 1, 4100, 20, false},
  };
  for (const auto& c : cases) {
    setStored("iUserChar", c.character);
    setStored("iUserCoin", c.coins);
    gs()->timeLeft = 40;
    const int boxes = messageBoxes(gs());
    gs()->menuOnBtnAddTime(20, true);
    EXPECT_EQ(coins(), c.coinsAfter);
    EXPECT_EQ(gs()->timeLeft, 40 + c.added);
    EXPECT_EQ(messageBoxes(gs()) - boxes, c.message ? 1 : 0);
  }
  // The fail dialog's offer: 30 s for 1500.
  const std::pair<int, int> offer[] = {{1500, 0}, {1499, 1499}};
  for (auto [have, left] : offer) {
    setStored("iUserCoin", have);
    gs()->timeLeft = 0;
    gs()->menuOnBtnAddTime(30, true);
    EXPECT_EQ(coins(), left);
    EXPECT_EQ(gs()->timeLeft, have >= 1500 ? 30 : 0);
  }
}

TEST_F(ClockTest, NotEnoughCoinsMessageIsInTheCurrentLanguage) {
  setStored("iUserCoin", 10);
  const std::pair<const char*, const char*> cases[] = {
      {"EN", "Not enough coins"}, {"TW", "金幣不足"}, {"DE", "Nicht genug Münzen"}, {"HK", ""}};
  for (auto [code, text] : cases) {
    gd().setLanguage(code);
    gs()->menuOnBtnHint();
    MsgLayer* box = nullptr;
    for (const auto& c : gs()->getChildren())
      if (auto* m = dynamic_cast<MsgLayer*>(c.get())) box = m;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(messageBoxes(gs()), 1);
    EXPECT_EQ(box->textLabel->getString(), text);
    // Above the bottom buttons (z 3), so that they do not answer beneath it.
    EXPECT_EQ(box->getLocalZOrder(), 7);
    EXPECT_EQ(box->goButton, nullptr);
    box->menuOnBtnClose();
  }
}

TEST_F(ClockTest, HintMarksTheLastOpenTargetAndScrollsToItsPage) {
  const int* row = gs()->getStageRow().data();
  ASSERT_EQ(row[6], 1);  // target 2 (object 5) is open
  // Make sure the first slot of object 5 is on page 3 and nothing of it earlier.
  for (int p = 0; p < 4; ++p)
    for (int s = 0; s < 42; ++s)
      if (gs()->getSlotKind(p, s) == 5) gs()->setSlot(p, s, 1, 10101);
  gs()->setSlot(3, 17, 5, 10501);
  // An object of another kind that shows object 5's picture does not count.
  gs()->setSlot(0, 0, 6, 10501);
  setStored("iUserCoin", 500);
  gs()->menuOnBtnHint();
  EXPECT_EQ(coins(), 0);
  frames(12);  // the animated move
  EXPECT_FLOAT_EQ(gs()->contentOffsetX(), -2010);
  eng::Sprite* light = nullptr;
  for (const auto& c : playtest::named<eng::Node>(gs(), "fieldLayer")->getChildren())
    if (auto* s = dynamic_cast<eng::Sprite*>(c.get()); s && s->getImageName() == "images/animation/light.png")
      light = s;
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->getPosition(), GameScene::slotPosition(3, 17));
  EXPECT_EQ(light->getLocalZOrder(), 1);
  frames(120);
  for (const auto& c : playtest::named<eng::Node>(gs(), "fieldLayer")->getChildren())
    if (auto* s = dynamic_cast<eng::Sprite*>(c.get())) {
      EXPECT_NE(s->getImageName(), "images/animation/light.png");
    }
}

TEST_F(ClockTest, HintOnlyChargesWhenItMarksSomething) {
  setStored("iUserCoin", 2000);
  // No slot of the chosen kind: object 5 is nowhere on the field.
  for (int p = 0; p < 4; ++p)
    for (int s = 0; s < 42; ++s)
      if (gs()->getSlotKind(p, s) == 5) gs()->setSlot(p, s, 1, 10101);
  gs()->menuOnBtnHint();
  EXPECT_EQ(coins(), 2000);
  // No open target at all.
  for (int j = 2; j <= 6; j += 2) gs()->stageField(j) = 0;
  eng::debuglog::clear();
  gs()->menuOnBtnHint();
  EXPECT_EQ(coins(), 2000);
  EXPECT_EQ(eng::debuglog::take(), std::vector<std::string>{"使用提示功能錯誤"});
  // 499 coins: the message, nothing else.
  setStored("iUserCoin", 499);
  gs()->stageField(6) = 1;
  gs()->setSlot(0, 3, 5, 10501);
  const int boxes = messageBoxes(gs());
  gs()->menuOnBtnHint();
  EXPECT_EQ(coins(), 499);
  EXPECT_EQ(messageBoxes(gs()), boxes + 1);
  EXPECT_FLOAT_EQ(gs()->contentOffsetX(), 0);
}

// The dialogs a player opens during play hold the clock and the bar while they
// are up, and a time-up waits for them to close.
TEST_F(ClockTest, ADialogOverTheFieldHoldsTheClockAndATimeUpWaitsForIt) {
  struct Case {
    const char* what;
    std::function<void(GameScene*)> open;
  } cases[] = {
      {"coin shop", [](GameScene* g) { g->menuOnBtnShopDlg(nullptr); }},
      {"not enough coins",
       [this](GameScene* g) {
         gd().setUserCoinDiff(-1000000);
         g->menuOnBtnHint();
       }},
      {"a prompt",
       [this](GameScene* g) {
         auto box = MsgLayer::createMsgLayer(gd(), "?", [](eng::Node*) {});
         box->setVisible(true);
         g->addChild(box, 7);
       }},
  };
  auto closeAll = [this] {
    std::vector<ui::Dialog*> up;
    for (const auto& c : gs()->getChildren())
      if (auto* d = dynamic_cast<ui::Dialog*>(c.get()); d && d->isVisible() && d->holdsPlay()) up.push_back(d);
    for (ui::Dialog* d : up) d->close();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gs()->timeLeft = 30;
    gs()->menuOnBtnAddTime(0, false);  // the bar fills through the last minute
    frames(30);
    c.open(gs());
    frames(1);
    const int held = gs()->timeLeft;
    const float bar = gs()->timeBar->getPercentage();
    frames(5 * 60);
    EXPECT_EQ(gs()->timeLeft, held);
    EXPECT_EQ(gs()->timeBar->getPercentage(), bar);
    closeAll();
    frames(3 * 60);
    EXPECT_LE(gs()->timeLeft, held - 2);
    EXPECT_GT(gs()->timeBar->getPercentage(), bar);

    // 0:00 behind the dialog: time is up only once it has closed.
    gs()->timeLeft = 1;
    c.open(gs());
    frames(4 * 60);
    EXPECT_FALSE(gs()->timeIsUp());
    closeAll();
    frames(2 * 60 + 1);
    EXPECT_TRUE(gs()->timeIsUp());
    // The fail dialog is the one dialog up, and it hides nothing beneath another.
    gs()->getChildByName("failLayer")->setVisible(false);
    gd().setUserCoinDiff(100000);
  }
}
