// Menus: which taps they take, which they let through, and what may happen in
// an item's callback.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/menu.h"
#include "engine/runner.h"
#include "tests/engine/engine_fixture.h"

using namespace eng;

namespace {

class MenuTest : public testutil::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    EventDispatcher::get().reset();
    testutil::writePicture("a.png", 100, 100);
    testutil::writePicture("a_on.png", 100, 100);
    testutil::writePicture("a_off.png", 100, 100);
    testutil::writePicture("big.png", 300, 300);
    // Below: a layer with its own listener that claims every touch.
    below = Layer::create();
    scene()->addChild(below, 0);
    belowListener = TouchListener::create();
    belowListener->onTouchBegan = [this](Touch*) {
      taps.push_back("below");
      return true;
    };
    EventDispatcher::get().addListenerWithSceneGraphPriority(belowListener, below);
    // Above it: a menu with A at (100, 100) and B at (300, 100), each 100 x 100.
    holder = Layer::create();
    scene()->addChild(holder, 1);
    menu = Menu::create({item("A", 100), item("B", 300)});
    holder->addChild(menu);
  }
  void TearDown() override {
    EventDispatcher::get().reset();
    EngineTest::TearDown();
  }
  Ref<MenuItemImage> item(const std::string& name, float x) {
    auto i = MenuItemImage::create("a.png", "a_on.png", "a_off.png", [this, name](MenuItem*) { taps.push_back(name); });
    i->setName(name);
    i->setPosition(x, 100);
    return i;
  }
  MenuItemImage* get(const char* name) { return static_cast<MenuItemImage*>(menu->getChildByName(name)); }
  void tap(float x, float y) {
    EventDispatcher::get().touchBegan(0, {x, y});
    EventDispatcher::get().touchEnded(0, {x, y});
  }
  Ref<Layer> below, holder;
  Ref<TouchListener> belowListener;
  Ref<Menu> menu;
  std::vector<std::string> taps;
};

TEST_F(MenuTest, TapsGoToTheItemOrThroughToWhatLiesBelow) {
  struct Case {
    const char* what;
    std::function<void()> set;
    float x, y;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {"on A", [] {}, 100, 100, {"A"}},
      {"on B's edge", [] {}, 350, 150, {"B"}},
      {"in the gap between A and B", [] {}, 200, 100, {"below"}},
      {"beside every item", [] {}, 600, 900, {"below"}},
      {"menu hidden", [&] { menu->setVisible(false); }, 100, 100, {"below"}},
      {"menu's parent hidden", [&] { holder->setVisible(false); }, 100, 100, {"below"}},
      {"menu disabled", [&] { menu->setEnabled(false); }, 100, 100, {"below"}},
      {"item disabled", [&] { get("A")->setEnabled(false); }, 100, 100, {"below"}},
      {"item hidden", [&] { get("A")->setVisible(false); }, 100, 100, {"below"}},
      {"item moved away", [&] { get("A")->setPosition(500, 500); }, 100, 100, {"below"}},
      {"item scaled up", [&] { get("A")->setScale(2); }, 190, 100, {"A"}},
      {"item turned", [&] { get("B")->setRotation(45); }, 300, 165, {"B"}},
      {"item turned, corner", [&] { get("B")->setRotation(45); }, 345, 145, {"below"}},
      {"menu moved", [&] { menu->setPosition(200, 0); }, 300, 100, {"A"}},
  };
  for (const auto& c : cases) {
    taps.clear();
    SetUp();  // a fresh scene for each case
    c.set();
    tap(c.x, c.y);
    EXPECT_EQ(taps, c.want) << c.what;
  }
}

TEST_F(MenuTest, FixedPriorityListenerSeesTheTouchBeforeTheMenuAndTheMenuSwallowsIt) {
  auto first = TouchListener::create();
  first->onTouchBegan = [this](Touch*) {
    taps.push_back("fixed.began");
    return true;
  };
  first->onTouchEnded = [this](Touch*) { taps.push_back("fixed.ended"); };
  EventDispatcher::get().addListenerWithFixedPriority(first, -1);
  tap(100, 100);
  // The menu swallowed the touch: the layer below was not asked.
  EXPECT_EQ(taps, (std::vector<std::string>{"fixed.began", "fixed.ended", "A"}));
}

TEST_F(MenuTest, TheItemOnTopTakesTheTapAndADisabledOneLetsItThrough) {
  auto back = MenuItemImage::create("big.png", "big.png", [this](MenuItem*) { taps.push_back("back"); });
  back->setPosition(100, 100);
  menu->addChild(back, -1);  // drawn under A and B although added last
  auto front = MenuItemImage::create("big.png", "big.png", [this](MenuItem*) { taps.push_back("front"); });
  front->setPosition(600, 600);
  menu->addChild(front, 1);
  tap(100, 100);
  tap(180, 180);
  tap(550, 550);
  get("A")->setEnabled(false);
  tap(100, 100);
  EXPECT_EQ(taps, (std::vector<std::string>{"A", "back", "front", "back"}));
}

