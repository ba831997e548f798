// Touch dispatch: who is asked first, who is never asked, and that listeners,
// nodes and whole scenes may go away from inside a handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/input/input_commands.h"
#include "engine/random.h"
#include "engine/runner.h"
#include "tests/engine/engine_fixture.h"

using namespace eng;

namespace {

// Drives the touch dispatcher with synthetic fingers and compares the log of handler calls with an
// exact expected sequence. Most tests build nodes under the fixture's scene, bind recording
// listeners to them or to a fixed priority, then send began, moved and ended by hand; the last
// test sends them through the script runner instead. Handlers append to a shared log, so a test
// that taps more than once clears it in between. The dispatcher is one shared object, so listeners
// from one test or round have to be dropped before the next begins.
class InputTest : public testutil::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    EventDispatcher::get().reset();
  }
  void TearDown() override {
    // Runs before the base tear-down, because registered callbacks hold this fixture and often a
    // test's locals by reference.
    EventDispatcher::get().reset();
    EngineTest::TearDown();
  }
  EventDispatcher& d() { return EventDispatcher::get(); }

  // A listener that logs its name for every event and claims when asked to.
  Ref<TouchListener> recorder(const std::string& name, bool claim, bool swallow) {
    auto l = TouchListener::create();
    l->setSwallowTouches(swallow);
    // The name and the claim are captured by value because the callbacks outlive this call's
    // parameters. The returned claim decides the rest: a listener that answers false hears no
    // moved, ended or cancelled for that touch.
    l->onTouchBegan = [this, name, claim](Touch*) {
      events.push_back(name + ".began");
      return claim;
    };
    l->onTouchMoved = [this, name](Touch*) { events.push_back(name + ".moved"); };
    l->onTouchEnded = [this, name](Touch*) { events.push_back(name + ".ended"); };
    l->onTouchCancelled = [this, name](Touch*) { events.push_back(name + ".cancelled"); };
    return l;
  }
  Ref<Node> child(Node* parent, int z) {
    auto n = Node::create();
    n->setContentSize({100, 100});
    parent->addChild(n, z);
    return n;
  }
  // Finger 0 goes down and up in the same place with no move between, so a lone claimant logs
  // exactly began and ended.
  void tap(float x = 10, float y = 10) {
    d().touchBegan(0, {x, y});
    d().touchEnded(0, {x, y});
  }
  std::vector<std::string> events;
};

TEST_F(InputTest, ListenersAreAskedFixedNegativeThenTopmostNodeThenFixedPositive) {
  // Scene: a (z 0) with children a1 (z -1) and a2 (z 2); b (z 1) added later.
  auto a = child(scene(), 0);
  auto a1 = child(a, -1);
  auto a2 = child(a, 2);
  auto b = child(scene(), 1);
  auto c = child(scene(), 1);  // same z as b, added later: drawn above b
  std::vector<Ref<TouchListener>> keep;
  auto add = [&](const std::string& name, Node* node) {
    // Nobody claims, so nothing stops the asking and the log holds only began entries, one per
    // listener.
    keep.push_back(recorder(name, false, false));
    d().addListenerWithSceneGraphPriority(keep.back(), node);
  };
  auto fixed = [&](const std::string& name, int p) {
    keep.push_back(recorder(name, false, false));
    d().addListenerWithFixedPriority(keep.back(), p);
  };
  // Registration is mixed on purpose, so the expected order cannot come from it. Only m1 and m1bis
  // depend on it: they share priority -1 and are asked in the order they were added.
  fixed("p2", 2);
  add("a", a);
  add("a1", a1);
  fixed("m1", -1);
  add("b", b);
  add("a2", a2);
  fixed("m5", -5);
  add("c", c);
  fixed("p1", 1);
  fixed("m1bis", -1);
  tap();
  // The nodes are drawn a1, a, a2, b, c, as a child with negative z comes before its parent. The
  // asking runs backwards through that: c, b, a2, a, a1, between the negative and the positive
  // priorities.
  EXPECT_EQ(events, (std::vector<std::string>{"m5.began", "m1.began", "m1bis.began", "c.began", "b.began", "a2.began",
                                              "a.began", "a1.began", "p1.began", "p2.began"}));

  // A changed z order counts at the next touch.
  events.clear();
  // With z -3, b is now drawn before a and its whole subtree, so it becomes the last node asked,
  // without being registered again.
  b->setLocalZOrder(-3);
  tap();
  EXPECT_EQ(events, (std::vector<std::string>{"m5.began", "m1.began", "m1bis.began", "c.began", "a2.began", "a.began",
                                              "a1.began", "b.began", "p1.began", "p2.began"}));
}

