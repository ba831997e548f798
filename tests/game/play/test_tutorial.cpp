// The tutorial: its seven steps as taps lead through them, how it ends from
// the play scene (the quest board of stage 1 follows) and from the title scene
// (it only closes), that stage 1 opens it by itself only until it has been
// played through, and its pictures by language.
#include "engine/director.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "game/data/Keys.h"
#include "game/play/QuestLayer.h"
#include "game/play/TrainingLayer.h"
#include "tests/game/play/test_quest_support.h"

using playtest::OverlayTest;
using playtest::StageDef;

namespace {
// Expected positions below are written as offsets from this point, so step 1's finger at {kCx -
// 153, kCy + 426} means (207, 994).
constexpr float kCx = 360, kCy = 568;
}

class TutorialTest : public OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    writeStages({{1, {1, {{2, 1}}}}});
    for (const char* p :
         {"pic_step0_en.png", "pic_step0_jp.png", "pic_step0_ko.png", "pic_step0_de.png", "pic_step1.png",
          "pic_step1_en.png", "pic_step1_jp.png", "pic_step1_ko.png", "pic_step1_de.png", "pic_step2.png",
          "pic_step3.png", "pic_step4.png", "pic_step5.png", "pic_step6.png", "pic_step7a.png", "pic_step7b.png"})
      picture(std::string("images/TrainingLayer/") + p, 160, 80);
  }
  TrainingLayer* tutorial() { return findChild<TrainingLayer>(gs()); }
  // Somewhere the tutorial's pictures do not cover: the background alone takes it.
  void tapAnywhere() { tapAt({600, 80}); }

  // A tutorial started from the title scene: a bare scene with one layer of its own.
  eng::Node* openFromTitle(eng::Ref<TrainingLayer>& out) {
    auto scene = eng::Scene::create();
    auto title = eng::Layer::create();
    scene->addChild(title);
    out = TrainingLayer::createLayer(gd(), TrainingLayer::kFromTitle);
    out->setVisible(true);
    title->addChild(out, 2);
    eng::Director::get().runWithScene(scene);
    frames(1);
    return title;
  }
};

