// The character and skill screen, driven by taps through the dispatcher: tabs,
// skill upgrades and their message boxes, buying and picking characters, the
// coin label, closing and the shop button.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/input/event_dispatcher.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/scroll_view.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "game/data/GameData.h"
#include "game/store/ShopLayer.h"
#include "game/store/SkillUpLayer.h"
#include "game/ui/CoinLabel.h"
#include "game/ui/MsgLayer.h"
#include "tests/engine/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// Where things are on the 720 x 1136 screen.
constexpr eng::Vec2 kCharTab{124, 930}, kSkillTab{352, 930}, kTeamTab{584, 930};
// Centres of the close button and of the coin button that opens the shop.
constexpr eng::Vec2 kClose{636, 1042}, kCoinButton{147, 194};
// A box with two buttons sets them 123 either side of the middle of the 720 wide screen (360 - 123
// = 237, 360 + 123 = 483); a box with only a close button has it at 360. Tapping the wrong one of
// the two close points misses.
constexpr eng::Vec2 kGo{237, 498}, kBoxClose{483, 498}, kLoneClose{360, 498};

// Each test gets its own record, settings folder and small set of pictures. The panel is reached
// in two ways: by taps through the dispatcher, which also prove what lies on top, and by direct
// calls of its menuOnBtn methods where a tap could not get there.
class SkillUpTest : public testutil::EngineTest {
 protected:
  // The record of the run: whatever the test opens gets it.
  GameData& gd() { return record_; }
  // Panels are built on this same object, so a change a test makes through gd() while a panel is
  // open is seen by that panel.
  GameData record_;