TEST_F(InputTest, AskingOrderFollowsTheDrawingOrderOfRandomTrees) {
  // Against the drawing order itself: the order in which a visit draws the nodes.
  std::function<void(Node*, std::vector<Node*>&)> drawn = [&](Node* n, std::vector<Node*>& out) {
    const auto& kids = n->getChildren();
    size_t i = 0;
    // Relies on the children being sorted by z, since the loop stops at the first one that is not
    // negative. Children at -2, -1, 0 and 1 give the order -2, -1, the node itself, 0, 1.
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) drawn(kids[i].get(), out);
    out.push_back(n);
    for (; i < kids.size(); ++i) drawn(kids[i].get(), out);
  };
  // A fixed seed, so that a round number in a failure message can be reproduced.
  random::seed(11);
  for (int round = 0; round < 50; ++round) {
    auto s = Scene::create();
    Director::get().replaceScene(s);
    std::vector<Node*> nodes = {s.get()};
    int count = 5 + int(random::next() % 60);
    for (int i = 0; i < count; ++i) {
      Node* parent = nodes[random::next() % nodes.size()];
      // Only five z values, -2 to 2, are shared by up to 64 nodes, so siblings with equal z are
      // common and the tie by order of adding gets tested too. The raw pointer stays valid because
      // the parent holds the child.
      nodes.push_back(child(parent, int(random::next() % 5) - 2).get());
    }
    // Listeners on about half of the nodes, registered in a shuffled order.
    std::vector<Node*> bound;
    for (Node* n : nodes)
      if (random::next() % 2) bound.push_back(n);
    random::shuffle(bound);
    std::vector<Ref<TouchListener>> keep;
    std::vector<Node*> asked;
    for (Node* n : bound) {
      auto l = TouchListener::create();
      l->onTouchBegan = [&asked, n](Touch*) {
        asked.push_back(n);
        // Declining lets the touch go on to every bound node, which gives the complete order.
        return false;
      };
      d().addListenerWithSceneGraphPriority(l, n);
      keep.push_back(l);
    }
    tap();
    std::vector<Node*> order;
    drawn(s.get(), order);
    std::vector<Node*> want;
    // Last drawn is first asked; nodes without a listener are left out of the expectation.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
      if (std::find(bound.begin(), bound.end(), *it) != bound.end()) want.push_back(*it);
    ASSERT_EQ(asked, want) << "round " << round;
    // The callbacks refer to this round's own list, so they must go before it does.
    d().reset();
  }
}

TEST_F(InputTest, HiddenOrOffSceneNodesAreNeverAsked) {
  auto parent = child(scene(), 0);
  auto n = child(parent, 0);
  // Never added to a scene. Its listener would claim if asked, so any "off" entry in the log fails
  // the comparisons below.
  auto offScene = Node::create();
  auto l = recorder("n", true, false);
  auto off = recorder("off", true, false);
  d().addListenerWithSceneGraphPriority(l, n);
  d().addListenerWithSceneGraphPriority(off, offScene);
  // Each case makes the node or listener unreachable and then restores it, so the next case starts
  // from a working state.
  struct Case {
    const char* what;
    std::function<void()> set, undo;
  };
  const Case cases[] = {
      {"node hidden", [&] { n->setVisible(false); }, [&] { n->setVisible(true); }},
      {"ancestor hidden", [&] { parent->setVisible(false); }, [&] { parent->setVisible(true); }},
      {"out of the scene", [&] { parent->removeFromParentAndCleanup(false); }, [&] { scene()->addChild(parent); }},
      {"listener disabled", [&] { l->setEnabled(false); }, [&] { l->setEnabled(true); }},
  };
  for (const auto& c : cases) {
    events.clear();
    c.set();
    tap();
    EXPECT_TRUE(events.empty()) << c.what;
    c.undo();
    // The second tap shows that the listener was only passed over, not dropped. For the case taken
    // out of the scene this needs the removal without clean-up, as clean-up would unregister it.
    tap();
    EXPECT_EQ(events, (std::vector<std::string>{"n.began", "n.ended"})) << c.what;
  }
}

