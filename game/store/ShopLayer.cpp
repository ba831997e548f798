#include "game/store/ShopLayer.h"

#include <string>

#include "engine/input/keys.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "game/data/GameData.h"
#include "game/platform/HostBridge.h"
#include "game/ui/PhoneOnly.h"

namespace {

struct Pack {
  const char* picture;
  const char* hostMethod;
  int coins;  // what the picture shows
  float y;
  void (ShopLayer::*handler)();
};
// From the top of the screen down.
constexpr Pack kPacks[6] = {
    {"images/ShopPage/Coin3000Btn.png", "buy300Coins", 3000, 373, &ShopLayer::menuAdd300Coin},
    {"images/ShopPage/Coin9450Btn.png", "buy945Coins", 9450, 260, &ShopLayer::menuAdd945Coin},
    {"images/ShopPage/Coin17250Btn.png", "buy1725Coins", 17250, 147, &ShopLayer::menuAdd1725Coin},
    {"images/ShopPage/Coin37500Btn.png", "buy3750Coins", 37500, 34, &ShopLayer::menuAdd3750Coin},
    {"images/ShopPage/Coin121500Btn.png", "buy12150Coins", 121500, -79, &ShopLayer::menuAdd12150Coin},
    {"images/ShopPage/Coin405000Btn.png", "buy40500Coins", 405000, -192, &ShopLayer::menuAdd40500Coin},
};
// The price sits at the right end of its pack, over the sparkle, in white on a dark rim: from
// the end of the widest count lettered on a pack (405,000) to the pack's rounded end, room for
// a price as long as a store writes one (NT$3,290.00) at no less than 20.
constexpr float kPriceX = 212;
constexpr float kPriceWidth = 126;
// A message box of a pack, over the shop's buttons.
constexpr int kMessageZ = 5;

// Asks the host to sell the pack where it runs a store; elsewhere the pack says what it does on a phone.
void buy(ShopLayer* shop, const char* method) {
  for (const Pack& p : kPacks)
    if (std::string(p.hostMethod) == method)
      ui::callOrTell(shop->data(), method, ui::PhoneService::Pack, shop, kMessageZ,
                     ui::groupedNumber(p.coins, shop->data().language()));
}
}  // namespace

std::vector<std::string> ShopLayer::parts(const std::string& code) {
  return {"menus", "lang-" + code};
}

eng::Ref<ShopLayer> ShopLayer::createLayer(GameData& data) {
  return ui::built(new ShopLayer(data), &ShopLayer::initLayer);
}

bool ShopLayer::initLayer() {
  initDialog();
  auto menu = eng::Menu::create();
  menu->addChild(backgroundItem("images/ShopPage/ShopPage.png"));

  const std::string title = letteredOrNothing("images/ShopPage/ShopPageTitle_");
  if (!title.empty()) addPicture(title, 0, 473, "title", 2);

  const std::string closeFile = letteredOrNothing("images/ShopPage/CloseBtn");
  auto closeItem = button(closeFile, 7, -305, "closeButton", [this] { menuCloseCallback(); });
  menu->addChild(closeItem);
  eng::KeyDispatcher::get().bindButton(this, eng::Key::Back, closeItem);

  for (const Pack& p : kPacks) {
    auto handler = p.handler;
    menu->addChild(button(p.picture, 2, p.y, p.hostMethod, [this, handler] { (this->*handler)(); }));
    // The price where the host's store gives one.
    const std::string price = host().packPrice(p.hostMethod);
    if (price.empty()) continue;
    auto label = eng::Label::createWithSystemFont(price, "Arial", 28);
    label->setTextColor({255, 255, 255, 255});
    label->enableOutline({40, 20, 80, 255}, 2);
    label->setMaxWidth(kPriceWidth);
    label->setPosition(ui::fromCentre(kPriceX, p.y));
    label->setName(std::string("price") + p.hostMethod);
    addChild(label, 2);
  }

  menu->setPosition(0, 0);
  menu->setName("shopMenu");
  addChild(menu, 1);
  return true;
}

void ShopLayer::menuAdd300Coin() {
  buy(this, "buy300Coins");
}
void ShopLayer::menuAdd945Coin() {
  buy(this, "buy945Coins");
}
void ShopLayer::menuAdd1725Coin() {
  buy(this, "buy1725Coins");
}
void ShopLayer::menuAdd3750Coin() {
  buy(this, "buy3750Coins");
}
void ShopLayer::menuAdd12150Coin() {
  buy(this, "buy12150Coins");
}
void ShopLayer::menuAdd40500Coin() {
  buy(this, "buy40500Coins");
}

void ShopLayer::menuCloseCallback() {
  close();
}