  void SetUp() override {
    EngineTest::SetUp();
    // The dispatcher is one object for the whole process, so it is reset before and after each
    // test to keep one test's touches out of the next.
    eng::EventDispatcher::get().reset();
    // The test's name and the process id are both in the path, so tests running side by side do
    // not share settings.
    dataDir_ = (fs::path(SILKHAND_BINARY_DIR) / "test-tmp" /
                ("skillup-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(::getpid())))
                   .string();
    // Must come before the store is opened, or settings left by an earlier run would be the
    // starting record.
    fs::remove_all(dataDir_);
    eng::SettingsStore::open(dataDir_);
    gd().setLanguage("EN");
    using testutil::writePicture;
    // The pictures give the buttons something to be hit on. The tab pictures are 220 wide and
    // their centres 228 and 232 apart, so a tap on one tab cannot land on its neighbour.
    writePicture("images/CharAndSkillDlg.jpg", 720, 1136);
    writePicture("images/CloseCharAndSkillDlgBtn.png", 80, 80);
    // Only these three languages have tab pictures here; a test in another language opens its tabs
    // by direct calls.
    for (const char* tab : {"CharacterTag", "SkillTag", "CharSelectTag"}) {
      for (const char* code : {"EN", "TW", "DE"}) {
        writePicture(std::string("images/") + tab + code + ".png", 220, 90);
        writePicture(std::string("images/") + tab + "Off" + code + ".png", 220, 90);
      }
    }
    writePicture("images/MoneyBG.png", 200, 70);
    writePicture("images/EmptyBtn.png", 200, 70);
    writePicture("images/CharSelectBtn.png", 200, 70);
    writePicture("images/MsgLayer/MsgLayer.png", 560, 420);
    for (const char* code : {"EN", "TW", "DE"}) {
      writePicture(std::string("images/MsgLayer/CloseBtn") + code + ".png", 200, 80);
      writePicture(std::string("images/MsgLayer/GoBtn") + code + ".png", 200, 80);
    }
    writePicture("images/ShopPage/ShopPage.png", 640, 1000);
  }
  void TearDown() override {
    // Dropped before the engine is torn down, so that this reference does not keep a panel alive
    // past it.
    panel_.reset();
    eng::EventDispatcher::get().reset();
    fs::remove_all(dataDir_);
    EngineTest::TearDown();
  }

  // The record takes a change, not a balance: with 700 held and 1000 wanted, 300 is passed on. A
  // lower target gives a negative change.
  void setCoins(int coins) { gd().setUserCoinDiff(coins - gd().getUserCoin()); }
  // A panel built and shown as a holder does it.
  SkillUpLayer* open() {
    // Replaces the reference to the previous panel but does not take that panel out of the scene;
    // a test that opens several and taps them must remove the old one itself.
    panel_ = SkillUpLayer::createLayer(gd());
    // One frame passes hidden and one shown, so every test starts from a panel that has really
    // gone from hidden to visible.
    panel_->setVisible(false);
    scene()->addChild(panel_.get(), 4, 0);
    frames(1);
    panel_->setVisible(true);
    frames(1);
    return panel_.get();
  }
  // Begins and ends one touch at the same point, then runs a frame so that whatever follows the
  // record frame by frame has caught up before the test looks.
  void tap(eng::Vec2 at) {
    eng::EventDispatcher::get().touchBegan(0, at);
    eng::EventDispatcher::get().touchEnded(0, at);
    frames(1);
  }
  // Scrolls card i into view and taps its button.
  void tapCard(eng::ScrollView* view, int i) {
    // Cards are 293 apart and i counts from 0, so character 5 is card 4. Its offset is -879 and
    // the tap falls at 155 + 1172 - 879 = 448, the second place on the screen. The offset is read
    // back from the view, so the tap still meets the card if the view settles on another one.
    view->setContentOffset({-293.0f * (i - 1), 0});
    tap({155 + 293.0f * i + view->getContentOffset().x, 351});
  }
  // Looks among the panel's direct children, not at its msgLayer field, so it tells what is really
  // in the tree. Null when no box is open.
  MsgLayer* box() const {
    for (eng::Node* c : panel_->getChildren())
      if (auto* m = dynamic_cast<MsgLayer*>(c)) return m;
    return nullptr;
  }
  // The picture shown at rest, which is what tells a lit tab from an unlit one.
  std::string image(eng::MenuItemImage* item) const { return item->getNormalImage()->getImageName(); }

  // Keeps the panel alive even after it is removed from the scene, until the next open() or the
  // teardown.
  eng::Ref<SkillUpLayer> panel_;
  std::string dataDir_;
};

TEST_F(SkillUpTest, OpensOnTheCurrentCharacterCard) {
  setCoins(4321);
  // Ownership and choice are set before open(), as the card is expected to be filled without any
  // tap.
  gd().setUserTeamer(6, 1);
  gd().setUserChar(6);
  SkillUpLayer* p = open();
  EXPECT_TRUE(p->charLayer->isVisible());
  EXPECT_FALSE(p->skillLayer->isVisible());
  EXPECT_FALSE(p->teamLayer->isVisible());
  EXPECT_EQ(image(p->charTab), "images/CharacterTagEN.png");
  EXPECT_EQ(image(p->skillTab), "images/SkillTagOffEN.png");
  EXPECT_EQ(image(p->teamTab), "images/CharSelectTagOffEN.png");
  EXPECT_EQ(p->headPic->getImageName(), "images/CharHeadPic6.png");
  EXPECT_EQ(p->nameLabel->getString(), "Alberto");
  EXPECT_EQ(p->collectLabel->getString(), "Collects: Choppers");
  EXPECT_EQ(p->sexLabel->getString(), "Male");
  EXPECT_EQ(p->jobLabel->getString(), "Pickpocket");
  EXPECT_EQ(p->charSkillLabel->getString(), "3 extra coins for each object found");
  EXPECT_EQ(p->charSkillLabel->getDimensions(), eng::Size(660, 200));
  EXPECT_EQ(p->nameLabel->getColor(), eng::Color3B(75, 49, 39));
  EXPECT_EQ(p->coinLabel->getString(), "4321");
  EXPECT_EQ(p->coinLabel->getPosition(), eng::Vec2(152, 189));
}

TEST_F(SkillUpTest, TabsShowOneLayerAndLightTheirButton) {
  SkillUpLayer* p = open();
  struct Case {
    eng::Vec2 at;
    eng::Layer* shown;
    const char* images[3];
  };
  // The panel opens on the characters tab, so that one comes last: each tap has to change the
  // layer, and the last one proves the way back.
  const Case cases[] = {
      {kSkillTab,
       p->skillLayer,
       {"images/CharacterTagOffEN.png", "images/SkillTagEN.png", "images/CharSelectTagOffEN.png"}},
      {kTeamTab,
       p->teamLayer,
       {"images/CharacterTagOffEN.png", "images/SkillTagOffEN.png", "images/CharSelectTagEN.png"}},
      {kCharTab,
       p->charLayer,
       {"images/CharacterTagEN.png", "images/SkillTagOffEN.png", "images/CharSelectTagOffEN.png"}},
  };
  for (const Case& c : cases) {
    tap(c.at);
    // Holds for exactly one of the three layers, so a layer left showing under another fails too.
    for (eng::Layer* l : {p->charLayer, p->skillLayer, p->teamLayer}) EXPECT_EQ(l->isVisible(), l == c.shown);
    EXPECT_EQ(image(p->charTab), c.images[0]);
    EXPECT_EQ(image(p->skillTab), c.images[1]);
    EXPECT_EQ(image(p->teamTab), c.images[2]);
    // The pressed pictures stay those the buttons were built with.
    EXPECT_EQ(p->skillTab->getSelectedImage()->getImageName(), "images/SkillTagEN.png");
  }
}

// The edge of what can be afforded: a balance equal to the price is enough, and 1200 - 1200 leaves
// 0.
TEST_F(SkillUpTest, UpgradeWithExactlyThePriceLeavesNothing) {
  gd().setLanguage("TW");
  setCoins(1200);
  SkillUpLayer* p = open();
  tap(kSkillTab);
  EXPECT_EQ(p->diffLabels[0]->getString(), "+0 → +5秒");
  EXPECT_EQ(p->skillPrizeLabels[0]->getString(), "1200");
  EXPECT_EQ(p->lvBars[0]->getImageName(), "images/SkillLvBar0.png");
  tap({155, 351});
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->textLabel->getString(), "花費1200金幣升級技能？");
  ASSERT_NE(box()->goButton, nullptr);
  // The box lies at 1 among the panel's children, below the shop, which opens at 2.
  EXPECT_EQ(box()->getLocalZOrder(), 1);
  tap(kGo);
  EXPECT_EQ(gd().getUserCoin(), 0);
  EXPECT_EQ(p->coinLabel->getString(), "0");
  EXPECT_EQ(gd().getUserSkillLv(1), 1);
  EXPECT_EQ(p->lvBars[0]->getImageName(), "images/SkillLvBar1.png");
  // One purchase moves the whole card on a level: the bar, the step (+0 → +5 becomes +5 → +10) and
  // the next price, 3000.
  EXPECT_EQ(p->diffLabels[0]->getString(), "+5 → +10秒");
  EXPECT_EQ(p->skillPrizeLabels[0]->getString(), "3000");
  EXPECT_EQ(p->coinLabel->getString(), "0");
  EXPECT_EQ(box(), nullptr);
  // The field has to be cleared along with the child, or the panel would hold on to a box that is
  // gone.
  EXPECT_EQ(p->msgLayer, nullptr);
}

// The other side of that edge: 1199 against 1200 and 21999 against 22000. All cases share one
// record, so each relies on the refusals before it having changed nothing.
TEST_F(SkillUpTest, OneCoinShortShowsTheMessageAndChangesNothing) {
  struct Case {
    const char* language;
    bool character;  // character 5 (22000) rather than skill A (1200)
    int coins;
    const char* text;
  };
  const Case cases[] = {
      {"EN", false, 1199, "Not enough coins"},
      {"DE", false, 0, "Nicht genug Münzen"},
      {"EN", true, 21999, "Not enough coins"},
      {"TW", true, 100, "金幣不足"},
  };
  for (const Case& c : cases) {
    gd().setLanguage(c.language);
    setCoins(c.coins);
    SkillUpLayer* p = open();
    if (c.character) {
      tap(kTeamTab);
      tapCard(p->teamScroll, 4);
    } else {
      tap(kSkillTab);
      tap({155, 351});
    }
    ASSERT_NE(box(), nullptr) << c.text;
    EXPECT_EQ(box()->textLabel->getString(), c.text);
    // A refusal has nothing to confirm, so it has no go button and its close button stands in the
    // middle.
    EXPECT_EQ(box()->goButton, nullptr);
    tap(kLoneClose);
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(gd().getUserCoin(), c.coins);
    EXPECT_EQ(gd().getUserSkillLv(1), 0);
    EXPECT_EQ(gd().getUserTeamer(5), 0);
    EXPECT_EQ(gd().getUserChar(), 1);
    // Without this the next case's taps could meet the old panel, which would still be in the
    // scene.
    panel_->removeFromParent();
  }
}

TEST_F(SkillUpTest, ClosingTheConfirmationChangesNothing) {
  // Enough for both purchases, so the boxes that open are confirmations and not refusals.
  setCoins(50000);
  SkillUpLayer* p = open();
  tap(kSkillTab);
  tap({448, 351});  // skill B
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->textLabel->getString(), "Spend 3500 coins to upgrade this skill?");
  tap(kBoxClose);
  tap(kTeamTab);
  tapCard(p->teamScroll, 1);  // character 2
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->textLabel->getString(), "Spend 6000 coins to buy this character?");
  tap(kBoxClose);
  EXPECT_EQ(gd().getUserCoin(), 50000);
  EXPECT_EQ(gd().getUserSkillLv(2), 0);
  EXPECT_EQ(gd().getUserTeamer(2), 0);
}