TEST_F(InputTest, SwallowingStopsTheAskingButEveryClaimantHearsMovesAndEnd) {
  auto low = child(scene(), 0), mid = child(scene(), 1), top = child(scene(), 2);
  // top claims without swallowing, so the asking goes on to mid; mid claims and swallows, so low
  // hears nothing at all. The fixed listener declines and is absent from the moves and the end.
  auto lLow = recorder("low", true, false), lMid = recorder("mid", true, true), lTop = recorder("top", true, false);
  auto lNo = recorder("fixed", false, false);
  d().addListenerWithSceneGraphPriority(lLow, low);
  d().addListenerWithSceneGraphPriority(lMid, mid);
  d().addListenerWithSceneGraphPriority(lTop, top);
  d().addListenerWithFixedPriority(lNo, -1);
  d().touchBegan(3, {5, 5});
  d().touchMoved(3, {6, 5});
  d().touchEnded(3, {7, 5});
  EXPECT_EQ(events, (std::vector<std::string>{"fixed.began", "top.began", "mid.began", "top.moved", "mid.moved",
                                              "top.ended", "mid.ended"}));
  EXPECT_EQ(d().activeTouchCount(), 0u);

  // Two fingers are two touches; a cancelled one ends in cancellation.
  events.clear();
  // Each finger id goes through its own round of asking and keeps its own claimants, so cancelling
  // 1 leaves 2 to end normally.
  d().touchBegan(1, {5, 5});
  d().touchBegan(2, {6, 6});
  d().touchCancelled(1, {5, 5});
  d().touchEnded(2, {6, 6});
  EXPECT_EQ(events,
            (std::vector<std::string>{"fixed.began", "top.began", "mid.began", "fixed.began", "top.began", "mid.began",
                                      "top.cancelled", "mid.cancelled", "top.ended", "mid.ended"}));
}

TEST_F(InputTest, TouchCarriesStartPreviousAndConvertsIntoNodeSpace) {
  auto n = child(scene(), 0);
  n->setPosition(100, 200);
  n->setScale(2);
  std::vector<Vec2> seen;
  auto l = TouchListener::create();
  l->onTouchBegan = [&](Touch* t) {
    // Undoes the node's position and scale: (120 - 100) / 2 = 10 and (260 - 200) / 2 = 30.
    seen.push_back(t->getLocationIn(n));
    return true;
  };
  l->onTouchMoved = [&](Touch* t) {
    // This is the first move, so the previous location is still the start, (120, 260), and the
    // delta is (10, -10).
    seen.push_back(t->getStartLocation());
    seen.push_back(t->getPreviousLocation());
    seen.push_back(t->getDelta());
  };
  d().addListenerWithSceneGraphPriority(l, n);
  d().touchBegan(0, {120, 260});
  d().touchMoved(0, {130, 250});
  d().touchEnded(0, {130, 250});
  EXPECT_EQ(seen, (std::vector<Vec2>{{10, 30}, {120, 260}, {120, 260}, {10, -10}}));
}

