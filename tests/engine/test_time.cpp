// Frame loop, timers and actions on virtual time. Frame f is the f-th tick after
// the thing was started; an action or timer started between ticks counts from the next one.
#include <gtest/gtest.h>

#include "engine/action.h"
#include "engine/sprite.h"
#include "tests/engine/engine_fixture.h"

using namespace eng;

namespace {

// Checks on which tick actions, timers and per-frame callbacks take effect, and that stopping,
// pausing or leaving the scene holds them. A test attaches work to a node in the scene, advances
// the loop by a counted number of ticks, then reads counters or the node's state. The expected
// numbers rest on 60 ticks to the second, so 0.1 s is 6 ticks. Many tests check one tick before
// the due one as well as the due tick itself, so both early and late effects fail.
class TimeTest : public testutil::EngineTest {
 protected:
  // Ticks until pred() holds; returns the number of ticks, or -1 after limit.
  template <class P>
  int ticksUntil(P pred, int limit = 1000) {
    // The condition is tested only after a tick, so the smallest result is 1, even if it already
    // held before the call. A timeout gives -1, which matches no expected tick, so a callback that
    // never comes fails the test instead of hanging it.
    for (int i = 1; i <= limit; ++i) {
      frames(1);
      if (pred()) return i;
    }
    return -1;
  }
  Ref<Node> node() {
    auto n = Node::create();
    // Actions advance only on nodes in the scene, so a node left out here would make the waits
    // time out.
    scene()->addChild(n);
    return n;
  }
};

TEST_F(TimeTest, ActionsAndChainsFinishOnTheExactFrame) {
  struct Case {
    const char* what;
    // Builds a new action around the given callback, so each case can report to its own flag.
    std::function<Ref<Action>(std::function<void()>)> make;
    int frame;
  };
  const Case cases[] = {
      {"wait 1 s", [](auto done) { return Sequence::create(DelayTime::create(1), CallFunc::create(done)); }, 60},
      {"wait 0.5 s twice",
       [](auto done) {
         // The second wait must start on the tick the first one ends: 30 + 30 gives 60, while a
         // tick lost at the joint would give 61.
         return Sequence::create(DelayTime::create(0.5f), DelayTime::create(0.5f), CallFunc::create(done));
       },
       60},
      {"repeat 3 x 0.25 s",
       [](auto done) { return Sequence::create(Repeat::create(DelayTime::create(0.25f), 3), CallFunc::create(done)); },
       45},
      {"move 0.3 s then fade 0.7 s",
       [](auto done) {
         // 0.3 s is 18 ticks and 0.7 s is 42, so the callback is due on tick 60 although neither
         // part is a round fraction of a second.
         return Sequence::create(MoveTo::create(0.3f, {5, 5}), FadeOut::create(0.7f), CallFunc::create(done));
       },
       60},
      {"instant parts only",
       [](auto done) { return Sequence::create(CallFunc::create([] {}), CallFunc::create(done)); }, 1},
      {"zero-length wait", [](auto done) { return Sequence::create(DelayTime::create(0), CallFunc::create(done)); }, 1},
  };
  for (const auto& c : cases) {
    auto n = node();
    bool done = false;
    n->runAction(c.make([&] { done = true; }));
    EXPECT_EQ(ticksUntil([&] { return done; }), c.frame) << c.what;
    // The callback refers to this turn's local flag. Taking the node out keeps an action that
    // timed out from running on in later cases.
    n->removeFromParent();
  }
}

TEST_F(TimeTest, RepeatForeverBlinksWithoutDrift) {
  auto n = node();
  int cycles = 0;
  // fade in 0.3, wait 0.1, fade out 0.3, wait 0.1: one cycle every 0.8 s = 48 frames
  n->runAction(
      RepeatForever::create(Sequence::create(FadeIn::create(0.3f), DelayTime::create(0.1f), FadeOut::create(0.3f),
                                             DelayTime::create(0.1f), CallFunc::create([&] { ++cycles; }))));
  // One tick short of ten cycles, 479 of 480. A single tick lost per cycle would put the tenth
  // callback ten ticks late.
  frames(48 * 10 - 1);
  EXPECT_EQ(cycles, 9);
  frames(1);
  EXPECT_EQ(cycles, 10);
  frames(18);  // 0.3 s into the next cycle: fully faded in
  EXPECT_EQ(n->getOpacity(), 255);
  frames(24);  // 0.7 s: faded out
  EXPECT_EQ(n->getOpacity(), 0);
}

TEST_F(TimeTest, IntervalActionsInterpolateAndLandExactly) {
  auto n = node();
  n->setPosition(0, 0);
  n->runAction(MoveTo::create(1, {60, -120}));
  n->runAction(ScaleTo::create(0.5f, 2));
  n->runAction(RotateTo::create(1, 90));
  // Halfway for the one-second move and turn, but already the end of the half-second scaling.
  frames(30);
  EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
  EXPECT_NEAR(n->getScale(), 2, 1e-6);
  EXPECT_NEAR(n->getRotation(), 45, 1e-3);
  frames(30);
  // Compared exactly, unlike the halfway values: the end must be the target itself, without
  // rounding left over from the steps.
  EXPECT_EQ(n->getPosition(), Vec2(60, -120));
  EXPECT_EQ(n->getRotation(), 90);
  EXPECT_EQ(n->getNumberOfRunningActions(), 0);
}

TEST_F(TimeTest, TimersFireOncePerElapsedIntervalAlsoWithUnevenFrames) {
  auto n = node();
  int fired = 0;
  n->schedule([&](float) { ++fired; }, 1.0f, "clock");
  frames(59);
  EXPECT_EQ(fired, 0);
  frames(1);
  EXPECT_EQ(fired, 1);
  // Uneven frame times: 0.7 + 0.7 + 0.2 + 1.4 = 3.0 s more → three more fires, none early.
  auto& d = Director::get();
  d.tick(0.7);
  EXPECT_EQ(fired, 1) << "1.7 s elapsed in all";
  d.tick(0.7);
  EXPECT_EQ(fired, 2) << "2.4 s";
  d.tick(0.2);
  EXPECT_EQ(fired, 2) << "2.6 s";
  // Fires for 3.0 s and 4.0 s. The 0.4 s left over at the 2.4 s tick has to be kept: counting
  // afresh from there, the next fires would fall at 3.4 s and 4.4 s, giving 3 in all.
  d.tick(1.4);
  EXPECT_EQ(fired, 4) << "4.0 s: a long frame fires twice";
}

TEST_F(TimeTest, ScheduleOnceAndUnscheduleFromInsideTheCallback) {
  auto n = node();
  int once = 0, self = 0;
  n->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
  n->schedule(
      [&](float) {
        // The timer removes itself while its own callback is running. The third fire comes at tick
        // 18; left running, it would reach about 20 within the 120 ticks.
        if (++self == 3) n->unschedule("self");
      },
      0.1f, "self");
  frames(120);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(self, 3);
  EXPECT_FALSE(n->isScheduled("once"));
}

TEST_F(TimeTest, PerFrameCallbackRunsEveryFrameWhileSwitchedOn) {
  struct Counter : Node {
    int n = 0;
    void update(float) override { ++n; }
  };
  Ref<Counter> c(new Counter());
  scene()->addChild(c);
  c->scheduleUpdate();
  frames(10);
  c->unscheduleUpdate();
  frames(10);
  c->scheduleUpdate();
  frames(5);
  // 10 + 5: the ten ticks while switched off add nothing.
  EXPECT_EQ(c->n, 15);
}

TEST_F(TimeTest, StoppedLoopRunsNoFramesTimersOrActions) {
  auto n = node();
  int fired = 0, acted = 0;
  n->schedule([&](float) { ++fired; }, 1.0f, "clock");
  n->runAction(Sequence::create(DelayTime::create(1), CallFunc::create([&] { ++acted; })));
  frames(30);
  auto& d = Director::get();
  uint64_t frameBefore = d.frameCount();
  d.stopAnimation();
  // Ten seconds' worth of ticks, far beyond the one second both the timer and the action wait for.
  frames(600);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(acted, 0);
  EXPECT_EQ(d.frameCount(), frameBefore);
  d.startAnimation();
  // 30 + 29 makes 59 counted ticks, one short of the second.
  frames(29);
  EXPECT_EQ(fired + acted, 0) << "the half second before the stop still counts";
  frames(1);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(acted, 1);
}

TEST_F(TimeTest, PausedNodeHoldsItsActionsAndTimersUntilResumed) {
  auto n = node();
  n->setPosition(0, 0);
  int fired = 0;
  n->runAction(MoveTo::create(1, {60, 0}));
  n->schedule([&](float) { ++fired; }, 0.5f, "t");
  frames(30);
  n->pause();
  // Without the pause, these ticks would finish the move and bring the timer to four fires.
  frames(100);
  EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
  EXPECT_EQ(fired, 1);
  n->resume();
  frames(30);
  EXPECT_EQ(n->getPositionX(), 60);
  EXPECT_EQ(fired, 2);
}

TEST_F(TimeTest, ActionsOfNodesOutsideTheSceneWait) {
  auto loose = Node::create();
  bool done = false;
  loose->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { done = true; })));
  frames(20);
  EXPECT_FALSE(done);
  scene()->addChild(loose);
  // The whole 0.1 s, counted from joining the scene.
  frames(6);
  EXPECT_TRUE(done);
}