TEST_F(SkillUpTest, TopLevelSkillOffersNothingMore) {
  gd().setUserSkillLvDiff(3, 9);  // stops at 7
  SkillUpLayer* p = open();
  tap(kSkillTab);
  EXPECT_EQ(p->lvBars[2]->getImageName(), "images/SkillLvBar7.png");
  EXPECT_FALSE(p->diffLabels[2]->isVisible());
  EXPECT_FALSE(p->skillBuyButtons[2]->isVisible());
  EXPECT_FALSE(p->skillPrizeLabels[2]->isVisible());
  // Skill 2 is still below the top: the button is hidden skill by skill, not for the whole tab.
  EXPECT_TRUE(p->skillBuyButtons[1]->isVisible());
  EXPECT_EQ(p->desLabels[2]->getString(), "Less time lost for a wrong tap");
  // Not even a direct call buys past the top.
  setCoins(1000000);
  // Index 2 is skill 3. With a million coins neither a confirmation nor a refusal may appear, so
  // the level has to stop the call before the price matters.
  p->menuOnBtnBuySkill(2);
  EXPECT_EQ(box(), nullptr);
}

TEST_F(SkillUpTest, PickingAnOwnedCharacterCostsNothing) {
  // Far below the 6000 of character 2, so a pick that charged or checked a price would show.
  setCoins(700);
  gd().setUserTeamer(3, 1);
  SkillUpLayer* p = open();
  tap(kTeamTab);
  // Character 1 is current: pink, no button; character 3 is owned.
  EXPECT_EQ(p->charCards[0]->getImageName(), "images/CharPinkBg.png");
  EXPECT_FALSE(p->charBuyButtons[0]->isVisible());
  EXPECT_EQ(p->charPrizeLabels[2]->getString(), "Select");
  EXPECT_EQ(p->charPrizeLabels[1]->getString(), "6000");
  EXPECT_EQ(p->charNameLabels[2]->getString(), "Sinbad");
  tapCard(p->teamScroll, 2);
  EXPECT_EQ(gd().getUserChar(), 3);
  EXPECT_EQ(gd().getUserCoin(), 700);
  // Picking an owned character takes effect at once, with no confirmation.
  EXPECT_EQ(box(), nullptr);
  EXPECT_EQ(p->charCards[2]->getImageName(), "images/CharPinkBg.png");
  EXPECT_FALSE(p->charBuyButtons[2]->isVisible());
  EXPECT_FALSE(p->charPrizeLabels[2]->isVisible());
  // The former current character turns green with "Select".
  EXPECT_EQ(p->charCards[0]->getImageName(), "images/CharGreenBg.png");
  EXPECT_TRUE(p->charBuyButtons[0]->isVisible());
  EXPECT_EQ(p->charPrizeLabels[0]->getString(), "Select");
  // The characters tab shows the new one when it is opened again.
  tap(kCharTab);
  EXPECT_EQ(p->nameLabel->getString(), "Sinbad");
  EXPECT_EQ(p->headPic->getImageName(), "images/CharHeadPic3.png");
}