TEST_F(InputTest, ListenerTakenOutAndRegisteredAgainWithFixedPriorityKeepsItsNode) {
  auto menuNode = child(scene(), 5);
  auto viewNode = child(scene(), 0);
  auto menu = recorder("menu", true, true);
  auto view = recorder("view", true, false);
  d().addListenerWithSceneGraphPriority(menu, menuNode);
  d().addListenerWithSceneGraphPriority(view, viewNode);
  tap();
  EXPECT_EQ(events, (std::vector<std::string>{"menu.began", "menu.ended"}));

  // Taking a listener out unregisters it but leaves its node set, which is what lets the fixed
  // registration below still follow that node.
  d().removeListener(view);
  EXPECT_FALSE(view->isRegistered());
  EXPECT_EQ(view->getNode(), viewNode.get());
  d().addListenerWithFixedPriority(view, -1);
  events.clear();
  tap();
  // At priority -1 the view is asked before the menu. It claims without swallowing, so the menu
  // hears the touch as well.
  EXPECT_EQ(events, (std::vector<std::string>{"view.began", "menu.began", "view.ended", "menu.ended"}));

  // Still bound: it rests while its node is hidden and goes with the node's clean-up.
  events.clear();
  viewNode->setVisible(false);
  tap();
  EXPECT_EQ(events, (std::vector<std::string>{"menu.began", "menu.ended"}));
  viewNode->setVisible(true);
  // The test still holds a reference to the node, so it is the clean-up, not deletion, that
  // unregisters the listener and clears its node. Only the menu's listener is left in the count.
  viewNode->removeFromParent();
  EXPECT_FALSE(view->isRegistered());
  EXPECT_EQ(view->getNode(), nullptr);
  EXPECT_EQ(d().listenerCount(), 1u);
}

TEST_F(InputTest, ChangesFromInsideHandlersAreSafe) {
  // The top listener changes the world from inside its began or ended handler;
  // the scene holds the only references, so under AddressSanitizer any use of a
  // node or listener after its deletion fails here.
  enum class What { RemoveOwnNode, RemoveOtherNode, ReplaceScene, RemoveOtherListener, AddListener, Reset };
  using V = std::vector<std::string>;
  struct Case {
    What what;
    bool inEnded;
    V want;
  };
  const V all = {"top.began", "low.began", "top.ended", "low.ended"};
  // Whoever is removed gets no further calls, even after claiming: top returns true after removing
  // its own node, yet its ended never comes, while low is still asked and hears its end.
  const Case cases[] = {
      {What::RemoveOwnNode, false, {"top.began", "low.began", "low.ended"}},
      {What::RemoveOtherNode, false, {"top.began", "top.ended"}},
      {What::ReplaceScene, false, {"top.began"}},
      {What::RemoveOtherListener, false, {"top.began", "top.ended"}},
      {What::AddListener, false, all},  // asked from the next touch on
      {What::Reset, false, {"top.began"}},
      {What::RemoveOwnNode, true, all},
      {What::RemoveOtherNode, true, {"top.began", "low.began", "top.ended"}},
      {What::ReplaceScene, true, {"top.began", "low.began", "top.ended"}},
      {What::RemoveOtherListener, true, {"top.began", "low.began", "top.ended"}},
      {What::AddListener, true, all},
      {What::Reset, true, {"top.began", "low.began", "top.ended"}},
  };
  for (const auto& c : cases) {
    // Raw pointers on purpose: a reference held here would keep the nodes alive and hide a use
    // after deletion.
    Node *top = nullptr, *low = nullptr;
    TouchListener* lowListener = nullptr;
    Ref<TouchListener> added;
    {
      auto s = Scene::create();
      Director::get().replaceScene(s);
      low = child(s, 0).get();
      top = child(s, 1).get();
    }
    events.clear();
    // Captures the loop's locals by reference, as do the callbacks that call it, so the reset at
    // the end of each round must come before they go out of scope.
    auto act = [&, what = c.what] {
      switch (what) {
        case What::RemoveOwnNode: top->removeFromParent(); break;
        case What::RemoveOtherNode: low->removeFromParent(); break;
        case What::ReplaceScene: Director::get().replaceScene(Scene::create()); break;
        case What::RemoveOtherListener: d().removeListener(lowListener); break;
        case What::AddListener:
          added = recorder("added", true, false);
          d().addListenerWithFixedPriority(added, -1);
          break;
        case What::Reset: d().reset(); break;
      }
    };
    {
      auto l = recorder("low", true, false);
      lowListener = l.get();
      d().addListenerWithSceneGraphPriority(l, low);
      auto t = TouchListener::create();
      t->onTouchBegan = [&, inEnded = c.inEnded](Touch*) {
        events.push_back("top.began");
        if (!inEnded) act();
        return true;
      };
      t->onTouchEnded = [&, inEnded = c.inEnded](Touch*) {
        events.push_back("top.ended");
        if (inEnded) act();
      };
      d().addListenerWithSceneGraphPriority(t, top);
    }
    tap();
    frames(1);  // the safe point: what was removed is deleted here
    EXPECT_EQ(events, c.want) << int(c.what) << (c.inEnded ? " in ended" : " in began");
    if (c.what == What::AddListener) {
      events.clear();
      tap();
      ASSERT_FALSE(events.empty());
      // Only the first entry is checked, because this tap runs the top handler again and so
      // registers yet another listener.
      EXPECT_EQ(events.front(), "added.began");
    }
    d().reset();
  }
}

