// The more-games strip: its five buttons, the free-coins dialog it opens, and
// the lettered buttons following a language change.
#include <string>

#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/data/GameData.h"
#include "game/store/FreeCoinLayer.h"
#include "game/store/MoreGameLayer.h"
#include "tests/game/store/prompts_fixture.h"

namespace {

// Puts the more-games strip on a test scene, taps its five buttons by position and checks the
// outcome. The first four each make one host call, while the fifth adds the free-coins dialog as a
// child of the strip. The pictures on the buttons are compared by file name, before and after a
// language change. show() comes first in each test and clears the host's record, so hostCalls()
// then reports only the taps.
class MoreGameTest : public storetest::PromptTest {
 protected:
  // Lettered pictures are written for EN and JP, the two languages these tests use. The dialog
  // picture is 720 by 1136 so that it reaches down over the strip, which the test of a second tap
  // depends on.
  void SetUp() override {
    PromptTest::SetUp();
    for (const char* p : {"ProjectAlder", "ProjectBirch", "ProjectCedar", "moregames_BtnEN", "share_BtnEN",
                          "moregames_BtnJP", "share_BtnJP"})
      testutil::writePicture(std::string("images/MoreGameLayer/") + p + ".png", 124, 124);
    testutil::writePicture("images/FreeCoinLayer/FreeCoinDlg.png", 720, 1136);
  }
  MoreGameLayer* show() {
    auto strip = MoreGameLayer::createLayer(gd());
    strip->setVisible(true);
    scene()->addChild(strip, 1);
    frames(1);
    hostCalls();
    return strip.get();
  }
  // Centres are 137 apart, from x 88 for button 0 to 88 + 548 = 636 for button 4.
  static eng::Vec2 buttonAt(int i) { return {88.0f + 137 * i, 74}; }
  static std::string image(MoreGameLayer* s, int i) { return s->buttons[i]->getNormalImage()->getImageName(); }
  static std::string selectedImage(MoreGameLayer* s, int i) {
    return s->buttons[i]->getSelectedImage()->getImageName();
  }
};

TEST_F(MoreGameTest, FiveButtonsAlongTheBottom) {
  MoreGameLayer* s = show();
  const char* pictures[] = {"images/MoreGameLayer/ProjectAlder.png", "images/MoreGameLayer/ProjectBirch.png",
                            "images/MoreGameLayer/ProjectCedar.png", "images/MoreGameLayer/moregames_BtnEN.png",
                            "images/MoreGameLayer/share_BtnEN.png"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(s->buttons[i]->getPosition(), buttonAt(i)) << i;
    EXPECT_EQ(image(s, i), pictures[i]);
    EXPECT_EQ(selectedImage(s, i), pictures[i]);
  }
}

TEST_F(MoreGameTest, ButtonsOpenTheStoresAndTheMoreGamesList) {
  show();
  // Stops before button 4, whose dialog would cover the strip.
  for (int i = 0; i < 4; ++i) tap(buttonAt(i));
  EXPECT_EQ(hostCalls(), (std::vector<std::string>{"DownloadProjectAlder", "DownloadProjectBirch",
                                                   "DownloadProjectCedar", "OpenMoreGame"}));
}

TEST_F(MoreGameTest, TheLastButtonOpensTheFreeCoinsDialogOverTheStrip) {
  MoreGameLayer* s = show();
  tap(buttonAt(4));
  // Opening the dialog is handled inside the game and asks nothing of the host.
  EXPECT_TRUE(hostCalls().empty());
  FreeCoinLayer* dialog = nullptr;
  for (auto& c : s->getChildren())
    if (auto* d = dynamic_cast<FreeCoinLayer*>(c.get())) dialog = d;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->getLocalZOrder(), 2);
  EXPECT_TRUE(dialog->isVisible());
  // The dialog covers the strip: a second tap there does not open another one.
  frames(1);
  tap(buttonAt(4));
  int dialogs = 0;
  // Each comparison adds 0 or 1, so the sum is the number of dialogs among the strip's children.
  for (auto& c : s->getChildren()) dialogs += dynamic_cast<FreeCoinLayer*>(c.get()) != nullptr;
  EXPECT_EQ(dialogs, 1);
}

TEST_F(MoreGameTest, RefreshLanguageChangesOnlyTheLetteredButtons) {
  MoreGameLayer* s = show();
  gd().setLanguage("JP");
  s->refreshLanguage();
  EXPECT_EQ(image(s, 0), "images/MoreGameLayer/ProjectAlder.png");
  EXPECT_EQ(image(s, 2), "images/MoreGameLayer/ProjectCedar.png");
  EXPECT_EQ(image(s, 3), "images/MoreGameLayer/moregames_BtnJP.png");
  EXPECT_EQ(selectedImage(s, 3), "images/MoreGameLayer/moregames_BtnJP.png");
  EXPECT_EQ(image(s, 4), "images/MoreGameLayer/share_BtnJP.png");
  EXPECT_EQ(selectedImage(s, 4), "images/MoreGameLayer/share_BtnJP.png");
  // Still tappable with the new pictures.
  tap(buttonAt(3));
  EXPECT_EQ(hostCalls(), std::vector<std::string>{"OpenMoreGame"});
}

}  // namespace