// Buying does three things in one confirmation: it takes the price, marks the character as owned
// and makes it current, so no second tap is needed to use it.
TEST_F(SkillUpTest, BuyingACharacterMakesItCurrent) {
  setCoins(6000);
  SkillUpLayer* p = open();
  tap(kTeamTab);
  tapCard(p->teamScroll, 1);
  tap(kGo);
  EXPECT_EQ(gd().getUserCoin(), 0);
  EXPECT_EQ(gd().getUserTeamer(2), 1);
  EXPECT_EQ(gd().getUserChar(), 2);
  EXPECT_EQ(p->coinLabel->getString(), "0");
  EXPECT_EQ(box(), nullptr);
  EXPECT_EQ(p->charCards[1]->getImageName(), "images/CharPinkBg.png");
  EXPECT_FALSE(p->charBuyButtons[1]->isVisible());
  // Character 1 stays owned when it is no longer current, so its button offers a pick and not a
  // price.
  EXPECT_EQ(p->charPrizeLabels[0]->getString(), "Select");
  frames(1);
  EXPECT_EQ(p->coinLabel->getString(), "0");
}

TEST_F(SkillUpTest, AnOwnedCharactersButtonSaysSelectInThePanelsLanguageWithoutACoin) {
  // Character 3 is owned from the build; character 1 turns green when 3 is picked.
  const struct {
    const char* code;
    const char* select;
  } cases[] = {{"TW", "選擇"}, {"CN", "选择"}, {"EN", "Select"}, {"JP", "選択"}, {"KO", "선택"}, {"DE", "Wählen"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // The pass before left character 3 current, and a current character has no button to read.
    gd().setUserChar(1);
    gd().setUserTeamer(3, 1);
    gd().setLanguage(c.code);
    SkillUpLayer* p = open();
    // Called directly, as earlier panels of this loop are still in the scene and CN, JP and KO
    // have no tab pictures.
    p->menuOnBtnTeam();
    EXPECT_EQ(p->charPrizeLabels[2]->getString(), c.select);
    EXPECT_EQ(image(p->charBuyButtons[2]), "images/CharSelectBtn.png");
    // Without a coin the text sits in the middle of the button; with one, the price is moved 20 to
    // the right to make room.
    EXPECT_EQ(p->charPrizeLabels[2]->getPositionX(), p->charBuyButtons[2]->getPositionX());
    // A character for sale keeps its price right of the coin.
    EXPECT_EQ(p->charPrizeLabels[1]->getString(), "6000");
    EXPECT_EQ(image(p->charBuyButtons[1]), "images/EmptyBtn.png");
    EXPECT_EQ(p->charPrizeLabels[1]->getPositionX(), p->charBuyButtons[1]->getPositionX() + 20);
    // Picked in another language, the panel keeps its own.
    gd().setLanguage(std::string(c.code) == "EN" ? "DE" : "EN");
    // Index 2 is character 3. The pick rewrites the card of character 1 after the language has
    // changed, so a text taken from the record at that moment would show here.
    p->menuOnBtnBuyChar(2);
    EXPECT_EQ(gd().getUserChar(), 3);
    EXPECT_EQ(p->charPrizeLabels[0]->getString(), c.select);
    EXPECT_EQ(image(p->charBuyButtons[0]), "images/CharSelectBtn.png");
    EXPECT_EQ(p->charPrizeLabels[0]->getPositionX(), p->charBuyButtons[0]->getPositionX());
    EXPECT_TRUE(p->charPrizeLabels[0]->fitsWhole());
  }
}

// The tabs differ in when they take the language. The owned characters tab keeps the English it
// was built with, while the characters and skills tabs are filled in German when they are opened
// after the change.
TEST_F(SkillUpTest, OwnedTabKeepsTheLanguageItWasBuiltIn) {
  SkillUpLayer* p = open();
  gd().setLanguage("DE");
  tap(kTeamTab);
  EXPECT_EQ(p->charNameLabels[0]->getString(), "Cloud");
  EXPECT_EQ(p->charDesLabels[1]->getString(), "10 more seconds at the start");
  tap(kCharTab);
  EXPECT_EQ(p->nameLabel->getString(), "Cloud");
  EXPECT_EQ(p->collectLabel->getString(), "Sammelt: Antiquitäten");
  tap(kSkillTab);
  EXPECT_EQ(p->diffLabels[3]->getString(), "+1 → +2 Münzen");
  EXPECT_EQ(p->desLabels[6]->getString(), "Weniger Lebenspunkte für Hindernisse");
}

// Closing only hides the panel, and its label goes on following the record: 100 + 2900 gives 3000
// without the panel being shown again.
TEST_F(SkillUpTest, CoinLabelFollowsTheBalanceEveryFrameEvenHidden) {
  setCoins(100);
  SkillUpLayer* p = open();
  tap(kClose);
  EXPECT_FALSE(p->isVisible());
  gd().setUserCoinDiff(2900);
  frames(1);
  EXPECT_EQ(p->coinLabel->getString(), "3000");
}

TEST_F(SkillUpTest, ClosedPanelComesBackOnItsTabAndLetsTapsThrough) {
  int below = 0;
  // A button in the scene right under the skills tab counts the taps that get through the panel.
  // The callback holds a reference to the local counter, so it must not run after the test body.
  auto under = eng::MenuItemImage::create("images/MoneyBG.png", "images/MoneyBG.png", [&] { ++below; });
  under->setPosition(kSkillTab);
  auto menu = eng::Menu::create();
  menu->addChild(under);
  scene()->addChild(menu, 0);
  SkillUpLayer* p = open();
  tap(kSkillTab);
  EXPECT_EQ(below, 0);  // the panel takes it
  tap({360, 700});      // the background takes taps between the buttons
  EXPECT_TRUE(p->isVisible());
  tap(kClose);
  EXPECT_FALSE(p->isVisible());
  // Closed means hidden, not removed: the holder shows the same panel again, with its tab as it
  // was left.
  EXPECT_EQ(p->getParent(), scene());
  tap(kSkillTab);
  EXPECT_EQ(below, 1);  // hidden, it takes nothing
  p->setVisible(true);
  frames(1);
  EXPECT_TRUE(p->skillLayer->isVisible());
  EXPECT_FALSE(p->charLayer->isVisible());
}

TEST_F(SkillUpTest, CoinButtonOpensAShopOnThePanel) {
  SkillUpLayer* p = open();
  tap(kCoinButton);
  auto* shop = dynamic_cast<ShopLayer*>(p->getChildByTag(0));
  // The cast gives null both for no child and for a child of another type, so this also proves
  // that it is a shop.
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->isVisible());
  EXPECT_EQ(shop->getLocalZOrder(), 2);
}

