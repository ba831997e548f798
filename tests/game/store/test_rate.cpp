// The rate prompt: its layout and text per language, and its two buttons.
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/data/GameData.h"
#include "game/store/RateLayer.h"
#include "tests/game/store/prompts_fixture.h"

namespace {

// Shows the rate prompt above a button that fills the screen, to check its text and layout, what
// its two buttons do, and that no tap gets through to what lies below. SetUp builds the lower
// button in a menu at order 0 and show() adds the prompt at order 3. Both prompt buttons remove it
// from the scene, but only the go button calls the host. belowTaps counts any tap that slips past
// the prompt.
class RateTest : public storetest::PromptTest {
 protected:
  void SetUp() override {
    PromptTest::SetUp();
    testutil::writePicture("images/RateLayer/RateDlg.png", 620, 440);
    testutil::writePicture("images/RateLayer/CloseBtn.png", 76, 76);
    testutil::writePicture("images/RateLayer/TitleEN.png", 300, 60);
    testutil::writePicture("images/RateLayer/GoBtnEN.png", 260, 90);
    // What lies below: a button over the whole screen that counts its taps.
    below = eng::MenuItemImage::create(testutil::writePicture("images/below.png", 720, 1136), "images/below.png",
                                       [this] { ++belowTaps; });
    // The centre of a 720 by 1136 picture, so the button spans the screen from corner to corner
    // and any point tapped in these tests lies on it.
    below->setPosition(360, 568);
    auto menu = eng::Menu::create();
    menu->addChild(below);
    scene()->addChild(menu, 0);
  }
  RateLayer* show() {
    auto prompt = RateLayer::createLayer(gd());
    prompt->setVisible(true);
    scene()->addChild(prompt, 3);
    frames(1);
    // Drops the calls recorded so far, so that a test sees only those made by its own taps.
    hostCalls();
    return prompt.get();
  }
  eng::Ref<eng::MenuItemImage> below;
  int belowTaps = 0;
};

TEST_F(RateTest, LayoutAndTextFollowTheLanguage) {
  const std::pair<const char*, const char*> cases[] = {
      {"TW", "覺得遊戲好玩嗎？請給我們一個好評，祝你玩得愉快！"},
      {"CN", "觉得游戏好玩吗？请给我们一个好评，祝你玩得愉快！"},
      {"EN", "Enjoying the game? Please rate us. Thank you!"},
      {"JP", "ゲームが面白いと思ったら、高評価をつけてください。ありがとうございます。"},
      {"KO", "재미있게 즐기셨나요? 별점으로 응원해 주세요!"},
      {"DE", "Gefällt dir das Spiel? Dann bewerte uns bitte. Vielen Dank!"},
      {"HK", ""},
  };
  for (const auto& [code, text] : cases) {
    // Set before show(), because a new prompt is expected to take its text and picture names from
    // the current language.
    gd().setLanguage(code);
    RateLayer* r = show();
    EXPECT_EQ(r->textLabel->getString(), text) << code;
    EXPECT_EQ(static_cast<eng::Sprite*>(r->getChildByName("title"))->getImageName(),
              std::string("images/RateLayer/Title") + code + ".png");
    EXPECT_EQ(r->goButton->getNormalImage()->getImageName(), std::string("images/RateLayer/GoBtn") + code + ".png");
    r->removeFromParent();
  }
  // The language is still HK from the last case, so the layout is checked on a prompt with empty
  // text.
  RateLayer* r = show();
  EXPECT_EQ(r->textLabel->getPosition(), eng::Vec2(360, 625));
  EXPECT_EQ(r->textLabel->getDimensions(), eng::Size(500, 200));
  EXPECT_EQ(r->textLabel->getFontSize(), 30);
  EXPECT_EQ(r->textLabel->getColor(), eng::kBlack);
  EXPECT_EQ(r->closeButton->getPosition(), eng::Vec2(630, 776));
  EXPECT_EQ(r->goButton->getPosition(), eng::Vec2(360, 498));
}

TEST_F(RateTest, GoOpensTheStorePageAndBothButtonsClose) {
  RateLayer* r = show();
  tap({360, 498});
  EXPECT_EQ(hostCalls(), std::vector<std::string>{"DownloadProjectRowan"});
  // Read before the next frame runs; r is then given a new prompt and the old one is not used
  // again.
  EXPECT_EQ(r->getParent(), nullptr);
  frames(1);

  r = show();
  tap({630, 776});
  EXPECT_TRUE(hostCalls().empty());
  EXPECT_EQ(r->getParent(), nullptr);
  // Covers both taps above: neither the go button nor the close button lets its tap through as the
  // prompt goes away.
  EXPECT_EQ(belowTaps, 0);
}

TEST_F(RateTest, TheDialogTakesEveryTapOnTheScreen) {
  RateLayer* r = show();
  tap({200, 700});  // on the dialog picture, away from its buttons
  tap({20, 20});    // outside the dialog picture
  EXPECT_EQ(belowTaps, 0);
  EXPECT_EQ(r->getParent(), scene());
  EXPECT_TRUE(hostCalls().empty());
}

}  // namespace
