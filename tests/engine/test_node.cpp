// Scene graph: drawing order, look-ups, opacity, transforms, removal.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/label.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "tests/engine/engine_fixture.h"

using namespace eng;

namespace {

// Builds small node trees by hand and checks what the scene graph derives from them: drawing
// order, look-ups, displayed opacity, visibility, world positions, and the sizes of sprites and
// labels. Most of these trees stay detached, since such values can be asked for without a running
// scene. The last tests are about lifetime: they put nodes into the fixture's scene or replace
// that scene, then advance time with frames(), because timers, actions and the release of an old
// scene depend on ticks.
class NodeTest : public testutil::EngineTest {};

// Lists the names in the order of getChildren(), which the tests take as the drawing order, lowest
// first.
std::vector<std::string> childNames(const Node* n) {
  std::vector<std::string> out;
  for (auto& c : n->getChildren()) out.push_back(c->getName());
  return out;
}

Ref<Node> named(const std::string& name) {
  auto n = Node::create();
  n->setName(name);
  return n;
}

TEST_F(NodeTest, ChildrenDrawInZOrderAndEqualZKeepsInsertionOrder) {
  auto root = Node::create();
  root->addChild(named("a"), 2);
  root->addChild(named("b"), 0);
  root->addChild(named("c"), 2);
  root->addChild(named("d"), -1);
  root->addChild(named("e"), 0);
  // Sorted by z: d (-1), then b and e (0), then a and c (2). Within an equal z the one added first
  // stays first.
  EXPECT_EQ(childNames(root), (std::vector<std::string>{"d", "b", "e", "a", "c"}));
  root->getChildByName("b")->setLocalZOrder(3);
  // A new z moves a child that is already in the tree: b, now at 3, goes behind c.
  EXPECT_EQ(childNames(root), (std::vector<std::string>{"d", "e", "a", "c", "b"}));
}

TEST_F(NodeTest, FindByNameTestsANodeBeforeItsChildrenAndChildrenInOrder) {
  // root
  //  ├─ x (z 0) ─ target#1 (deep)
  //  └─ target#2 (z 1)
  auto root = named("root");
  auto x = named("x");
  auto deep = named("target");
  deep->setTag(1);
  x->addChild(deep);
  root->addChild(x, 0);
  auto second = named("target");
  second->setTag(2);
  root->addChild(second, 1);
  // x comes first with z 0, and its whole subtree is searched before target#2, although that one
  // is nearer to the root.
  EXPECT_EQ(root->findNodeByName("target")->getTag(), 1);  // depth first, not breadth first
  // The search starts with the node it is called on, so a root can find itself.
  EXPECT_EQ(root->findNodeByName("root"), root.get());
  EXPECT_EQ(root->findNodeByName("none"), nullptr);
  EXPECT_EQ(root->getChildByName("target")->getTag(), 2);  // direct children only
}

TEST_F(NodeTest, TagLookupAndRemovalByTag) {
  auto root = Node::create();
  // The third argument is the tag; both children have z 0.
  root->addChild(Node::create(), 0, 7);
  root->addChild(Node::create(), 0, 99);
  ASSERT_NE(root->getChildByTag(99), nullptr);
  root->removeChildByTag(99);
  EXPECT_EQ(root->getChildByTag(99), nullptr);
  EXPECT_EQ(root->getChildrenCount(), 1u);
}

TEST_F(NodeTest, OpacityCascadesToChildren) {
  auto parent = Node::create();
  auto child = Node::create();
  auto grandchild = Node::create();
  parent->addChild(child);
  child->addChild(grandchild);
  parent->setOpacity(128);
  child->setOpacity(128);
  EXPECT_EQ(grandchild->getOpacity(), 255);
  // The node's own 255 is scaled by both ancestors: 255 * 128 / 255 * 128 / 255 is about 64.25,
  // which gives 64. The value it was set to, checked above, stays untouched.
  EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
}

TEST_F(NodeTest, ShownNeedsEveryAncestorVisible) {
  auto a = Node::create();
  auto b = Node::create();
  a->addChild(b);
  EXPECT_TRUE(b->isShown());
  a->setVisible(false);
  // Hiding the parent leaves the child's own flag alone; only isShown() looks up the tree.
  EXPECT_TRUE(b->isVisible());
  EXPECT_FALSE(b->isShown());
}

TEST_F(NodeTest, WorldAndNodeSpaceConvertBothWays) {
  auto parent = Node::create();
  parent->setPosition(100, 200);
  parent->setScale(2);
  auto child = Node::create();
  child->setContentSize({10, 20});
  child->setAnchorPoint({0.5f, 0.5f});
  child->setPosition(10, 10);
  child->setRotation(90);  // clockwise
  parent->addChild(child);
  // The child's local (10, 0) is its right-bottom corner before rotation; after a
  // quarter turn clockwise in y-up space it points down.
  Vec2 w = child->convertToWorldSpace({5, 10});  // the centre
  // The anchor (0.5, 0.5) of a 10 x 20 node is its local point (5, 10), which lies at (10, 10) in
  // the parent. Scaled by 2 and moved by (100, 200), that is (120, 220).
  EXPECT_NEAR(w.x, 120, 1e-3);
  EXPECT_NEAR(w.y, 220, 1e-3);
  Vec2 right = child->convertToWorldSpace({10, 10});  // 5 to the right of the centre
  EXPECT_NEAR(right.x, 120, 1e-3);
  // The offset (5, 0) turns clockwise into (0, -5) and doubles to (0, -10), so y drops from 220 to
  // 210 while x stays. The comparisons allow a small error because the rotation is computed in
  // floating point.
  EXPECT_NEAR(right.y, 210, 1e-3);
  Vec2 back = child->convertToNodeSpace(right);
  EXPECT_NEAR(back.x, 10, 1e-3);
  EXPECT_NEAR(back.y, 10, 1e-3);
  Rect box = child->getWorldBoundingBox();
  EXPECT_NEAR(box.size.width, 40, 1e-3);  // 20 high, rotated and scaled by 2
  EXPECT_NEAR(box.size.height, 20, 1e-3);
}

TEST_F(NodeTest, SpriteSizeComesFromItsImageAndMissingFileGivesEmptySprite) {
  testutil::writePicture("images/a.png", 30, 12);
  testutil::writePicture("images/b.png", 7, 9);
  auto s = Sprite::create("images/a.png");
  EXPECT_EQ(s->getContentSize(), Size(30, 12));
  // Changing the picture must also replace the size taken from the old one.
  s->setTexture("images/b.png");
  EXPECT_EQ(s->getContentSize(), Size(7, 9));

  debuglog::clear();
  auto missing = Sprite::create("images/none.png");
  // The second request for the same missing file must not log again, hence the single line
  // expected below.
  auto again = Sprite::create("images/none.png");
  // A missing picture gives a usable sprite without texture or size, not a null, so callers can
  // add it to the scene as usual.
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->getContentSize(), Size(0, 0));
  EXPECT_EQ(missing->getTexture(), nullptr);
  EXPECT_EQ(debuglog::peek().size(), 1u) << "one log line per missing picture";
  scene()->addChild(missing);
  frames(2);  // drawing or ticking an empty sprite is harmless
}

