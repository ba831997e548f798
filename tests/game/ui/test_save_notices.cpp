// The browser's save notices: a browser that keeps nothing, and a game open in
// another tab. Their texts in every language, and which taps and keys they take.
#include "engine/input/event_dispatcher.h"
#include "engine/input/keys.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/ui/NotKeptNotice.h"
#include "game/ui/OpenElsewhereNotice.h"
#include "tests/engine/engine_fixture.h"

#include <set>

class SaveNoticeTest : public testutil::EngineTest {
 protected:
  // The record of the run: whatever the test opens gets it.
  GameData& gd() { return record_; }
  GameData record_;

  void SetUp() override {
    testutil::EngineTest::SetUp();
    eng::EventDispatcher::get().reset();
    eng::KeyDispatcher::get().reset();
    gd().setLanguage("DE");
    testutil::writePicture("images/MsgLayer/MsgLayer.png", 560, 420);
    testutil::writePicture("images/MsgLayer/CloseBtnDE.png", 200, 80);
    testutil::writePicture("images/MsgLayer/GoBtnDE.png", 200, 80);
    // Beneath: a button outside the box, and a drag listener asked before the
    // screens' buttons, as the field's is.
    below = eng::MenuItemImage::create(testutil::writePicture("images/below.png", 60, 60), "images/below.png",
                                       [this] { ++belowTaps; });
    below->setPosition(40, 40);
    auto menu = eng::Menu::create();
    menu->addChild(below);
    scene()->addChild(menu, 0);
    drag = eng::TouchListener::create();
    drag->onTouchBegan = [this](eng::Touch*) { return ++dragTouches, false; };
    eng::EventDispatcher::get().addListenerWithFixedPriority(drag, -10);
  }
  void TearDown() override {
    eng::EventDispatcher::get().reset();
    eng::KeyDispatcher::get().reset();
    testutil::EngineTest::TearDown();
  }
  void tap(float x, float y) {
    eng::EventDispatcher::get().touchBegan(0, {x, y});
    eng::EventDispatcher::get().touchEnded(0, {x, y});
  }
  template <class T>
  T* show(eng::Ref<T> box) {
    box->setVisible(true);
    scene()->addChild(box, 1);
    frames(1);
    return box.get();
  }
  eng::Ref<eng::MenuItemImage> below;
  eng::Ref<eng::TouchListener> drag;
  int belowTaps = 0, dragTouches = 0;
};

TEST_F(SaveNoticeTest, EachTextIsThereInEveryLanguage) {
  for (auto text : {&ui::NotKeptNotice::text, &ui::OpenElsewhereNotice::text}) {
    std::set<std::string> seen;
    for (const char* code : lang::codes()) {
      const std::string t = text(code);
      EXPECT_FALSE(t.empty()) << code;
      EXPECT_TRUE(seen.insert(t).second) << code << " repeats another language: " << t;
    }
  }
  EXPECT_EQ(ui::NotKeptNotice::text("EN"), "Progress will not be kept in this browser");
}

TEST_F(SaveNoticeTest, NotKeptSaysSoInTheLanguageAndCloses) {
  auto* box = show(ui::NotKeptNotice::create(gd()));
  EXPECT_EQ(box->getName(), "notKeptNotice");
  EXPECT_EQ(box->textLabel->getString(), ui::NotKeptNotice::text("DE"));
  EXPECT_EQ(box->goButton, nullptr);
  tap(40, 40);  // like every dialog, it holds the screen until closed
  EXPECT_EQ(belowTaps, 0);
  EXPECT_TRUE(eng::KeyDispatcher::get().press(eng::Key::Back));
  EXPECT_EQ(box->getParent(), nullptr);
  frames(1);
  tap(40, 40);
  EXPECT_EQ(belowTaps, 1);
}

TEST_F(SaveNoticeTest, OpenElsewhereTakesEverythingUntilPlayedHere) {
  EXPECT_EQ(ui::OpenElsewhereNotice::create(gd(), nullptr), nullptr);
  int plays = 0;
  auto* box = show(ui::OpenElsewhereNotice::create(gd(), [&](eng::Node*) { ++plays; }));
  EXPECT_EQ(box->getName(), "openElsewhereNotice");
  EXPECT_EQ(box->textLabel->getString(), ui::OpenElsewhereNotice::text("DE"));
  EXPECT_FALSE(box->closeButton->isVisible());
  EXPECT_EQ(box->goButton->getPosition(), eng::Vec2(360, 498));
  // No key and no tap beneath gets past it, not even to the drag listener.
  eng::KeyDispatcher::get().press(eng::Key::Back);
  eng::KeyDispatcher::get().press(eng::Key::Confirm);
  tap(40, 40);
  tap(483, 498);  // where a close button would be
  EXPECT_EQ(belowTaps + dragTouches + plays, 0);
  EXPECT_EQ(box->getParent(), scene());
  tap(360, 498);
  EXPECT_EQ(plays, 1);
  // Removed by its caller, the screen beneath takes taps again.
  box->close();
  frames(1);
  const int drags = dragTouches;
  tap(40, 40);
  EXPECT_EQ(belowTaps, 1);
  EXPECT_EQ(dragTouches, drags + 1);
}
