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
    auto label = ui::CoinLabel::create(gd(), 40);
    scene->addChild(label);
    return label.get();
  }
  void frame() { eng::Director::get().tick(1.0 / 60.0); }
  eng::Ref<eng::Scene> scene;
};

TEST_F(CoinLabelTest, EveryLabelOnTheScreenFollowsTheBalance) {
  // A play scene's balance and an embedded panel's: both show every change, not
  // only the first to look.
  ui::CoinLabel* play = add();
  ui::CoinLabel* panel = add();
  EXPECT_EQ(play->getString(), "2000");
  EXPECT_EQ(play->getName(), "coinLabel");
  gd().setUserCoinDiff(-500);
  frame();
  EXPECT_EQ(play->getString(), "1500");
  EXPECT_EQ(panel->getString(), "1500");
  gd().setUserCoinDiff(25);
  frame();
  EXPECT_EQ(play->getString(), "1525");

  // A label made after a change shows the balance at once.
  gd().setUserCoinDiff(75);
  ui::CoinLabel* late = add();
  EXPECT_EQ(late->getString(), "1600");

  // A label off the screen no longer looks.
  panel->removeFromParent();
  EXPECT_FALSE(panel->isUpdateScheduled());
}

}  // namespace