TEST_F(TimeTest, FrameAnimationShowsEachFrameAndRestoresTheFirstPicture) {
  for (auto name : {"a0.png", "a1.png", "a2.png", "still.png"}) testutil::writePicture(name, 4, 4);
  auto s = Sprite::create("still.png");
  scene()->addChild(s);
  Animation anim{{"a0.png", "a1.png", "a2.png"}, 0.1f, 2, true};
  bool finished = false;
  s->runAction(Sequence::create(Animate::create(anim), CallFunc::create([&] { finished = true; })));
  std::vector<std::string> seen;
  // Three pictures of 0.1 s shown twice take 0.6 s, which is 36 ticks, so the loop's limit also
  // checks the length.
  for (int i = 0; i < 36 && !finished; ++i) {
    frames(1);
    // Records a name only when it changes, so a picture held for several ticks appears once and
    // the list shows the order.
    if (seen.empty() || seen.back() != s->getImageName()) seen.push_back(s->getImageName());
  }
  EXPECT_TRUE(finished);
  EXPECT_EQ(seen, (std::vector<std::string>{"a0.png", "a1.png", "a2.png", "a0.png", "a1.png", "a2.png", "still.png"}));

  // Without restoring, the last frame stays; stopping early restores when asked.
  Animation keep{{"a0.png", "a1.png"}, 0.1f, 1, false};
  s->runAction(Animate::create(keep));
  frames(12);
  EXPECT_EQ(s->getImageName(), "a1.png");
  // Puts the still picture back first, as it is the one the next animation is expected to restore.
  s->setTexture("still.png");
  Action* a = s->runAction(Animate::create(anim));
  // One tick past the change at 0.1 s, so the second picture is showing.
  frames(7);
  EXPECT_EQ(s->getImageName(), "a1.png");
  s->stopAction(a);
  // No tick runs in between, so stopping must restore the picture by itself.
  EXPECT_EQ(s->getImageName(), "still.png");
}

TEST_F(TimeTest, StopAllAndStopByTag) {
  auto n = node();
  auto a = MoveTo::create(1, {10, 0});
  a->setTag(5);
  n->runAction(a);
  n->runAction(FadeOut::create(1));
  EXPECT_EQ(n->getActionByTag(5), a.get());
  n->stopActionByTag(5);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1);
  n->stopAllActions();
  // Long enough for both actions to finish, so the untouched opacity and position show that
  // neither advanced.
  frames(60);
  EXPECT_EQ(n->getOpacity(), 255);
  EXPECT_EQ(n->getPositionX(), 0);
}

}  // namespace
