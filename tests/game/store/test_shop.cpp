// The coin shop: its layout, what each pack asks of the host, a host without
// the method, closing, and the play scene's coin panel that opens it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/input/event_dispatcher.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/platform.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "game/app/host_natives.h"
#include "game/data/GameData.h"
#include "game/platform/ScriptedHost.h"
#include "game/store/ShopLayer.h"
#include "game/ui/MsgLayer.h"
#include "game/ui/CoinLabel.h"
#include "tests/engine/engine_fixture.h"
#include "tests/game/play/play_fixture.h"

namespace {

namespace fs = std::filesystem;

struct PackCase {
  // The number in the name is a tenth of the coins sold: buy300Coins belongs to the pack of 3000,
  // buy40500Coins to the one of 405000.
  const char* method;
  const char* picture;
  // Both the position the layout must give the pack and the point the tests tap.
  eng::Vec2 at;
};
// From the top of the screen down.
const PackCase kPacks[] = {
    {"buy300Coins", "images/ShopPage/Coin3000Btn.png", {362, 941}},
    {"buy945Coins", "images/ShopPage/Coin9450Btn.png", {362, 828}},
    {"buy1725Coins", "images/ShopPage/Coin17250Btn.png", {362, 715}},
    {"buy3750Coins", "images/ShopPage/Coin37500Btn.png", {362, 602}},
    {"buy12150Coins", "images/ShopPage/Coin121500Btn.png", {362, 489}},
    {"buy40500Coins", "images/ShopPage/Coin405000Btn.png", {362, 376}},
};
// Clear of the lowest pack: that one is 100 high around 376 and ends at 326, while the 80 high
// close picture reaches up to 303.
constexpr eng::Vec2 kClose{367, 263};

// Opens the shop on a bare scene with a scripted host. A tap can be followed in two places: the
// host's list of calls, and the coins and alerts that a completed purchase leaves behind.
class ShopTest : public testutil::EngineTest {
 protected:
  // The record of the run: whatever the test opens gets it.
  GameData& gd() { return record_; }
  GameData record_;