TEST_F(MenuTest, SelectedWhileTheFingerIsOnAndActivatedWhereItGoesUp) {
  auto& d = EventDispatcher::get();
  MenuItemImage* a = get("A");
  d.touchBegan(0, {100, 100});
  EXPECT_TRUE(a->isSelected());
  EXPECT_EQ(a->currentImage()->getImageName(), "a_on.png");
  d.touchMoved(0, {200, 100});  // off A, into the gap
  EXPECT_FALSE(a->isSelected());
  EXPECT_EQ(menu->getSelectedItem(), nullptr);
  d.touchEnded(0, {200, 100});
  EXPECT_TRUE(taps.empty());

  d.touchBegan(0, {100, 100});
  d.touchMoved(0, {300, 100});  // slides onto B
  EXPECT_TRUE(get("B")->isSelected());
  d.touchMoved(0, {110, 90});  // and back onto A
  d.touchEnded(0, {110, 90});
  EXPECT_EQ(taps, (std::vector<std::string>{"A"}));
  EXPECT_FALSE(a->isSelected());

  // Without a move at the last spot, the item under the release point counts.
  taps.clear();
  d.touchBegan(0, {100, 100});
  d.touchEnded(0, {300, 100});
  EXPECT_EQ(taps, (std::vector<std::string>{"B"}));

  // A cancelled touch activates nothing; an item disabled under the finger neither.
  taps.clear();
  d.touchBegan(0, {100, 100});
  d.touchCancelled(0, {100, 100});
  d.touchBegan(0, {100, 100});
  a->setEnabled(false);
  EXPECT_EQ(a->currentImage()->getImageName(), "a_off.png");
  d.touchEnded(0, {100, 100});
  EXPECT_TRUE(taps.empty());
}

TEST_F(MenuTest, CallbacksMayRemoveTheirItemTheirMenuOrTheScene) {
  // Under AddressSanitizer any use after free fails here.
  enum class What { Item, Menu, Parent, Scene, ReplaceScene, RemoveListener };
  for (What what : {What::Item, What::Menu, What::Parent, What::Scene, What::ReplaceScene, What::RemoveListener}) {
    SetUp();
    int calls = 0;
    Menu* m = menu.get();
    get("A")->setCallback([&, what, m](MenuItem* self) {
      ++calls;
      switch (what) {
        case What::Item: self->removeFromParent(); break;
        case What::Menu: m->removeFromParent(); break;
        case What::Parent: m->getParent()->removeFromParent(); break;
        case What::Scene: Director::get().getRunningScene()->removeAllChildren(); break;
        case What::ReplaceScene: Director::get().replaceScene(Scene::create()); break;
        case What::RemoveListener: EventDispatcher::get().removeListener(m->getTouchListener()); break;
      }
      // Still usable until the callback returns.
      self->setPosition(1, 1);
      m->setEnabled(true);
    });
    menu.reset();
    holder.reset();
    below.reset();
    scene_.reset();
    tap(100, 100);
    Director::get().tick(1.0 / 60);  // the safe point
    tap(100, 100);                   // nothing of it is left to take the tap
    EXPECT_EQ(calls, 1) << int(what);
    scene_ = Scene::create();
    Director::get().replaceScene(scene_);
  }
}

TEST_F(MenuTest, ACallbackTakesTheItemOrNothing) {
  MenuItem* tapped = nullptr;
  get("A")->setCallback([&](MenuItem* self) { tapped = self; });
  get("B")->setCallback([this] { taps.push_back("B, who asks for nothing"); });
  tap(100, 100);
  tap(300, 100);
  EXPECT_EQ(tapped, get("A"));
  EXPECT_EQ(taps, std::vector<std::string>{"B, who asks for nothing"});
  // Set or not, as an item that has none.
  get("B")->setCallback(nullptr);
  tap(300, 100);
  EXPECT_EQ(taps.size(), 1u);
}

TEST_F(MenuTest, ItemsDumpTheirNormalImageAndWhetherEnabled) {
  get("B")->setEnabled(false);
  auto j = dumpNode(menu);
  ASSERT_EQ(j["children"].size(), 2u);
  EXPECT_EQ(j["children"][0]["image"], "a.png");
  EXPECT_EQ(j["children"][0]["enabled"], true);
  EXPECT_EQ(j["children"][1]["enabled"], false);
  EXPECT_EQ(j["children"][1]["x"], 250);
  // Replacing the picture follows into the dump and the item's size.
  get("A")->setNormalImage("big.png");
  EXPECT_EQ(dumpNode(get("A"))["image"], "big.png");
  EXPECT_EQ(get("A")->getContentSize(), Size(300, 300));
}

}  // namespace