// A tap beside an open box does not reach the buttons below it; the panel keeps
// one box at a time, and confirming never sells on credit.
TEST_F(SkillUpTest, SecondBoxReplacesTheFirstAndConfirmingRechecksTheBalance) {
  // Exactly the sum of both skills, 1200 + 3500. After skill B there is 1200 left, just enough for
  // skill A, until the test takes 500 away and 700 is too little.
  setCoins(4700);
  SkillUpLayer* p = open();
  tap(kSkillTab);
  tap({155, 351});  // skill A, 1200
  MsgLayer* first = box();
  ASSERT_NE(first, nullptr);
  tap({448, 351});  // skill B, 3500, just below the box: the box takes the tap
  EXPECT_EQ(box(), first);
  EXPECT_EQ(first->textLabel->getString(), "Spend 1200 coins to upgrade this skill?");
  // The panel's own way to a second box while one is open.
  p->menuOnBtnBuySkill(1);
  ASSERT_NE(box(), nullptr);
  // The first box may be gone by now, so its pointer is only compared and no longer read.
  EXPECT_NE(box(), first);
  EXPECT_EQ(box()->textLabel->getString(), "Spend 3500 coins to upgrade this skill?");
  // Counted here because box() stops at the first one it finds and would not notice a second.
  int boxes = 0;
  for (eng::Node* c : p->getChildren()) boxes += dynamic_cast<MsgLayer*>(c) != nullptr;
  EXPECT_EQ(boxes, 1);
  tap(kGo);
  EXPECT_EQ(gd().getUserCoin(), 1200);
  // The replaced box took its purchase with it: confirming pays for skill B alone.
  EXPECT_EQ(gd().getUserSkillLv(1), 0);
  EXPECT_EQ(gd().getUserSkillLv(2), 1);

  // The balance drops while a confirmation is open: confirming refuses.
  tap({155, 351});
  ASSERT_NE(box(), nullptr);
  // The box was opened with enough coins, so only a check made at the moment of confirming can
  // refuse.
  gd().setUserCoinDiff(-500);
  tap(kGo);
  EXPECT_EQ(gd().getUserCoin(), 700);
  EXPECT_EQ(gd().getUserSkillLv(1), 0);
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->textLabel->getString(), "Not enough coins");
  EXPECT_EQ(box()->goButton, nullptr);
}

