// A node may remove itself, its parent or the whole scene from inside its own
// callback, timer or action. Under AddressSanitizer any use after free fails here.
#include <gtest/gtest.h>

#include "engine/action.h"
#include "engine/sprite.h"
#include "tests/engine/engine_fixture.h"

using namespace eng;

namespace {

// Counts live nodes while one of them removes itself or its surroundings from inside its own
// callback. Each pairing of what is removed with where the call comes from gets a fresh scene, and
// a few frames then let the deferred deletion happen. The counter is a local of the test, so the
// nodes must be gone before it leaves scope.
class ReleaseTest : public testutil::EngineTest {};

struct Alive : Node {
  explicit Alive(int* count) : count_(count) { ++*count_; }
  ~Alive() override { --*count_; }
  int* count_;
};

enum class What { Self, Parent, Scene, ReplaceScene };
enum class From { Action, CallFuncN, Timer, Update };

struct SelfRemover : Alive {
  SelfRemover(int* c, What w) : Alive(c), what(w) {}
  What what;
  // Removal may drop the last reference to this node, yet the calls after the switch still use its
  // members. They also stop the very action or timer that is running.
  void act() {
    switch (what) {
      case What::Self: removeFromParent(); break;
      case What::Parent: getParent()->removeFromParent(); break;
      case What::Scene: Director::get().getRunningScene()->removeAllChildren(); break;
      case What::ReplaceScene: Director::get().replaceScene(Scene::create()); break;
    }
    // Still usable until the callback returns.
    setPosition(1, 1);
    stopAllActions();
    unscheduleAllCallbacks();
  }
  bool fromUpdate = false;
  void update(float) override {
    // The flag keeps an update from acting in the runs that test an action or a timer.
    if (fromUpdate) act();
  }
};

TEST_F(ReleaseTest, RemovalFromInsideOwnCallbacksIsDeferredToTheSafePoint) {
  for (What what : {What::Self, What::Parent, What::Scene, What::ReplaceScene}) {
    for (From from : {From::Action, From::CallFuncN, From::Timer, From::Update}) {
      int alive = 0;
      {
        auto scene = Scene::create();
        Director::get().replaceScene(scene);
        auto parent = Ref<Node>(new Alive(&alive));
        scene->addChild(parent);
        Ref<SelfRemover> n(new SelfRemover(&alive, what));
        parent->addChild(n);
        // A sibling whose timer runs after the remover's in the same frame.
        auto sibling = Ref<Node>(new Alive(&alive));
        parent->addChild(sibling);
        sibling->schedule([](float) {}, 0.05f, "s");
        // A raw pointer, because a Ref captured in the node's own action or timer would make the
        // node keep itself alive.
        SelfRemover* raw = n.get();
        switch (from) {
          case From::Action:
            // The closing delay leaves the sequence unfinished when its node goes; in the
            // CallFuncN case the callback is the last step.
            n->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([raw] { raw->act(); }),
                                          DelayTime::create(1)));
            break;
          case From::CallFuncN:
            n->runAction(Sequence::create(DelayTime::create(0.05f), CallFuncN::create([](Node* self) {
                                            static_cast<SelfRemover*>(self)->act();
                                          })));
            break;
          case From::Timer: n->schedule([raw](float) { raw->act(); }, 0.05f, "go"); break;
          case From::Update:
            n->fromUpdate = true;
            n->scheduleUpdate();
            break;
        }
      }
      // Parent, remover and sibling. The local Refs are gone by now, so the scene tree is what
      // keeps them.
      EXPECT_EQ(alive, 3);
      frames(10);
      if (what == What::Self) {
        // Parent and sibling stay when just the remover leaves; the other removals take all three.
        EXPECT_EQ(alive, 2) << int(what) << "/" << int(from);
      } else {
        EXPECT_EQ(alive, 0) << int(what) << "/" << int(from);
      }
      // Releases what is left while the counter still exists.
      Director::get().reset();
      EXPECT_EQ(alive, 0);
    }
  }
}

TEST_F(ReleaseTest, ReleasedObjectRevivedBeforeTheSafePointSurvives) {
  int alive = 0;
  Ref<Node> keep;
  {
    Ref<Node> n(new Alive(&alive));
    scene()->addChild(n);
  }
  Node* raw = scene()->getChildren()[0].get();
  scene()->removeAllChildren();
  // The scene held the last reference, so the node is already waiting for deletion when it gets
  // this owner.
  keep = raw;  // a new owner before the safe point
  frames(1);
  EXPECT_EQ(alive, 1);
  keep.reset();
  frames(1);
  // Having been spared once, the node is still deleted when its new owner lets go.
  EXPECT_EQ(alive, 0);
}

}  // namespace
