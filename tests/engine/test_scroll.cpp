// The scroll view: dragging, gliding, animated moves, and telling a drag over a
// button from a tap on it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/menu.h"
#include "engine/scroll_view.h"
#include "tests/engine/engine_fixture.h"

using namespace eng;

namespace {

class ScrollTest : public testutil::EngineTest {
 protected:
  void SetUp() override { fresh(true); }
  void fresh(bool fixedListener) {
    EngineTest::SetUp();
    EventDispatcher::get().reset();
    testutil::writePicture("obj.png", 100, 100);
    build(fixedListener);
  }
  void TearDown() override {
    EventDispatcher::get().reset();
    EngineTest::TearDown();
  }
  // A screen-sized view over a field three screens wide, with one button on it at
  // (100, 500), and the view's listener moved ahead of the menus, as the play
  // field does it.
  void build(bool fixedListener = true) {
    auto layer = Layer::create();
    scene()->addChild(layer);
    field = Layer::create();
    field->setContentSize({2160, 1136});
    view = ScrollView::create({720, 1136}, field);
    view->setDirection(ScrollView::Direction::Horizontal);
    layer->addChild(view, 1);
    auto button = MenuItemImage::create("obj.png", "obj.png", [this](MenuItem*) { ++taps; });
    button->setPosition(100, 500);
    auto menu = Menu::create({button.get()});
    field->addChild(menu, 2);
    if (fixedListener) {
      EventDispatcher::get().removeListener(view->getTouchListener());
      EventDispatcher::get().addListenerWithFixedPriority(view->getTouchListener(), -1);
    }
  }
  // The finger goes down, moves once a frame along the line, and goes up.
  void drag(Vec2 from, Vec2 to, int steps) {
    auto& d = EventDispatcher::get();
    d.touchBegan(0, from);
    for (int i = 1; i <= steps; ++i) {
      frames(1);
      float f = float(i) / float(steps);
      d.touchMoved(0, from + (to - from) * f);
    }
    d.touchEnded(0, to);
  }
  float offsetX() const { return view->getContentOffset().x; }
  Ref<Layer> field;
  Ref<ScrollView> view;
  int taps = 0;
};

TEST_F(ScrollTest, ContentFollowsTheFingerSidewaysAndStopsAtItsEdges) {
  auto& d = EventDispatcher::get();
  d.touchBegan(0, {600, 300});
  EXPECT_FALSE(view->isTouchMoved());
  d.touchMoved(0, {600, 300});  // no movement yet
  EXPECT_FALSE(view->isTouchMoved());
  d.touchMoved(0, {400, 900});  // only x counts
  EXPECT_TRUE(view->isTouchMoved());
  EXPECT_EQ(view->getContentOffset(), Vec2(-200, 0));
  d.touchMoved(0, {700, 900});  // past the left edge of the field
  EXPECT_EQ(offsetX(), 0);
  d.touchMoved(0, {100, 900});
  d.touchMoved(0, {-900, 900});  // past the right edge
  EXPECT_EQ(offsetX(), -1440);
  frames(30);  // the finger rests: no speed is left for a glide
  d.touchEnded(0, {-900, 900});
  EXPECT_FALSE(view->isTouchMoved());
  EXPECT_FALSE(view->isGliding());
  EXPECT_EQ(view->minContainerOffset(), Vec2(-1440, 0));

  // The view's content size is its container's; the view keeps its own size.
  view->setContentSize({1000, 1136});
  EXPECT_EQ(field->getContentSize(), Size(1000, 1136));
  EXPECT_EQ(view->getViewSize(), Size(720, 1136));
  EXPECT_EQ(view->minContainerOffset(), Vec2(-280, 0));
  // A field narrower than the view does not move at all.
  field->setContentSize({500, 1136});
  drag({600, 300}, {100, 300}, 10);
  frames(60);
  EXPECT_EQ(offsetX(), 0);
}

TEST_F(ScrollTest, GlideAfterReleaseNeverLeavesTheRange) {
  struct Case {
    float startOffset;
    float fromX, toX;
    int steps;
  };
  // Flicks of every speed towards both edges, from the middle and from near the edges.
  const Case cases[] = {
      {0, 600, 100, 3},   {0, 600, 500, 10},  {-720, 600, 100, 2}, {-720, 100, 600, 2}, {-1400, 500, 100, 4},
      {-40, 100, 700, 3}, {-1000, 700, 0, 1}, {-720, 300, 310, 5}, {-300, 0, 720, 20},  {-1440, 700, 10, 1},
  };
  for (const auto& c : cases) {
    view->setContentOffset({c.startOffset, 0});
    drag({c.fromX, 500}, {c.toX, 500}, c.steps);
    float released = offsetX();
    int n = 0;
    for (; n < 600 && view->isGliding(); ++n) {
      frames(1);
      ASSERT_GE(offsetX(), -1440) << c.startOffset << " " << c.fromX << "->" << c.toX;
      ASSERT_LE(offsetX(), 0) << c.startOffset << " " << c.fromX << "->" << c.toX;
    }
    EXPECT_LT(n, 600) << "the glide ends";
    // The content glides on in the direction of the flick, or rests at an edge.
    float dir = c.toX < c.fromX ? -1.0f : 1.0f;
    EXPECT_GE((offsetX() - released) * dir, 0);
    bool atEdge = released == 0 || released == -1440;
    if (std::fabs(c.toX - c.fromX) / c.steps > 50 && !atEdge) {
      EXPECT_GT(std::fabs(offsetX() - released), 10);
    }
  }
  // A fast flick towards an edge ends exactly on it.
  view->setContentOffset({-1000, 0});
  drag({700, 500}, {500, 500}, 1);
  frames(300);
  EXPECT_EQ(offsetX(), -1440);
  // Touching the view stops a glide.
  view->setContentOffset({-720, 0});
  drag({600, 500}, {400, 500}, 2);
  frames(2);
  ASSERT_TRUE(view->isGliding());
  EventDispatcher::get().touchBegan(0, {400, 500});
  EXPECT_FALSE(view->isGliding());
  EventDispatcher::get().touchEnded(0, {400, 500});
}

TEST_F(ScrollTest, AnimatedOffsetArrivesExactlyAndSettingAnOffsetStopsTheGlide) {
  struct Case {
    float from, to, seconds;
    float lands;
  };
  const Case cases[] = {
      {0, -670.0f * 3, 0.5f, -2010}, {0, -1340, 0.5f, -1340},
      {-1440, -0.1f, 0.3f, -0.1f},   {-123.456f, -1111.111f, 1.0f, -1111.111f},
      {-720, -360, 0.15f, -360},
  };
  field->setContentSize({720 * 3 + 1440, 1136});  // range down to -2880
  for (const auto& c : cases) {
    view->setContentOffset({c.from, 0});
    view->setContentOffsetInDuration({c.to, 0}, c.seconds);
    int n = int(std::lround(c.seconds * 60));
    frames(n - 1);
    EXPECT_NE(offsetX(), c.lands) << c.to;
    EXPECT_TRUE(view->isAnimating());
    frames(1);
    EXPECT_EQ(offsetX(), c.lands) << c.to;
    EXPECT_FALSE(view->isAnimating());
    frames(5);
    EXPECT_EQ(offsetX(), c.lands) << c.to;
  }
  view->setContentOffsetInDuration({-5000, 0}, 0.2f);
  frames(12);
  EXPECT_EQ(offsetX(), -2880);

  // Setting an offset, at once or animated, ends a glide; a later one ends an animation.
  for (bool animated : {false, true}) {
    view->setContentOffset({-1000, 0});
    drag({600, 500}, {400, 500}, 2);
    frames(1);
    ASSERT_TRUE(view->isGliding());
    view->setContentOffset({-720, 0}, animated);
    EXPECT_FALSE(view->isGliding());
    frames(30);
    EXPECT_EQ(offsetX(), -720);
  }
  view->setContentOffsetInDuration({-1440, 0}, 0.5f);
  frames(10);
  view->setContentOffset({-100, 0});
  frames(40);
  EXPECT_EQ(offsetX(), -100);
}

TEST_F(ScrollTest, DraggingTheFieldOverAButtonIsNotATap) {
  struct Case {
    const char* what;
    bool fixedListener;
    std::vector<Vec2> finger;  // down at the first, then one move a frame, up at the last
    int taps;
    bool upWithoutMove = false;  // the finger goes up at the last point without moving there
  };
  // The button is 100 x 100 at (100, 500); the field is at its left edge.
  const Case cases[] = {
      {"a tap", true, {{100, 500}, {100, 500}}, 1},
      {"a wobble of up to 20 each way", true, {{100, 500}, {115, 512}, {82, 488}, {120, 520}, {103, 497}}, 1},
      {"dragged by 20", true, {{100, 500}, {80, 500}}, 1},
      {"dragged by 21", true, {{100, 500}, {79, 500}}, 0},
      {"dragged by 21 in small steps", true, {{100, 500}, {95, 500}, {90, 500}, {85, 500}, {79, 500}}, 0},
      {"dragged away and back", true, {{100, 500}, {60, 500}, {100, 500}}, 0},
      {"dragged right by 21, where the field cannot follow", true, {{100, 500}, {121, 500}}, 0},
      {"dragged right and back, where the field cannot follow", true, {{100, 500}, {140, 500}, {100, 500}}, 0},
      {"dragged up by 21, across the field", true, {{100, 500}, {100, 521}}, 0},
      {"up 30 to the right with no move before", true, {{100, 500}, {130, 500}}, 0, true},
      {"finger slides off at the field's edge", true, {{100, 500}, {300, 500}}, 0},
      // With the view's listener in scene order, the menu on top swallows the
      // touch: the field does not move and the button is tapped.
      {"view listener in scene order", false, {{100, 500}, {50, 500}}, 1},
  };
  for (const auto& c : cases) {
    taps = 0;
    fresh(c.fixedListener);
    auto& d = EventDispatcher::get();
    d.touchBegan(0, c.finger.front());
    for (size_t i = 1; i < c.finger.size() - (c.upWithoutMove ? 1 : 0); ++i) {
      frames(1);
      d.touchMoved(0, c.finger[i]);
    }
    d.touchEnded(0, c.finger.back());
    EXPECT_EQ(taps, c.taps) << c.what;
  }
  // After a drag the next tap counts again.
  taps = 0;
  view->setContentOffset({0, 0});
  drag({100, 500}, {40, 500}, 3);
  frames(120);
  view->setContentOffset({0, 0});
  EventDispatcher::get().touchBegan(0, {100, 500});
  EventDispatcher::get().touchEnded(0, {100, 500});
  EXPECT_EQ(taps, 1);
}

TEST_F(ScrollTest, TouchSwitchHiddenViewAndBounce) {
  view->setTouchEnabled(false);
  drag({600, 500}, {300, 500}, 5);
  EXPECT_EQ(offsetX(), 0);
  view->setTouchEnabled(true);
  view->setVisible(false);
  drag({600, 500}, {300, 500}, 5);
  EXPECT_EQ(offsetX(), 0);
  view->setVisible(true);
  view->setBounceable(true);
  // Past the edge at half speed, then back into range when let go.
  auto& d = EventDispatcher::get();
  d.touchBegan(0, {300, 500});
  d.touchMoved(0, {400, 500});
  EXPECT_EQ(offsetX(), 50);
  frames(20);
  d.touchEnded(0, {400, 500});
  frames(12);
  EXPECT_EQ(offsetX(), 0);
}

TEST_F(ScrollTest, PictureListenersInsideTheViewHearTheSameTouchesAsTheView) {
  // The map screens: pictures in the content with their own listeners that do not
  // swallow, and the view's listener in scene order. The pictures are asked
  // first, the view drags, and a picture tells a tap from a drag by how far the
  // content moved.
  fresh(false);
  auto picture = Sprite::create("obj.png");
  picture->setPosition(400, 500);
  field->addChild(picture, 1);
  Vec2 start;
  std::vector<std::string> seen;
  auto l = TouchListener::create();
  l->onTouchBegan = [&](Touch* t) {
    Vec2 p = t->getLocationIn(picture);
    Size s = picture->getContentSize();
    if (p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) return false;
    start = picture->getParent()->getPosition();
    return true;
  };
  l->onTouchEnded = [&](Touch*) {
    Vec2 now = picture->getParent()->getPosition();
    seen.push_back(std::fabs(now.x - start.x) <= 20 && std::fabs(now.y - start.y) <= 20 ? "tap" : "drag");
  };
  EventDispatcher::get().addListenerWithSceneGraphPriority(l, picture);
  for (float to : {400.0f, 385.0f, 370.0f}) {
    view->setContentOffset({0, 0});
    drag({400, 500}, {to, 500}, 3);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"tap", "tap", "drag"}));
  EXPECT_EQ(offsetX(), -30);
}