  void SetUp() override {
    EngineTest::SetUp();
    eng::EventDispatcher::get().reset();
    eng::platform::clearAlerts();
    // Test name and process id keep tests that run side by side out of each other's settings.
    dataDir_ = (fs::path(SILKHAND_BINARY_DIR) / "test-tmp" /
                ("shop-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(::getpid())))
                   .string();
    // An aborted run never reaches TearDown, and process ids come round again, so an old directory
    // could otherwise be opened as this test's settings.
    fs::remove_all(dataDir_);
    eng::SettingsStore::open(dataDir_);
    gd().setLanguage("EN");
    auto h = std::make_unique<ScriptedHost>(false);
    // Taken before the move, which leaves h empty. The host is owned elsewhere from then on, and
    // host_ is only good until the next setHost.
    host_ = h.get();
    setHost(std::move(h));
    setPurchaseListener(nativePaySuccess);
    // Purchases are credited to this fixture's own record, so TearDown has to take the pointer
    // back before the record is destroyed.
    creditPaymentsTo(&gd());
    testutil::writePicture("images/ShopPage/ShopPage.png", 640, 1000);
    testutil::writePicture("images/ShopPage/ShopPageTitle_EN.png", 400, 80);
    testutil::writePicture("images/ShopPage/CloseBtnEN.png", 200, 80);
    // The rows are 113 apart and the pictures 100 high, which leaves a gap of 13: a tap on one
    // pack's position cannot touch its neighbour.
    for (const PackCase& p : kPacks) testutil::writePicture(p.picture, 560, 100);
  }
  void TearDown() override {
    setHost(nullptr);
    creditPaymentsTo(nullptr);
    eng::platform::clearAlerts();
    eng::EventDispatcher::get().reset();
    fs::remove_all(dataDir_);
    EngineTest::TearDown();
  }
  // The scene keeps the shop alive after the local reference ends. The returned pointer is
  // therefore valid only while the shop is on the scene; a test that looks at it after closing
  // must hold its own reference.
  ShopLayer* open() {
    auto shop = ShopLayer::createLayer(gd());
    shop->setVisible(true);
    scene()->addChild(shop.get(), 4);
    frames(1);
    return shop.get();
  }
  void tap(eng::Vec2 at) {
    eng::EventDispatcher::get().touchBegan(0, at);
    eng::EventDispatcher::get().touchEnded(0, at);
    frames(1);
  }
  ScriptedHost* host_ = nullptr;
  std::string dataDir_;
};

TEST_F(ShopTest, LayoutHasTheBackgroundCloseAndSixPacksInOneMenu) {
  ShopLayer* shop = open();
  auto* menu = dynamic_cast<eng::Menu*>(shop->getChildByName("shopMenu"));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->getLocalZOrder(), 1);
  // The background, the close button and six packs. The order counts below: item 0 is the
  // background, 1 the close button, and 2 + i the pack kPacks[i].
  ASSERT_EQ(menu->getChildrenCount(), 8u);
  const auto& items = menu->getChildren();
  auto* bg = dynamic_cast<eng::MenuItemImage*>(items[0].get());
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->getNormalImage()->getImageName(), "images/ShopPage/ShopPage.png");
  EXPECT_EQ(bg->getPosition(), eng::Vec2(360, 568));
  auto* close = dynamic_cast<eng::MenuItemImage*>(items[1].get());
  EXPECT_EQ(close->getNormalImage()->getImageName(), "images/ShopPage/CloseBtnEN.png");
  EXPECT_EQ(close->getPosition(), kClose);
  for (size_t i = 0; i < 6; ++i) {
    auto* pack = dynamic_cast<eng::MenuItemImage*>(items[2 + i].get());
    EXPECT_EQ(pack->getNormalImage()->getImageName(), kPacks[i].picture);
    // A pressed pack keeps its normal picture.
    EXPECT_EQ(pack->getSelectedImage()->getImageName(), kPacks[i].picture);
    EXPECT_EQ(pack->getPosition(), kPacks[i].at);
  }
  auto* title = dynamic_cast<eng::Sprite*>(shop->getChildByName("title"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getImageName(), "images/ShopPage/ShopPageTitle_EN.png");
  EXPECT_EQ(title->getPosition(), eng::Vec2(360, 1041));
  EXPECT_EQ(title->getLocalZOrder(), 2);
}

TEST_F(ShopTest, EachPackAsksTheHostForItsPurchaseAndTheShopStaysOpen) {
  ShopLayer* shop = open();
  // The answer gives the host the method. Without one the pack would open a message box and call
  // nobody, as the next test shows.
  for (const PackCase& p : kPacks) host_->setAnswer(p.method, 0);
  // All six taps go to the same open shop, so six calls in this order also show that no tap closed
  // it or put something over the packs.
  for (const PackCase& p : kPacks) tap(p.at);
  ASSERT_EQ(host_->calls().size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(host_->calls()[i].className, AppActivityClassName);
    EXPECT_EQ(host_->calls()[i].method, kPacks[i].method);
    // The JNI signature for no arguments and no result: the method's name alone says which pack is
    // meant.
    EXPECT_EQ(host_->calls()[i].signature, "()V");
    EXPECT_TRUE(host_->calls()[i].found);
  }
  EXPECT_EQ(shop->getParent(), scene());
}

TEST_F(ShopTest, WithoutAStoreAPackSaysWhatItBuysOnAPhoneInTheLanguage) {
  // The desktop host sells nothing: a pack calls nobody and says what it buys on a phone.
  struct Case {
    const char* language;
    // Index into kPacks. The six rows use each pack once, so every amount is checked, along with
    // the way its language groups digits: 3,000 in English, 405.000 in German, 9450 in Chinese.
    int pack;
    const char* text;
  } cases[] = {
      {"EN", 0, "On a phone, this button buys 3,000 coins in the app store."},
      {"DE", 5, "Auf dem Handy kaufst du hier 405.000 Münzen im Store."},
      {"TW", 1, "在手機上，這個按鈕會透過應用程式商店購買9450金幣。"},
      {"CN", 2, "在手机上，这个按钮会通过应用商店购买17250金币。"},
      {"JP", 3, "スマートフォンでは、このボタンでアプリストアから37,500コインを購入できます。"},
      {"KO", 4, "휴대폰에서는 이 버튼으로 앱 스토어에서 121,500코인을 살 수 있어요."},
  };
  testutil::writePicture("images/MsgLayer/MsgLayer.png", 560, 420);
  const int before = gd().getUserCoin();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    gd().setLanguage(c.language);
    ShopLayer* shop = open();
    tap(kPacks[c.pack].at);
    EXPECT_TRUE(host_->calls().empty());
    MsgLayer* box = nullptr;
    // The box is a child of the shop, not of the scene, so it is looked for here.
    for (const auto& child : shop->getChildren())
      if (auto* m = dynamic_cast<MsgLayer*>(child.get())) box = m;
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isShown());
    EXPECT_EQ(box->textLabel->getString(), c.text);
    // Over every pack: the next tap on a pack reaches the box, not the pack.
    tap(kPacks[(c.pack + 1) % 6].at);
    // After the last pack the index wraps: (5 + 1) % 6 taps pack 0.
    EXPECT_TRUE(host_->calls().empty());
    box->menuOnBtnClose();
    frames(1);
    EXPECT_EQ(shop->getParent(), scene());
    // Leaves the scene without a shop, so the next language's taps meet only the one opened for
    // it.
    shop->close();
    frames(1);
  }
  EXPECT_EQ(gd().getUserCoin(), before);
  // The explanation comes in the game's own box, not as a platform alert.
  EXPECT_TRUE(eng::platform::pendingAlerts().empty());
}

