// The coin shop: six coin packs for real money. The game only shows the packs
// and asks the host activity to sell one; the host runs the purchase and, when
// it succeeds, credits the coins through nativePaySuccess (host_natives.h).
// Any screen with a coin panel creates one, makes it visible and adds it on top
// of itself; the close button removes it. Coin labels follow the balance.
#pragma once
#include <string>
#include <vector>

#include "game/ui/Dialog.h"

class ShopLayer : public ui::Dialog {
 public:
  static eng::Ref<ShopLayer> createLayer(GameData& data);
  // The content parts its pictures come in, in the language of the code (the browser's; none elsewhere): a
  // button that opens the shop waits under a ring until they are in.
  static std::vector<std::string> parts(const std::string& code);

  // One pack each, from the top: asks the host to sell it ("buy300Coins" …)
  // where the host runs a store; elsewhere (the desktop) a message box says
  // what the pack does on a phone. The shop stays open. A pack shows its price
  // (label "price" + method) where the host gives one.
  void menuAdd300Coin();
  void menuAdd945Coin();
  void menuAdd1725Coin();
  void menuAdd3750Coin();
  void menuAdd12150Coin();
  void menuAdd40500Coin();
  // Removes the shop from its parent.
  void menuCloseCallback();
  // The background's action (menuOnBtnNull): the taps that land on the shop stop there.

 protected:
  explicit ShopLayer(GameData& data) : Dialog(data) {}
  bool initLayer();
};