TEST_F(NodeTest, LabelMeasuresItsTextAndKeepsItsBox) {
  auto one = Label::createWithSystemFont("W", "Arial", 30);
  auto many = Label::createWithSystemFont("WWWWWW", "Arial", 30);
  EXPECT_GT(one->getContentSize().width, 5);
  // Six letters against a factor of four leaves room for differences between fonts and for
  // rounding.
  EXPECT_GT(many->getContentSize().width, 4 * one->getContentSize().width);
  auto boxed = Label::createWithSystemFont("a long text that needs to wrap inside its box", "Arial", 32, {200, 200},
                                           HAlign::Center, VAlign::Center);
  // With a box given, the content size is the box, however long the text is.
  EXPECT_EQ(boxed->getContentSize(), Size(200, 200));
  EXPECT_GT(boxed->lines().size(), 1u);
  for (auto& l : boxed->lines()) EXPECT_LE(l.width, 200);
  // The height of 0 sets no fixed height, the width of 150 still wraps. The text has no spaces, so
  // it can break only between characters.
  auto cjk = Label::createWithSystemFont("找到物件額外時間增加找到物件額外時間增加", "", 32, {150, 0});
  EXPECT_GT(cjk->lines().size(), 1u) << "CJK text breaks between characters";
  boxed->setString("x");
  // A new string is laid out afresh; no lines of the old text remain.
  EXPECT_EQ(boxed->lines().size(), 1u);
}