TEST_F(ShopTest, APackShowsItsPriceWhereTheHostGivesOne) {
  host_->setPrice("buy300Coins", "0,99 €");
  host_->setPrice("buy40500Coins", "US$ 99.99");
  ShopLayer* shop = open();
  for (const PackCase& p : kPacks) {
    auto* price = dynamic_cast<eng::Label*>(shop->getChildByName(std::string("price") + p.method));
    // Empty for the four packs that were given no price.
    const std::string given = host_->packPrice(p.method);
    // Fails both ways: for a price without a label, and for a label without a price.
    ASSERT_EQ(price != nullptr, !given.empty()) << p.method;
    if (!price) continue;
    EXPECT_EQ(price->getString(), given);
    EXPECT_TRUE(price->isShown());
    // At the right end of its pack, on the pack's line.
    EXPECT_EQ(price->getPosition().y, p.at.y);
    // The pack is 560 wide around x 362, so its right edge is at 642; the price has to lie beyond
    // 512.
    EXPECT_GT(price->getPosition().x, p.at.x + 150);
  }
}

TEST_F(ShopTest, SandboxPurchaseCreditsAndTellsThePlayer) {
  // This host completes purchases by itself. It replaces the one host_ points to, so host_ is not
  // used in this test.
  setHost(std::make_unique<ScriptedHost>(true));
  open();
  const int before = gd().getUserCoin();
  tap(kPacks[0].at);
  EXPECT_EQ(gd().getUserCoin(), before + 3000);
  ASSERT_EQ(eng::platform::pendingAlerts().size(), 1u);
  EXPECT_EQ(eng::platform::pendingAlerts()[0].message, "Received 3000 coins");
}

TEST_F(ShopTest, BackgroundTakesTapsAndCloseRemovesTheShop) {
  int below = 0;
  auto under = eng::MenuItemImage::create(testutil::writePicture("images/under.png", 720, 1136), "images/under.png",
                                          [&] { ++below; });
  // Fills the 720 by 1136 screen beneath the shop, so a tap let through anywhere would be counted.
  under->setPosition(360, 568);
  auto menu = eng::Menu::create();
  menu->addChild(under);
  scene()->addChild(menu, 0);
  eng::Ref<ShopLayer> shop = open();  // kept to look at it after it has gone
  tap({360, 1000});                   // on the shop picture, on no button
  EXPECT_EQ(below, 0);
  EXPECT_EQ(shop->getParent(), scene());
  tap(kClose);
  EXPECT_EQ(shop->getParent(), nullptr);
  EXPECT_TRUE(host_->calls().empty());
  tap({360, 1000});
  // The same point now reaches the button, so the 0 above was the shop's doing and not a button
  // out of place.
  EXPECT_EQ(below, 1);
}

// The same shop inside a real play scene, opened, paid and closed through the runner's script
// commands.
class ShopOnPlayTest : public playtest::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    setHost(std::make_unique<ScriptedHost>(false));
    setPurchaseListener(nativePaySuccess);
    creditPaymentsTo(&gd());
    addHostScriptCommands();
    eng::platform::clearAlerts();
    picture("images/ShopPage/ShopPage.png", 640, 1000);
    picture("images/ShopPage/CloseBtnEN.png", 200, 80);
  }
  void TearDown() override {
    setHost(nullptr);
    // Before PlayTest::TearDown, so that payments no longer point at the record when the base
    // fixture cleans up.
    creditPaymentsTo(nullptr);
    eng::platform::clearAlerts();
    PlayTest::TearDown();
  }
  // Null when no shop is open. Asked anew for each check, since closing the shop makes an earlier
  // pointer stale.
  ShopLayer* shop() const {
    for (eng::Node* c : gs()->getChildren())
      if (auto* s = dynamic_cast<ShopLayer*>(c)) return s;
    return nullptr;
  }
};

TEST_F(ShopOnPlayTest, CoinPanelOpensAShopAndAPurchaseShowsWithinAFrame) {
  writeObjects(10);
  writeStages({{2, {1, {{1, 3}}}}});
  startStage(2);  // stage 1 opens the tutorial first
  untilBoardGone();
  script("tap 374 139\n");  // the coin panel
  ASSERT_NE(shop(), nullptr);
  EXPECT_EQ(shop()->getLocalZOrder(), 6);
  EXPECT_TRUE(shop()->isVisible());
  const int before = coins();
  script("pay 3000\nframes 1\n");
  EXPECT_EQ(coins(), before + 3000);
  auto* label = dynamic_cast<eng::Label*>(gs()->getChildByName("coinLabel"));
  ASSERT_NE(label, nullptr);
  // The label behind the open shop has to follow too, one frame after the payment.
  EXPECT_EQ(label->getString(), std::to_string(before + 3000));
  ASSERT_EQ(eng::platform::pendingAlerts().size(), 1u);
  EXPECT_EQ(eng::platform::pendingAlerts()[0].message, "Received 3000 coins");
  // The same point as kClose.
  script("tap 367 263\n");  // the shop's close button
  EXPECT_EQ(shop(), nullptr);
}

}  // namespace
