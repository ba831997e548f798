// The free-coins dialog as a player reaches it: the title scene's more-games
// strip, taps through the runner on the default pack, and the virtual wall
// clock of a headless run.
#include <gtest/gtest.h>

#include <string>

#include "engine/label.h"
#include "engine/menu.h"
#include "engine/platform.h"
#include "engine/settings_store.h"
#include "game/app/AppDelegate.h"
#include "game/data/GameData.h"
#include "game/menus/StartScene.h"
#include "game/store/FreeCoinLayer.h"
#include "game/store/MoreGameLayer.h"
#include "tests/game/menus/menu_fixture.h"
#include "tests/support/phone_host.h"

namespace {

class FreeCoinTitleTest : public menutest::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // The strip and its dialog as a phone shows them.
    if (IsSkipped()) return;
    testutil::actAsPhone(*host_);
    eng::platform::useVirtualClock();
    eng::platform::clearAlerts();
    ASSERT_TRUE(app_->applicationDidFinishLaunching());
    ASSERT_EQ(screenName(), "StartScene");
    script("wait 2\n");  // past the logo
  }
  void TearDown() override {
    eng::platform::clearAlerts();
    eng::platform::useSystemClock();
    MenuTest::TearDown();
  }
  FreeCoinLayer* dialog() const {
    MoreGameLayer* strip = screenAs<StartScene>()->strip;
    if (!strip) return nullptr;
    for (const auto& c : strip->getChildren())
      if (auto* d = dynamic_cast<FreeCoinLayer*>(c.get())) return d;
    return nullptr;
  }
  void open() {
    script("tap " + at("button4") + "\nframes 1\n");
    ASSERT_NE(dialog(), nullptr);
  }
  // The centre of a node of the dialog, for tap.
  std::string on(eng::Node* n) const {
    const eng::Rect b = n->getWorldBoundingBox();
    return std::to_string(b.origin.x + b.size.width / 2) + " " + std::to_string(b.origin.y + b.size.height / 2);
  }
  void close() {
    script("tap " + on(dialog()->getChildByName("menu")->getChildByName("closeButton")) + "\nframes 1\n");
    ASSERT_EQ(dialog(), nullptr);
    while (!eng::platform::pendingAlerts().empty()) eng::platform::dismissAlert();
  }
  int coins() const { return eng::SettingsStore::get().getIntegerForKey("iUserCoin", 2000); }
};

TEST_F(FreeCoinTitleTest, ShareFromTheTitleIsPaidOnceADay) {
  open();
  EXPECT_TRUE(dialog()->shareButton->isEnabled());
  script("tap " + on(dialog()->shareButton) + "\nframes 1\n");
  EXPECT_EQ(count("ShareOnAndroid"), 1);
  close();
  EXPECT_EQ(coins(), 2200);
  ASSERT_EQ(eng::platform::raisedAlerts().size(), 1u);
  EXPECT_EQ(eng::platform::raisedAlerts()[0].message, "Thanks for sharing! You receive 200 coins.");

  // Later the same day: off, and a tap on it pays nothing.
  eng::platform::advanceVirtualClock(3600);
  open();
  EXPECT_FALSE(dialog()->shareButton->isEnabled());
  EXPECT_FALSE(dialog()->buttonLabels[1]->isVisible());
  script("tap " + on(dialog()->shareButton) + "\nframes 1\n");
  close();
  EXPECT_EQ(coins(), 2200);
  EXPECT_EQ(count("ShareOnAndroid"), 1);

  // The next day it is back.
  eng::platform::advanceVirtualClock(86400);
  open();
  EXPECT_TRUE(dialog()->shareButton->isEnabled());
}

TEST_F(FreeCoinTitleTest, AnInstalledSiblingIsPaidOnTheNextCloseAndTheDialogCoversTheStrip) {
  host_->setAnswer("IsDownloadProjectLarch", 1);
  open();
  const std::string strip = at("button0");
  script("tap " + strip + "\nframes 1\n");  // under the dialog: its picture takes the tap
  EXPECT_EQ(count("DownloadProjectAlder"), 0);
  EXPECT_TRUE(dialog()->downloadButtons[3]->isEnabled());
  close();
  EXPECT_EQ(coins(), 3000);
  EXPECT_EQ(eng::platform::raisedAlerts().back().message, "Thanks for downloading Larchmont! You receive 1,000 coins.");
  open();
  EXPECT_FALSE(dialog()->downloadButtons[3]->isEnabled());
  close();
  EXPECT_EQ(coins(), 3000);
  // Without the dialog the strip's buttons work again.
  script("tap " + strip + "\nframes 1\n");
  EXPECT_EQ(count("DownloadProjectAlder"), 1);
}

}  // namespace
