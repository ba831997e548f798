// Esc and Space or Enter: the topmost shown dialog takes the key, presses its
// own button as a tap would, and a dialog without one keeps the key from the
// screen below.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/keys.h"
#include "engine/menu.h"
#include "engine/runner.h"
#include "tests/engine/engine_fixture.h"

namespace {

class KeysTest : public testutil::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    keys().reset();
    keys().setOverlay(nullptr);
  }
  void TearDown() override {
    keys().reset();
    keys().setOverlay(nullptr);
    EngineTest::TearDown();
  }
  static eng::KeyDispatcher& keys() { return eng::KeyDispatcher::get(); }

  // A dialog: a layer with a menu of one close button that notes its presses.
  struct Dialog {
    eng::Layer* layer;
    eng::Menu* menu;
    eng::MenuItem* close;
  };
  Dialog dialog(eng::Node* parent, int z, const std::string& name) {
    auto layer = eng::Layer::create();
    auto close = eng::MenuItemSprite::create(eng::Sprite::create(), eng::Sprite::create(),
                                             [this, name] { pressed.push_back(name); });
    auto menu = eng::Menu::create({close.get()});
    layer->addChild(menu);
    parent->addChild(layer, z);
    keys().bindButton(layer, eng::Key::Back, close);
    return {layer.get(), menu.get(), close.get()};
  }
  std::vector<std::string> pressed;
};

TEST_F(KeysTest, TheTopmostShownDialogTakesTheKey) {
  Dialog screen = dialog(scene(), 0, "screen");
  Dialog lower = dialog(screen.layer, 3, "lower");
  Dialog upper = dialog(screen.layer, 3, "upper");  // same z, added later: on top
  Dialog nested = dialog(lower.layer, 1, "nested");
  // The drawing order decides, not the order of binding.
  EXPECT_EQ(keys().target(), upper.layer);
  EXPECT_TRUE(keys().press(eng::Key::Back));
  upper.layer->setVisible(false);
  keys().press(eng::Key::Back);
  EXPECT_EQ(keys().target(), nested.layer);
  nested.layer->removeFromParent();
  keys().press(eng::Key::Back);
  lower.layer->setVisible(false);
  keys().press(eng::Key::Back);
  EXPECT_EQ(pressed, (std::vector<std::string>{"upper", "nested", "lower", "screen"}));
  // A key that nothing bound for the topmost dialog does nothing, and nothing below either.
  pressed.clear();
  EXPECT_TRUE(keys().press(eng::Key::Confirm));
  EXPECT_TRUE(pressed.empty());
  // Removed with clean-up, a dialog leaves no binding behind.
  const size_t before = keys().bindingCount();
  lower.layer->removeFromParent();
  EXPECT_EQ(keys().bindingCount(), before - 1);
}

TEST_F(KeysTest, AButtonIsPressedOnlyWhenATapCouldPressIt) {
  struct Case {
    const char* what;
    void (*set)(Dialog&);
    bool pressed;
  };
  const Case cases[] = {
      {"shown and enabled", [](Dialog&) {}, true},
      {"the button disabled", [](Dialog& d) { d.close->setEnabled(false); }, false},
      {"the menu taking no touches", [](Dialog& d) { d.menu->setEnabled(false); }, false},
      {"the button hidden", [](Dialog& d) { d.close->setVisible(false); }, false},
  };
  for (const auto& c : cases) {
    Dialog below = dialog(scene(), 0, "below");
    Dialog d = dialog(scene(), 1, "dialog");
    c.set(d);
    pressed.clear();
    keys().press(eng::Key::Back);
    // A dialog that cannot be closed now still keeps the key from the one below.
    EXPECT_EQ(pressed, c.pressed ? std::vector<std::string>{"dialog"} : std::vector<std::string>{}) << c.what;
    below.layer->removeFromParent();
    d.layer->removeFromParent();
  }
}

TEST_F(KeysTest, ADialogWithoutACloseButtonKeepsTheKeyAndTheOverlayComesFirst) {
  dialog(scene(), 0, "screen");
  auto tutorial = eng::Layer::create();
  scene()->addChild(tutorial, 2);
  keys().block(tutorial);
  keys().press(eng::Key::Back);
  EXPECT_TRUE(pressed.empty());
  tutorial->removeFromParent();
  int alerts = 1;
  keys().setOverlay([&](eng::Key) { return alerts-- > 0; });
  keys().press(eng::Key::Back);  // the alert box's button
  EXPECT_TRUE(pressed.empty());
  keys().press(eng::Key::Back);  // then the screen
  EXPECT_EQ(pressed, std::vector<std::string>{"screen"});
}

TEST_F(KeysTest, ADialogDroppedBeforeItRanIsReleased) {
  struct Probe : eng::Layer {
    bool* gone;
    explicit Probe(bool* g) : gone(g) {}
    ~Probe() override { *gone = true; }
  };
  bool gone = false;
  {
    eng::Ref<Probe> p(new Probe(&gone));
    auto close = eng::MenuItemSprite::create(eng::Sprite::create(), eng::Sprite::create(), [] {});
    auto menu = eng::Menu::create({close.get()});
    p->addChild(menu);
    keys().bindButton(p.get(), eng::Key::Back, close);
  }
  frames(1);
  EXPECT_TRUE(gone);
  EXPECT_EQ(keys().target(), nullptr);
}

TEST_F(KeysTest, TheScriptCommandPressesTheKeyAndRefusesOthers) {
  eng::registerKeyCommands();
  dialog(scene(), 0, "screen");
  std::vector<eng::ScriptLine> lines;
  std::string error;
  ASSERT_TRUE(eng::Runner::get().parseScript("key back\nkey confirm\n", lines, error)) << error;
  ASSERT_TRUE(eng::Runner::get().runScript(lines, error)) << error;
  EXPECT_EQ(pressed, std::vector<std::string>{"screen"});
  lines.clear();
  EXPECT_FALSE(eng::Runner::get().parseScript("key escape\n", lines, error));
  EXPECT_EQ(error, "1: key: needs back, confirm, next, previous, left, right, up or down, not 'escape'");
}

}  // namespace