TEST_F(TutorialTest, SevenTapsLeadThroughTheStepsAndTheQuestBoardOfStageOneFollows) {
  startStage(1, false);
  ASSERT_TRUE(runUntilState(GameScene::kWaiting));
  TrainingLayer* t = tutorial();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->getLocalZOrder(), 4);
  EXPECT_EQ(t->getFromPlay(), TrainingLayer::kFromPlay);
  QuestLayer* board = findChild<QuestLayer>(gs());
  EXPECT_FALSE(board->isVisible());

  struct Step {
    bool bigBubble;
    bool finger;
    eng::Vec2 fingerAt;
    float rotation;
    std::vector<int> pictures;
    const char* text;
    eng::Vec2 textAt;
  } steps[] = {
      // The text sits higher than the layout had it, above the step picture that covers the bubble's lower edge.
      {false,
       true,
       {kCx - 153, kCy + 426},
       0,
       {0},
       "Find as many of each object as its number shows.",
       {kCx + 2, kCy + 212}},
      {false,
       true,
       {kCx + 166, kCy + 383},
       0,
       {1},
       "Kinds of objects found / all kinds of the stage",
       {kCx + 2, kCy + 212}},
      {false, true, {kCx + 246, kCy + 363}, 70, {2}, "Find every object before time runs out.", {kCx + 2, kCy + 212}},
      {false,
       true,
       {kCx - 216, kCy - 299},
       250,
       {3},
       "Running out of time? Tap here for 20 more seconds.",
       {kCx + 2, kCy + 212}},
      {false,
       true,
       {kCx - 111, kCy - 299},
       250,
       {4},
       "Stuck? Tap here to see where one of them is.",
       {kCx + 2, kCy + 212}},
      {false,
       true,
       {kCx - 75, kCy - 90},
       0,
       {5},
       "Drag the picture left or right to find more objects.",
       {kCx + 2, kCy + 212}},
      {true, false, {}, 0, {6, 7}, "Tap a coin pile to collect coins!", {kCx + 60, kCy + 350}},
  };
  for (int i = 0; i < 7; ++i) {
    const Step& s = steps[i];
    const std::string what = "step " + std::to_string(i + 1);
    if (i > 0) {
      tapAnywhere();
      frames(1);
    }
    ASSERT_EQ(t->getStep(), i + 1) << what;
    EXPECT_EQ(t->getBubbleBig()->isVisible(), s.bigBubble) << what;
    EXPECT_EQ(t->getBubbleSmall()->isVisible(), !s.bigBubble) << what;
    EXPECT_TRUE(t->getBoy()->isVisible()) << what;
    EXPECT_EQ(t->getFinger()->isVisible(), s.finger) << what;
    if (s.finger) {
      EXPECT_EQ(t->getFinger()->getPosition(), s.fingerAt) << what;
      EXPECT_FLOAT_EQ(t->getFinger()->getRotation(), s.rotation) << what;
    }
    for (int p = 0; p < 8; ++p) {
      const bool want = std::find(s.pictures.begin(), s.pictures.end(), p) != s.pictures.end();
      EXPECT_EQ(t->getStepPicture(p)->isVisible(), want) << what << " picture " << p;
    }
    EXPECT_EQ(t->getTextMain()->getString(), s.text) << what;
    EXPECT_EQ(t->getTextMain()->getPosition(), s.textAt) << what;
    // The continue line only in step 1, the hourglass line only in step 7.
    EXPECT_EQ(t->getTextContinue()->isVisible(), i == 0) << what;
    EXPECT_EQ(t->getTextSecond()->isVisible(), i == 6) << what;
    // Nothing below the tutorial runs the game meanwhile.
    EXPECT_EQ(gs()->gameState, GameScene::kWaiting) << what;
  }
  EXPECT_EQ(t->getTextContinue()->getString(), "Tap to continue.");
  EXPECT_EQ(t->getTextSecond()->getString(), "Tap an hourglass for more time!");
  EXPECT_EQ(t->getTextSecond()->getPosition(), eng::Vec2(kCx + 60, kCy + 210));

  tapAnywhere();
  frames(1);  // step 8 ends it and hands over to the quest board
  EXPECT_EQ(tutorial(), nullptr);
  EXPECT_EQ(gs()->gameState, GameScene::kQuestShow);
  frames(1);
  EXPECT_TRUE(board->isShown());
  EXPECT_TRUE(playtest::named<eng::MenuItemImage>(board, "blocker")->isShown());
  EXPECT_EQ(playtest::named<eng::Label>(board, "titleLabel")->getString(), "1-1");
  EXPECT_TRUE(runUntilState(GameScene::kPlaying, 5));
}

// Covers the clock on both sides of the tutorial: it stands still while the steps are read, and it
// runs again once they are over.
TEST_F(TutorialTest, ASlowReaderDoesNotRunOutOfTimeBeforeStageOneStarts) {
  startStage(1, false);
  ASSERT_TRUE(runUntilState(GameScene::kWaiting));
  const int before = gs()->timeLeft;
  // 5400 frames, a minute and a half at 60 frames a second, which is longer than the time the
  // player has according to the bounds at the end of this test.
  frames(90 * 60);
  EXPECT_EQ(gs()->timeLeft, before);
  EXPECT_FALSE(gs()->timeIsUp());
  for (int i = 0; i < 7; ++i) {
    tapAnywhere();
    frames(1);
  }
  ASSERT_EQ(tutorial(), nullptr);
  // The stop has to be lifted when the tutorial goes, or the stage would be played with a frozen
  // clock.
  EXPECT_FALSE(gs()->clockStopped);
  ASSERT_TRUE(runUntilState(GameScene::kPlaying, 5));
  // Play starts with the board still on screen, so reaching kPlaying does not mean that the board
  // has gone.
  EXPECT_TRUE(findChild<QuestLayer>(gs())->isShown());
  // Once play runs, the clock counts again.
  frames(5 * 60);
  // 300 frames are five seconds, which leaves about 55 of 60. The bounds are loose so that a
  // little time spent on the start does not matter.
  EXPECT_LT(gs()->timeLeft, 60);
  EXPECT_GT(gs()->timeLeft, 50);
}

TEST_F(TutorialTest, FromTheTitleSceneTheLastTapOnlyClosesIt) {
  eng::Ref<TrainingLayer> t;
  eng::Node* title = openFromTitle(t);
  EXPECT_EQ(t->getStep(), 1);
  for (int i = 0; i < 7; ++i) {
    tapAnywhere();
    frames(1);
  }
  EXPECT_EQ(t->getParent(), nullptr);
  EXPECT_EQ(title->getChildrenCount(), 0u);
  EXPECT_EQ(eng::Director::get().getRunningScene(), title->getParent());
  EXPECT_EQ(GameScene::onScreen(), nullptr);
  frames(1);
  EXPECT_EQ(t->getStep(), TrainingLayer::kExitStep);
}

