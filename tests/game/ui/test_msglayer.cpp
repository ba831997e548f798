// The message box: one or two buttons, what go and close do, and which taps it takes.
#include "engine/input/event_dispatcher.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/data/GameData.h"
#include "game/ui/MsgLayer.h"
#include "tests/engine/engine_fixture.h"

class MsgLayerTest : public testutil::EngineTest {
 protected:
  // The record of the run: whatever the test opens gets it.
  GameData& gd() { return record_; }
  GameData record_;

  void SetUp() override {
    testutil::EngineTest::SetUp();
    eng::EventDispatcher::get().reset();
    gd().setLanguage("EN");
    testutil::writePicture("images/MsgLayer/MsgLayer.png", 560, 420);
    testutil::writePicture("images/MsgLayer/TitleEN.png", 300, 60);
    testutil::writePicture("images/MsgLayer/CloseBtnEN.png", 200, 80);
    testutil::writePicture("images/MsgLayer/GoBtnEN.png", 200, 80);
    // What lies below the box: a button that counts its taps.
    below = eng::MenuItemImage::create(testutil::writePicture("images/below.png", 720, 1136), "images/below.png",
                                       [this] { ++belowTaps; });
    below->setPosition(360, 568);
    auto menu = eng::Menu::create();
    menu->addChild(below);
    scene()->addChild(menu, 0);
  }
  void TearDown() override {
    eng::EventDispatcher::get().reset();
    testutil::EngineTest::TearDown();
  }
  void tap(float x, float y) {
    eng::EventDispatcher::get().touchBegan(0, {x, y});
    eng::EventDispatcher::get().touchEnded(0, {x, y});
  }
  MsgLayer* show(MsgLayer::Callback cb) {
    auto box = MsgLayer::createMsgLayer(gd(), "Not enough coins", std::move(cb));
    box->setVisible(true);
    scene()->addChild(box, 1);
    frames(1);
    return box.get();
  }
  eng::Ref<eng::MenuItemImage> below;
  int belowTaps = 0;
};

TEST_F(MsgLayerTest, WithoutActionOneCloseButtonUnderTheText) {
  MsgLayer* box = show(nullptr);
  EXPECT_EQ(box->goButton, nullptr);
  ASSERT_NE(box->closeButton, nullptr);
  EXPECT_EQ(box->closeButton->getPosition(), eng::Vec2(360, 498));
  EXPECT_EQ(box->textLabel->getString(), "Not enough coins");
  EXPECT_EQ(box->textLabel->getPosition(), eng::Vec2(360, 625));
  // The paper plate of the picture, inside its rim.
  EXPECT_EQ(box->textLabel->getDimensions(), eng::Size(500, 140));
  EXPECT_EQ(box->textLabel->getColor(), eng::kBlack);
  EXPECT_EQ(box->buttonMenu->getChildrenCount(), 2u);
  tap(360, 498);
  EXPECT_EQ(box->getParent(), nullptr);
  EXPECT_EQ(belowTaps, 0);
}

TEST_F(MsgLayerTest, GoRunsTheActionAndLeavesTheBox) {
  int goes = 0;
  eng::Node* sender = nullptr;
  MsgLayer* box = show([&](eng::Node* s) {
    ++goes;
    sender = s;
  });
  ASSERT_NE(box->goButton, nullptr);
  // With two buttons, each stands 123 from the middle at 360: go at 360 - 123 = 237 and close at
  // 360 + 123 = 483.
  EXPECT_EQ(box->goButton->getPosition(), eng::Vec2(237, 498));
  EXPECT_EQ(box->closeButton->getPosition(), eng::Vec2(483, 498));
  tap(237, 498);
  EXPECT_EQ(goes, 1);
  EXPECT_EQ(sender, box->goButton);
  // Go does not close the box. An action that should end it has to remove it itself, or the player
  // taps close.
  EXPECT_EQ(box->getParent(), scene());
  // Close removes it without the action.
  tap(483, 498);
  EXPECT_EQ(goes, 1);
  EXPECT_EQ(box->getParent(), nullptr);
}

TEST_F(MsgLayerTest, TheBoxTakesEveryTapOnTheScreenUntilItCloses) {
  MsgLayer* box = show(nullptr);
  tap(360, 700);  // on the picture, between the text and the title
  tap(20, 20);    // outside the picture
  EXPECT_EQ(belowTaps, 0);
  EXPECT_EQ(box->getParent(), scene());
  box->menuOnBtnClose();
  frames(1);
  tap(20, 20);
  EXPECT_EQ(belowTaps, 1);
}

TEST_F(MsgLayerTest, MissingLetteredPicturesAreLeftOut) {
  gd().setLanguage("KO");
  MsgLayer* box = show(nullptr);
  EXPECT_EQ(box->getChildByName("title"), nullptr);
  EXPECT_EQ(box->closeButton->getContentSize(), eng::Size(0, 0));
  tap(360, 498);  // no picture, nothing to tap: the background takes it
  EXPECT_EQ(box->getParent(), scene());
}

TEST_F(MsgLayerTest, PicturesInTellsWhetherABoxWouldBeDrawnWhole) {
  EXPECT_TRUE(MsgLayer::picturesIn(gd().language(), false));
  EXPECT_TRUE(MsgLayer::picturesIn(gd().language(), true));
  testutil::writePicture("images/MsgLayer/TitleKO.png", 300, 60);
  testutil::writePicture("images/MsgLayer/CloseBtnKO.png", 200, 80);
  gd().setLanguage("KO");  // no go button in Korean yet
  EXPECT_TRUE(MsgLayer::picturesIn(gd().language(), false));
  EXPECT_FALSE(MsgLayer::picturesIn(gd().language(), true));
  gd().setLanguage("DE");
  EXPECT_FALSE(MsgLayer::picturesIn(gd().language(), false));
}