// The number stands at the front, in the middle or near the end depending on the language, so each
// text is compared whole: a stray or missing space at a join fails. A code without texts gives an
// empty string.
TEST_F(SkillUpTest, MessageTextsJoinTheirPiecesWithNothingBetween) {
  struct Case {
    const char* code;
    const char* skill;
    const char* character;
  };
  const Case cases[] = {
      {"TW", "花費1200金幣升級技能？", "花費1200金幣購買人物？"},
      {"CN", "花费1200金币升级技能？", "花费1200金币购买人物？"},
      {"EN", "Spend 1200 coins to upgrade this skill?", "Spend 1200 coins to buy this character?"},
      {"JP", "1200コインでスキルをレベルアップしますか？", "1200コインでキャラクターを購入しますか？"},
      {"KO", "1200코인으로 스킬을 레벨업할까요?", "1200코인으로 캐릭터를 구매할까요?"},
      {"DE", "Fähigkeit für 1200 Münzen verbessern?", "Figur für 1200 Münzen kaufen?"},
      {"NONE", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SkillUpLayer::confirmSkillText(1200, c.code), c.skill);
    EXPECT_EQ(SkillUpLayer::confirmCharText(1200, c.code), c.character);
  }
  EXPECT_EQ(SkillUpLayer::notEnoughCoinsText("JP"), "コインが足りません");
  EXPECT_EQ(SkillUpLayer::notEnoughCoinsText("KO"), "코인이 부족해요");
  // An unknown code gives an empty text and does not fall back to another language.
  EXPECT_EQ(SkillUpLayer::notEnoughCoinsText("HK"), "");
}

}  // namespace

