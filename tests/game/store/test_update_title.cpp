// The new-version prompt and the more-games strip on the title scene, on the
// default pack, driven by the runner's taps.
#include <gtest/gtest.h>

#include <string>

#include "engine/label.h"
#include "engine/menu.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "game/app/AppDelegate.h"
#include "game/data/GameData.h"
#include "game/menus/SettingLayer.h"
#include "game/menus/StartScene.h"
#include "game/store/MoreGameLayer.h"
#include "game/store/UpdateLayer.h"
#include "tests/game/menus/menu_fixture.h"
#include "tests/support/phone_host.h"

namespace {

// Launches the whole app up to its title and drives it with script taps. What the host should
// answer has to be set before launch(), because the tests expect the prompt to be there as soon as
// it returns.
class TitlePromptTest : public menutest::MenuTest {
 protected:
  // The title as a phone shows it: its buttons call the host.
  void SetUp() override {
    MenuTest::SetUp();
    if (host_) testutil::actAsPhone(*host_);
  }
  void launch(const std::string& language) {
    // Stored before the app starts, so that the title is built in this language from the outset.
    eng::SettingsStore::get().setStringForKey("Language", language);
    ASSERT_TRUE(app_->applicationDidFinishLaunching());
    // A failed ASSERT leaves only this helper and not the test calling it, so the tests still
    // check for the prompt before using it.
    ASSERT_EQ(screenName(), "StartScene");
  }
  UpdateLayer* prompt() const {
    for (const auto& c : screen()->getChildren())
      if (auto* u = dynamic_cast<UpdateLayer*>(c.get())) return u;
    return nullptr;
  }
  // The middle of a node as the "x y" that a tap command takes: a box from 135 with width 200
  // gives 235. It is the place at the moment of the call, so a button still moving with the
  // timeline must come to rest first.
  static std::string centre(eng::Node* n) {
    const eng::Rect b = n->getWorldBoundingBox();
    return std::to_string(b.origin.x + b.size.width / 2) + " " + std::to_string(b.origin.y + b.size.height / 2);
  }
  // Goes through the current title each time, because closing the settings replaces the strip. The
  // strip must exist.
  std::string image(int button) const {
    return screenAs<StartScene>()->strip->buttons[button]->getNormalImage()->getImageName();
  }
};

TEST_F(TitlePromptTest, GermanPromptComesFromTheGermanFileWithItsGermanText) {
  host_->setAnswer("IsNewVersionAvailable", 1);
  launch("DE");
  UpdateLayer* u = prompt();
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->textLabel->getString(), "Eine neue Version ist da. Jetzt aktualisieren?");
  // This node belongs to the layout file, so its picture tells which language's file was loaded;
  // the text label alone would not.
  EXPECT_EQ(static_cast<eng::Sprite*>(u->layoutRoot->findNodeByName("info_title"))->getImageName(),
            "images/MsgLayer/TitleDE.png");
  frames(60);  // the buttons grow in with the timeline
  script("tap " + centre(u->yesButton) + "\nframes 1\n");
  EXPECT_EQ(prompt(), nullptr);
  EXPECT_EQ(count("DownloadProjectRowan"), 1);
}

TEST_F(TitlePromptTest, ThePromptCoversTheTitleUntilNoIsTapped) {
  host_->setAnswer("IsNewVersionAvailable", 1);
  launch("EN");
  ASSERT_NE(prompt(), nullptr);
  EXPECT_EQ(prompt()->textLabel->getString(), "New version available. Update now?");
  // The 60 frames let the prompt finish playing in, so that its no button can be tapped next.
  script("frames 60\ntap " + at("button3") + "\nframes 1\n");  // the strip, under the cover
  EXPECT_EQ(count("OpenMoreGame"), 0);
  script("tap " + centre(prompt()->noButton) + "\nframes 1\n");
  EXPECT_EQ(prompt(), nullptr);
  EXPECT_EQ(count("DownloadProjectRowan"), 0);
  // The same tap as before now opens more games, so it was the prompt that held it back.
  script("tap " + at("button3") + "\nframes 1\n");
  EXPECT_EQ(count("OpenMoreGame"), 1);
}

TEST_F(TitlePromptTest, ALanguageArrowChangesTheStripsLetteredButtonsAtOnce) {
  launch("EN");
  script("wait 2\ntap " + at("settingButton") + "\nframes 1\ntap " + at("rightLanguage") + "\nframes 1\n");
  ASSERT_EQ(gd().language(), "JP");
  // The first three pictures carry no language code and stay as they are; the last two must end in
  // the new one.
  EXPECT_EQ(image(0), "images/MoreGameLayer/ProjectAlder.png");
  EXPECT_EQ(image(1), "images/MoreGameLayer/ProjectBirch.png");
  EXPECT_EQ(image(2), "images/MoreGameLayer/ProjectCedar.png");
  EXPECT_EQ(image(3), "images/MoreGameLayer/moregames_BtnJP.png");
  EXPECT_EQ(image(4), "images/MoreGameLayer/share_BtnJP.png");
  // Closing the settings rebuilds the title with a new strip in the new language.
  screenAs<StartScene>()->settingLayer->menuOnBtnClose();
  frames(1);
  // image() follows this pointer without a check of its own.
  ASSERT_NE(screenAs<StartScene>()->strip, nullptr);
  EXPECT_EQ(image(4), "images/MoreGameLayer/share_BtnJP.png");
}

}  // namespace