TEST_F(TutorialTest, TwoTapsBetweenFramesStillEndIt) {
  eng::Ref<TrainingLayer> t;
  eng::Node* title = openFromTitle(t);
  for (int i = 0; i < 6; ++i) {
    tapAnywhere();
    frames(1);
  }
  ASSERT_EQ(t->getStep(), 7);
  // Two taps on the last step before the next frame: the second must not carry it past the end.
  tapAnywhere();
  // No frame has run since the tap above, so the tutorial is still in the tree and takes this one
  // too.
  tapAnywhere();
  frames(1);
  EXPECT_EQ(title->getChildrenCount(), 0u);
}

TEST_F(TutorialTest, BannerAndFirstPictureFollowTheLanguage) {
  struct Case {
    const char* language;
    const char* banner;  // nullptr: none
    const char* first;
    const char* text;
    const char* continueLine;
  } cases[] = {
      {"TW", "pic_step0_tw.png", "pic_step1.png", "找出和數字一樣多的物品", "點擊畫面繼續"},
      {"CN", "pic_step0_cn.png", "pic_step1.png", "找出和数字一样多的物品", "点击屏幕继续"},
      {"EN", "pic_step0_en.png", "pic_step1_en.png", "Find as many of each object as its number shows.",
       "Tap to continue."},
      {"JP", "pic_step0_jp.png", "pic_step1_jp.png", "数字と同じ数だけアイテムを探そう", "画面をタップして続ける"},
      {"KO", "pic_step0_ko.png", "pic_step1_ko.png", "숫자와 같은 수의 물건을 찾으세요", "화면을 탭하면 계속해요"},
      {"DE", "pic_step0_de.png", "pic_step1_de.png", "Finde so viele Gegenstände, wie die Zahl anzeigt.",
       "Tippe auf den Bildschirm, um weiterzuspielen."},
      {"FR", nullptr, "pic_step1_en.png", "", ""},
  };
  for (const auto& c : cases) {
    gd().setLanguage(c.language);
    eng::Ref<TrainingLayer> t;
    openFromTitle(t);
    const std::string dir = "images/TrainingLayer/";
    EXPECT_EQ(t->getStepPicture(0)->getImageName(), dir + c.first) << c.language;
    EXPECT_EQ(t->getTextMain()->getString(), c.text) << c.language;
    EXPECT_EQ(t->getTextContinue()->getString(), c.continueLine) << c.language;
    ASSERT_EQ(t->getBanner() != nullptr, c.banner != nullptr) << c.language;
    for (int step = 1; step <= 7 && c.banner; ++step) {
      EXPECT_EQ(t->getBanner()->getImageName(), dir + c.banner) << c.language;
      // Steps 1 to 3 show the top strip of the play screen, where the banner would cover them.
      EXPECT_EQ(t->getBanner()->isShown(), step > 3) << c.language << " step " << step;
      EXPECT_EQ(t->getBanner()->getPosition(), eng::Vec2(kCx, kCy + 512));
      tapAnywhere();
      frames(1);
    }
  }
}

TEST_F(TutorialTest, StageOneOpensItByItselfUntilItHasBeenPlayedThrough) {
  // Taps on the first start of stage 1 before the scene goes (7 ends the tutorial),
  // and whether the next start of stage 1 opens it again.
  struct Case {
    int taps;
    bool again;
  } cases[] = {{7, false}, {3, true}, {0, true}};
  for (const auto& c : cases) {
    eng::SettingsStore::get().setIntegerForKey(keys::kTutorialSeen, 0);
    startStage(1, false);
    ASSERT_TRUE(runUntilState(GameScene::kWaiting)) << c.taps;
    for (int i = 0; i < c.taps; ++i) {
      tapAnywhere();
      frames(1);
    }
    // A retry (the fail or pause dialog's restart) builds a new play scene.
    startStage(1, false);
    bool opened = false;
    for (int f = 0; f < 300 && gs()->gameState != GameScene::kPlaying; ++f) {
      frames(1);
      opened = opened || tutorial() != nullptr;
    }
    EXPECT_EQ(opened, c.again) << c.taps;
  }
}