namespace {

// No pictures at all and no language yet: the panel still builds, switches
// tabs and refuses a purchase it cannot afford, with empty texts.
TEST(SkillUpBareTest, EmptyPackAndNoLanguageNeverCrash) {
  // With no pictures to find, the log would otherwise fill the test's output. This test has no
  // fixture, so it sets up and clears the engine itself.
  eng::debuglog::setEcho(false);
  eng::Director::get().reset();
  testutil::freshContentRoot();
  const fs::path data = fs::path(SILKHAND_BINARY_DIR) / "test-tmp" / ("skillup-bare-" + std::to_string(::getpid()));
  fs::remove_all(data);
  eng::SettingsStore::open(data.string());
  GameData record;
  // A code that no table has a text for, which is why the labels below are expected to be empty.
  record.setLanguage("NONE");
  auto scene = eng::Scene::create();
  eng::Director::get().runWithScene(scene);
  auto panel = SkillUpLayer::createLayer(record);
  ASSERT_NE(panel, nullptr);
  scene->addChild(panel.get(), 4);
  panel->menuOnBtnSkill();
  panel->menuOnBtnTeam();
  EXPECT_TRUE(panel->teamLayer->isVisible());
  EXPECT_EQ(panel->charNameLabels[0]->getString(), "");
  EXPECT_EQ(panel->diffLabels[0]->getString(), "");
  panel->menuOnBtnBuyChar(7);  // 85000 coins: not enough
  // The box has to open even without a picture or a text.
  ASSERT_NE(panel->msgLayer, nullptr);
  EXPECT_EQ(panel->msgLayer->textLabel->getString(), "");
  // Runs one frame with the box open, so the per-frame work is covered as well as the building.
  eng::Director::get().tick(1.0 / 60.0);
  // The test's own references go before the director is reset, so they do not keep the nodes alive
  // past it.
  panel.reset();
  scene.reset();
  eng::Director::get().reset();
  fs::remove_all(data);
}

}  // namespace