TEST_F(InputTest, ScriptCommandsDriveOneFinger) {
  registerInputCommands();
  auto n = child(scene(), 0);
  n->setContentSize({720, 1136});
  std::vector<std::string> seen;
  auto l = TouchListener::create();
  // The frame number is logged with the position, so the test also pins when each event is sent.
  auto put = [&](const char* what, Touch* t) {
    seen.push_back(std::string(what) + " " + std::to_string(int(t->getLocation().x)) + "," +
                   std::to_string(int(t->getLocation().y)) + " @" + std::to_string(Director::get().frameCount()));
  };
  l->onTouchBegan = [&](Touch* t) {
    put("began", t);
    return true;
  };
  l->onTouchMoved = [&](Touch* t) { put("moved", t); };
  l->onTouchEnded = [&](Touch* t) { put("ended", t); };
  d().addListenerWithSceneGraphPriority(l, n);
  auto& r = Runner::get();
  std::vector<ScriptLine> lines;
  std::string error;
  ASSERT_TRUE(r.parseScript("tap 10 20\npress 1 2\nmove 3 4\nrelease 5 6\ndrag 0 0 30 60 0.05\n", lines, error))
      << error;
  uint64_t f0 = Director::get().frameCount();
  ASSERT_TRUE(r.runScript(lines, error)) << error;
  auto at = [&](uint64_t k) { return " @" + std::to_string(f0 + k); };
  // The first four commands all run in the starting frame. The drag begins there too, then moves
  // by thirds, (10, 20), (20, 40), (30, 60), one per frame, and lifts in the same frame as its
  // last move.
  EXPECT_EQ(seen, (std::vector<std::string>{"began 10,20" + at(0), "ended 10,20" + at(0), "began 1,2" + at(0),
                                            "moved 3,4" + at(0), "ended 5,6" + at(0), "began 0,0" + at(0),
                                            "moved 10,20" + at(1), "moved 20,40" + at(2), "moved 30,60" + at(3),
                                            "ended 30,60" + at(3)}));

  struct Bad {
    const char* script;
    const char* error;
  };
  // These are refused while parsing, before any touch is sent; the leading "1:" is the script's
  // line number.
  for (const Bad& b : {Bad{"tap 1\n", "1: tap takes 2 argument(s), not 1"},
                       Bad{"move x 2\n", "1: move: needs numbers from -1000000 to 1000000, not 'x'"},
                       Bad{"drag 0 0 1 1 -2\n", "1: drag: needs a number of seconds from 0 to 86400, not '-2'"}}) {
    lines.clear();
    EXPECT_FALSE(r.parseScript(b.script, lines, error));
    EXPECT_EQ(error, b.error);
  }
  lines.clear();
  // Parses, since the form is right; whether a finger is down is only known when the script runs.
  ASSERT_TRUE(r.parseScript("release 1 1\n", lines, error));
  EXPECT_FALSE(r.runScript(lines, error));
  EXPECT_EQ(error, "1: release: no finger is down (press first)");
  // A finger left down on nothing that listens is still down; the director's reset lifts it.
  d().removeListener(l);
  lines.clear();
  ASSERT_TRUE(r.parseScript("press 900 900\n", lines, error));
  ASSERT_TRUE(r.runScript(lines, error));
  // The same lines run twice: the first press left the finger down, so the second is refused.
  EXPECT_FALSE(r.runScript(lines, error));
  EXPECT_EQ(error, "1: press: the finger is already down (release it first)");
  Director::get().reset();
  EXPECT_TRUE(r.runScript(lines, error)) << error;
  // The press just above left the finger down again, so it is lifted before the next test.
  Director::get().reset();
}

}  // namespace