struct Watcher : ScrollViewDelegate {
  std::function<void(ScrollView*)> onScroll;
  int calls = 0;
  void scrollViewDidScroll(ScrollView* v) override {
    ++calls;
    if (onScroll) onScroll(v);
  }
};

TEST_F(ScrollTest, TheViewMayGoAwayWhileItsListenerLivesOnInAScreensHands) {
  // The screen keeps the listener, as the play scene does to take it out when it leaves.
  Ref<TouchListener> kept(view->getTouchListener());
  Watcher w;
  view->setDelegate(&w);
  // The delegate removes the view while it is being dragged.
  w.onScroll = [](ScrollView* v) { v->getParent()->removeFromParent(); };
  auto& d = EventDispatcher::get();
  d.touchBegan(0, {600, 500});
  d.touchMoved(0, {500, 500});
  EXPECT_EQ(w.calls, 1);
  d.touchMoved(0, {400, 500});
  d.touchEnded(0, {400, 500});
  EXPECT_EQ(w.calls, 1);
  view.reset();
  field.reset();
  frames(1);  // the view and its field are deleted here
  EXPECT_EQ(kept->getNode(), nullptr);
  EXPECT_FALSE(kept->isRegistered());
  // What the screen does when it leaves: harmless now.
  d.removeListener(kept);
  d.addListenerWithFixedPriority(kept, -1);
  d.touchBegan(0, {600, 500});
  d.touchEnded(0, {600, 500});
  d.removeListener(kept);

  // Replacing the scene from a menu callback inside a gliding field.
  build();
  view->getContainer()->getChildren()[0]->getChildren()[0]->setPosition(300, 500);
  static_cast<MenuItem*>(view->getContainer()->getChildren()[0]->getChildren()[0].get())->setCallback([](MenuItem*) {
    Director::get().replaceScene(Scene::create());
  });
  drag({600, 500}, {400, 500}, 2);
  frames(2);
  ASSERT_TRUE(view->isGliding());
  float x = 300 + offsetX();
  view.reset();
  field.reset();
  d.touchBegan(0, {x, 500});
  d.touchEnded(0, {x, 500});
  frames(10);
  EXPECT_EQ(d.listenerCount(), 0u);
}

}  // namespace
