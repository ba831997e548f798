// The host of a desktop run. It has the host activity's methods, but there is
// nothing behind them: ads, store links, like and share are logged and do
// nothing, and every query answers 0; it serves none of them. The purchase
// methods exist only with the sandbox store (--sandbox-store), where each
// purchase completes at once and credits, through reportPurchase, the coins
// its shop button shows; they are the one service it has, and give no price.
#pragma once
#include <string>

#include "game/platform/HostBridge.h"

class DesktopHost : public HostBridge {
 public:
  explicit DesktopHost(bool sandboxStore) : sandboxStore_(sandboxStore) {}
  bool sandboxStore() const { return sandboxStore_; }

  // The coins a sandbox purchase credits: the number on the pack's button
  // picture ("buy300Coins" is the 3000-coin button); 0 for any other name.
  static int sandboxCoins(const std::string& method);
  // The signature of a method of the host activity, or "" when it has none.
  // Purchase methods are listed only with the sandbox store.
  std::string signatureOf(const std::string& method) const;
  bool serves(const std::string& method) const override;

 protected:
  bool hasMethod(const std::string& className, const std::string& method, const std::string& signature) const override;
  int invoke(const std::string& className, const std::string& method, const std::string& signature) override;
  // A purchase: logs it and credits the coins at once.
  void completePurchase(const std::string& method);

 private:
  bool sandboxStore_;
};