TEST_F(NodeTest, FontFileWithoutTheLettersOfItsTextFallsBackToTheSystemFont) {
  namespace fs = std::filesystem;
  const char* latin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  // The test depends on a font installed on the machine and is skipped where it is absent.
  if (!fs::exists(latin)) GTEST_SKIP() << "needs fonts-dejavu-core";
  fs::create_directories(fs::path(resources::root()) / "fonts");
  // Copied below the resource root so that the label can name it as a resource. copy_file throws
  // if the target already exists, so the root must not hold this file yet.
  fs::copy_file(latin, fs::path(resources::root()) / "fonts/Latin.ttf");
  auto label = Label::createWithTTF("Münzen 12", "fonts/Latin.ttf", 30);
  EXPECT_EQ(label->getFont(), "fonts/Latin.ttf");
  label->setString("金幣不足");
  // An empty name stands for the system font.
  EXPECT_EQ(label->getFont(), "") << "drawn and measured in the system font";
  EXPECT_GT(label->getContentSize().width, 60);
  label->setString("1");
  // The fallback holds only for the text that needs it: the label remembers its font file and
  // returns to it once the letters are covered.
  EXPECT_EQ(label->getFont(), "fonts/Latin.ttf");
}

TEST_F(NodeTest, RemovingANodeStopsItsAndItsChildrensActionsAndTimers) {
  auto parent = Node::create();
  auto child = Node::create();
  parent->addChild(child);
  scene()->addChild(parent);
  int fired = 0;
  // 0.1 s is 6 frames at 60 a second, so the timer and the repeating action below each fire twice
  // in 12 frames.
  child->schedule([&](float) { ++fired; }, 0.1f, "t");
  child->runAction(
      RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++fired; }))));
  frames(12);
  EXPECT_EQ(fired, 4);  // timer and action, twice each
  // Only the parent is removed; the checks that follow are on the child, which its local reference
  // keeps alive.
  parent->removeFromParent();
  EXPECT_EQ(child->getNumberOfRunningActions(), 0);
  EXPECT_FALSE(child->isScheduled("t"));
  EXPECT_FALSE(child->isRunning());
  // Half a second, long enough for several more firings if the timer or the action had survived.
  frames(30);
  EXPECT_EQ(fired, 4);
}

TEST_F(NodeTest, ReplacingTheSceneReleasesTheOldOneWithEverythingInIt) {
  // Counts its living instances through a pointer to the test's counter, so that the test sees
  // when the destructors run.
  struct Tracked : Node {
    explicit Tracked(int* alive) : alive_(alive) { ++*alive_; }
    ~Tracked() override { --*alive_; }
    int* alive_;
  };
  int alive = 0;
  {
    // The block ends the local reference, so that afterwards the scene lives only through the
    // Director and replacing it can release it.
    auto old = Scene::create();
    old->addChild(Ref<Node>(new Tracked(&alive)));
    // A grandchild as well, to show that the release reaches the whole tree and not just the
    // scene's direct children.
    old->getChildren()[0]->addChild(Ref<Node>(new Tracked(&alive)));
    Director::get().replaceScene(old);
  }
  EXPECT_EQ(alive, 2);
  Director::get().replaceScene(Scene::create());
  frames(1);  // deletion happens at the frame's safe point
  EXPECT_EQ(alive, 0);
}

}  // namespace
