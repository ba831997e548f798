// The coin label: every label on the screen follows the balance, whoever changed it.
#include "engine/director.h"
#include "engine/node.h"
#include "game/ui/CoinLabel.h"
#include "tests/game/data/data_test_util.h"

namespace {

class CoinLabelTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    scene = eng::Scene::create();
    eng::Director::get().replaceScene(scene.get());
  }
  void TearDown() override {
    eng::Director::get().reset();
    DataTest::TearDown();
  }
  ui::CoinLabel* add() {
    auto label = ui::CoinLabel::create(40);
    scene->addChild(label);
    return label.get();
  }
  void frame() { eng::Director::get().tick(1.0 / 60.0); }
  eng::Ref<eng::Scene> scene;
};

TEST_F(CoinLabelTest, EveryLabelOnTheScreenFollowsTheBalance) {
  // A play scene's balance and an embedded panel's: both show every change, not
  // only the first to look at the record's flag.
  ui::CoinLabel* play = add();
  ui::CoinLabel* panel = add();
  EXPECT_EQ(play->getString(), "2000");
  EXPECT_EQ(play->getName(), "coinLabel");
  gd()->setUserCoinDiff(-500);
  EXPECT_TRUE(gd()->coinChanged);
  frame();
  EXPECT_EQ(play->getString(), "1500");
  EXPECT_EQ(panel->getString(), "1500");
  EXPECT_FALSE(gd()->coinChanged);  // the change is on the screen

  // Coins paid without the flag (the free-coins rewards) show all the same.
  gd()->setUserCoinDiff2(25);
  frame();
  EXPECT_EQ(play->getString(), "1525");

  // A label made after a change shows the balance at once and leaves the flag to its frame.
  gd()->setUserCoinDiff(75);
  ui::CoinLabel* late = add();
  EXPECT_EQ(late->getString(), "1600");
  EXPECT_TRUE(gd()->coinChanged);

  // A label off the screen no longer looks.
  panel->removeFromParent();
  EXPECT_FALSE(panel->isUpdateScheduled());
}

}  // namespace
