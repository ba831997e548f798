/*
 * Lays out six purchase buttons from one table and forwards each tap to the host activity by
 * method name. initLayer walks kPacks and wraps each entry's member function in a tap handler. No
 * coins are counted and no result is awaited here, so a tap leaves the shop as it was.
 */
#include "game/store/ShopLayer.h"

#include "engine/input/keys.h"
#include "engine/menu.h"
#include "game/platform/HostBridge.h"

namespace {

struct Pack {
  const char* picture;
  // Serves only as the button's node name. The string sent to the host stands in the handler, so a
  // renamed method must be changed in both places.
  const char* hostMethod;
  float y;
  // The handlers must stay public for this table, which lies outside the class, to take their
  // addresses.
  void (ShopLayer::*handler)(eng::Node*);
};
// From the top of the screen down.
constexpr Pack kPacks[6] = {
    {"images/ShopPage/Coin3000Btn.png", "buy300Coins", 373, &ShopLayer::menuAdd300Coin},
    {"images/ShopPage/Coin9450Btn.png", "buy945Coins", 260, &ShopLayer::menuAdd945Coin},
    {"images/ShopPage/Coin17250Btn.png", "buy1725Coins", 147, &ShopLayer::menuAdd1725Coin},
    {"images/ShopPage/Coin37500Btn.png", "buy3750Coins", 34, &ShopLayer::menuAdd3750Coin},
    {"images/ShopPage/Coin121500Btn.png", "buy12150Coins", -79, &ShopLayer::menuAdd12150Coin},
    {"images/ShopPage/Coin405000Btn.png", "buy40500Coins", -192, &ShopLayer::menuAdd40500Coin},
};
}  // namespace

eng::Ref<ShopLayer> ShopLayer::createLayer() { return ui::built(new ShopLayer(), &ShopLayer::initLayer); }

bool ShopLayer::initLayer() {
  initDialog();
  auto menu = eng::Menu::create();
  menu->addChild(backgroundItem("images/ShopPage/ShopPage.png"));

  const std::string title = ui::letteredOrNothing("images/ShopPage/ShopPageTitle_");
  // The title is left out when the lookup gives nothing, but the close button is built either way;
  // the Back key is bound to it.
  if (!title.empty()) addPicture(title, 0, 473, "title", 2);

  const std::string closeFile = ui::letteredOrNothing("images/ShopPage/CloseBtn");
  auto closeItem = button(closeFile, 7, -305, "closeButton", [this](eng::Node* s) { menuCloseCallback(s); });
  menu->addChild(closeItem);
  eng::KeyDispatcher::get().bindButton(this, eng::Key::Back, closeItem);

  for (const Pack& p : kPacks) {
    // Copied out so that the tap handler keeps the member pointer itself, not a reference to the
    // loop's entry.
    auto handler = p.handler;
    menu->addChild(button(p.picture, 2, p.y, p.hostMethod, [this, handler](eng::Node* s) { (this->*handler)(s); }));
  }

  menu->setPosition(0, 0);
  menu->setName("shopMenu");
  addChild(menu, 1);
  return true;
}

// A pack the host does not sell is skipped by the bridge with a debug line.
void ShopLayer::menuAdd300Coin(eng::Node*) { callActivityMethod("buy300Coins"); }
void ShopLayer::menuAdd945Coin(eng::Node*) { callActivityMethod("buy945Coins"); }
void ShopLayer::menuAdd1725Coin(eng::Node*) { callActivityMethod("buy1725Coins"); }
void ShopLayer::menuAdd3750Coin(eng::Node*) { callActivityMethod("buy3750Coins"); }
void ShopLayer::menuAdd12150Coin(eng::Node*) { callActivityMethod("buy12150Coins"); }
void ShopLayer::menuAdd40500Coin(eng::Node*) { callActivityMethod("buy40500Coins"); }

void ShopLayer::menuCloseCallback(eng::Node*) { close(); }

