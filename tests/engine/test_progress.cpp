// The progress bar: which part of its picture it draws, and the fill actions.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/progress_timer.h"
#include "engine/render/renderer.h"
#include "engine/runner.h"
#include "tests/engine/engine_fixture.h"

using namespace eng;

namespace {

struct Recorder : Renderer {
  struct Call {
    Rect dst, src;
    bool flip;
  };
  std::vector<Call> calls;
  void beginFrame() override { calls.clear(); }
  void drawTexture(Texture*, const Affine&, const Rect& dst, const Rect& src, Color3B, uint8_t, bool flipX) override {
    calls.push_back({dst, src, flipX});
  }
  void drawLabel(const Label&, const Affine&, uint8_t) override {}
  void endFrame() override {}
};

class ProgressTest : public testutil::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    testutil::writePicture("bar.png", 200, 20);
    bar = ProgressTimer::create(Sprite::create("bar.png"));
    scene()->addChild(bar);
  }
  Ref<ProgressTimer> bar;
};

TEST_F(ProgressTest, BarDrawsTheFilledPartOfThePicture) {
  struct Case {
    Vec2 midpoint, rate;
    bool reverse;
    float percent;
    std::vector<Rect> dst;  // in the bar's space (200 x 20)
  };
  const Case cases[] = {
      // From the left edge.
      {{0, 0.5f}, {1, 0}, false, 25, {Rect(0, 0, 50, 20)}},
      // From the right edge (the play scene's last-minute bar).
      {{1, 0.5f}, {1, 0}, false, 25, {Rect(150, 0, 50, 20)}},
      {{1, 0.5f}, {1, 0}, false, 0, {}},
      {{1, 0.5f}, {1, 0}, false, 100, {Rect(0, 0, 200, 20)}},
      // Reversed it empties: what is left shows.
      {{1, 0.5f}, {1, 0}, true, 25, {Rect(0, 0, 150, 20)}},
      {{1, 0.5f}, {1, 0}, true, 100, {}},
      {{1, 0.5f}, {1, 0}, true, 0, {Rect(0, 0, 200, 20)}},
      // From the middle outwards; upwards from the bottom.
      {{0.5f, 0.5f}, {1, 0}, false, 50, {Rect(50, 0, 100, 20)}},
      {{0.5f, 0}, {0, 1}, false, 50, {Rect(0, 0, 200, 10)}},
      {{0.5f, 0.5f}, {1, 0}, true, 50, {Rect(0, 0, 50, 20), Rect(150, 0, 50, 20)}},
  };
  Recorder r;
  Director::get().setRenderer(&r);
  for (const auto& c : cases) {
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setReverseDirection(c.reverse);
    bar->setPercentage(c.percent);
    Director::get().drawScene();
    ASSERT_EQ(r.calls.size(), c.dst.size()) << c.percent;
    for (size_t i = 0; i < c.dst.size(); ++i) {
      EXPECT_EQ(r.calls[i].dst, c.dst[i]) << c.percent << " part " << i;
      // The same part of the picture: 200 x 20 pixels, rows counted from the top.
      const Rect& d = c.dst[i];
      EXPECT_EQ(r.calls[i].src, Rect(d.minX(), 20 - d.maxY(), d.size.width, d.size.height));
    }
  }
  // A flipped picture shows its columns mirrored.
  bar->getSprite()->setFlippedX(true);
  bar->setMidpoint({0, 0.5f});
  bar->setReverseDirection(false);
  bar->setPercentage(25);
  Director::get().drawScene();
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.calls[0].dst, Rect(0, 0, 50, 20));
  EXPECT_EQ(r.calls[0].src, Rect(150, 0, 50, 20));
  EXPECT_TRUE(r.calls[0].flip);
  Director::get().setRenderer(nullptr);

  // Out-of-range values are held in range; the dump shows picture and percentage.
  bar->setPercentage(140);
  EXPECT_EQ(bar->getPercentage(), 100);
  bar->setPercentage(-3);
  EXPECT_EQ(bar->getPercentage(), 0);
  bar->setMidpoint({2, -1});
  EXPECT_EQ(bar->getMidpoint(), Vec2(1, 0));
  bar->setPercentage(12.5f);
  auto j = dumpNode(bar);
  EXPECT_EQ(j["image"], "bar.png");
  EXPECT_EQ(j["percentage"], 12.5);
}

TEST_F(ProgressTest, FillActionsLandExactlyAndPauseWithTheBar) {
  bar->setPercentage(30);
  bar->runAction(ProgressTo::create(0.5f, 80));
  frames(15);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 55);
  frames(15);
  EXPECT_EQ(bar->getPercentage(), 80);
  EXPECT_EQ(bar->getNumberOfRunningActions(), 0);

  // The last-minute bar: a repeating 60 s fill from 0, paused until it is needed.
  bar->runAction(RepeatForever::create(ProgressFromTo::create(60, 0, 100)));
  bar->pause();
  frames(600);
  EXPECT_EQ(bar->getPercentage(), 0);
  bar->resume();
  frames(1800);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 50);
  frames(1799);
  EXPECT_NEAR(bar->getPercentage(), 100, 0.05);
  frames(1);
  EXPECT_LT(bar->getPercentage(), 0.01);  // and again from 0
}

}  // namespace
