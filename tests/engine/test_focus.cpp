// The keyboard's focus: Tab and the arrows go over the buttons a tap could press,
// on the screen or only in the dialog on top; Enter presses the one it is on; a
// touch takes the mark away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/input/focus.h"
#include "engine/input/keys.h"
#include "engine/menu.h"
#include "tests/engine/engine_fixture.h"

namespace {

class FocusTest : public testutil::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    keys().reset();
    keys().setOverlay(nullptr);
    eng::KeyFocus::get().clear();
  }
  void TearDown() override {
    keys().reset();
    eng::KeyFocus::get().clear();
    eng::EventDispatcher::get().reset();
    EngineTest::TearDown();
  }
  static eng::KeyDispatcher& keys() { return eng::KeyDispatcher::get(); }
  // A button of w x h centred on (x, y) that notes its presses.
  eng::MenuItem* button(eng::Menu* menu, const std::string& name, float x, float y, float w = 100, float h = 80) {
    auto item = eng::MenuItemSprite::create(eng::Sprite::create(), eng::Sprite::create(),
                                            [this, name] { pressed.push_back(name); });
    item->setContentSize({w, h});
    item->setPosition(x, y);
    item->setName(name);
    menu->addChild(item);
    return item.get();
  }
  eng::Menu* menu(eng::Node* parent, int z) {
    auto m = eng::Menu::create();
    parent->addChild(m, z);
    return m.get();
  }
  std::string focused() {
    eng::Node* m = eng::KeyFocus::get().focused();
    return m ? m->getName() : "-";
  }
  // The keys pressed one after the other, and where the focus is after each.
  std::vector<std::string> walk(const std::vector<eng::Key>& ks) {
    std::vector<std::string> out;
    for (eng::Key k : ks) {
      keys().press(k);
      out.push_back(focused());
    }
    return out;
  }
  std::vector<std::string> pressed;
};

using K = eng::Key;

TEST_F(FocusTest, TabGoesInReadingOrderAndTheArrowsToTheNearestButtonThatWay) {
  eng::Menu* m = menu(scene(), 1);
  // Two rows out of order in the tree; a row's buttons a little uneven in height.
  button(m, "d", 200, 300);
  button(m, "a", 120, 900);
  button(m, "c", 600, 890);
  button(m, "b", 360, 910);
  button(m, "e", 520, 310);
  button(m, "hidden", 360, 600)->setVisible(false);
  button(m, "disabled", 360, 500)->setEnabled(false);
  button(m, "beside", 900, 600);  // a page of the field beside the screen
  EXPECT_EQ(focused(), "-") << "no mark until a key asks for one";
  EXPECT_EQ(walk({K::Next, K::Next, K::Next, K::Next, K::Next, K::Next}),
            (std::vector<std::string>{"a", "b", "c", "d", "e", "a"}));
  EXPECT_EQ(walk({K::Previous, K::Previous}), (std::vector<std::string>{"e", "d"}));
  // From d: right to e, up to the nearest of the top row, along it, and nothing further right.
  EXPECT_EQ(walk({K::Right, K::Up, K::Right, K::Right, K::Right, K::Down, K::Left, K::Left}),
            (std::vector<std::string>{"e", "c", "c", "c", "c", "e", "d", "d"}));
  eng::KeyFocus::get().clear();
  EXPECT_EQ(walk({K::Previous}), (std::vector<std::string>{"e"})) << "Shift+Tab first shows the last";
  // Enter presses the button the mark is on, as a tap would.
  keys().press(K::Confirm);
  EXPECT_EQ(pressed, (std::vector<std::string>{"e"}));
}

TEST_F(FocusTest, ADialogOnTopKeepsTheFocusToItsOwnButtons) {
  eng::Menu* screen = menu(scene(), 1);
  eng::MenuItem* play = button(screen, "play", 360, 200);
  button(screen, "corner", 60, 1080);
  auto dialog = eng::Layer::create();
  scene()->addChild(dialog, 5);
  eng::Menu* m = menu(dialog.get(), 1);
  // The catcher of every tap, the dialog's picture (which takes the taps between
  // its buttons), then its buttons.
  button(m, "catcher", 360, 568, 720, 1136);
  button(m, "panel", 360, 600, 560, 500);
  eng::MenuItem* ok = button(m, "ok", 250, 450);
  eng::MenuItem* close = button(m, "close", 470, 450);
  keys().bindButton(dialog.get(), K::Back, close);
  EXPECT_EQ(eng::KeyFocus::get().candidates(), (std::vector<eng::Node*>{ok, close}));
  EXPECT_EQ(walk({K::Next, K::Next, K::Next, K::Left}), (std::vector<std::string>{"ok", "close", "ok", "ok"}));
  keys().press(K::Confirm);
  EXPECT_EQ(pressed, (std::vector<std::string>{"ok"}));
  // Without a binding, the dialog still covers the screen: only its own buttons.
  keys().reset();
  EXPECT_EQ(eng::KeyFocus::get().candidates(), (std::vector<eng::Node*>{ok, close}));
  // Gone, the screen's buttons are back; a focus on a button that left is no focus.
  dialog->setVisible(false);
  EXPECT_EQ(focused(), "-");
  EXPECT_EQ(walk({K::Next, K::Next}), (std::vector<std::string>{"corner", "play"}));
  EXPECT_EQ(eng::KeyFocus::get().box().size.width, 100);
  play->setVisible(false);
  EXPECT_EQ(focused(), "-");
  EXPECT_EQ(eng::KeyFocus::get().box().size.width, 0);
}

TEST_F(FocusTest, ATouchTakesTheMarkAwayAndEnterGoesBackToTheDialogsOwnKey) {
  eng::Menu* m = menu(scene(), 1);
  button(m, "a", 200, 500);
  eng::MenuItem* b = button(m, "b", 500, 500);
  keys().bindButton(scene(), K::Confirm, b);
  walk({K::Next});
  const uint64_t shown = eng::KeyFocus::get().signature();
  EXPECT_NE(shown, 0u);
  keys().press(K::Confirm);
  auto& touches = eng::EventDispatcher::get();
  touches.touchBegan(0, {10, 10});
  touches.touchEnded(0, {10, 10});
  EXPECT_EQ(focused(), "-");
  EXPECT_EQ(eng::KeyFocus::get().signature(), 0u) << "the window draws the frame without the mark";
  keys().press(K::Confirm);
  EXPECT_EQ(pressed, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
