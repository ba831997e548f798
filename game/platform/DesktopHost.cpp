/*
 * Answers host calls on a desktop from two fixed tables, one of activity methods and their
 * signatures, one of coin packs. HostBridge::call first asks hasMethod, which relies on
 * signatureOf, and reaches invoke only for a match. There a coin pack goes on to completePurchase
 * and so to the purchase listener, before the call returns; other methods are just logged.
 */
#include "game/platform/DesktopHost.h"

#include <map>

#include "engine/log.h"

namespace {

// The host activity's methods, other than purchases.
const std::map<std::string, std::string>& activityMethods() {
  // Allocated once and never freed, so it stays usable while other statics are destroyed at exit.
  static const auto* m = new std::map<std::string, std::string>{
      {"showUnityAds", "()V"},
      {"displayInterstitial", "()V"},
      {"showAd", "()V"},
      {"hideAd", "()V"},
      {"DownloadProjectRowan", "()V"},
      {"DownloadProjectAlder", "()V"},
      {"DownloadProjectBirch", "()V"},
      {"DownloadProjectCedar", "()V"},
      {"DownloadProjectHazel", "()V"},
      {"DownloadProjectLarch", "()V"},
      {"OpenMoreGame", "()V"},
      {"OpenBaha", "()V"},
      {"LikeOnFB", "()V"},
      {"ShareOnAndroid", "()V"},
      {"IsNewVersionAvailable", "()I"},
      {"IsDownloadProjectMaple", "()I"},
      {"IsDownloadProjectHazel", "()I"},
      {"IsDownloadProjectAlder", "()I"},
      {"IsDownloadProjectBirch", "()I"},
      {"IsDownloadProjectLarch", "()I"},
      {"IsDownloadProjectCedar", "()I"},
  };
  return *m;
}

}  // namespace

int DesktopHost::sandboxCoins(const std::string& method) {
  // The method names carry a tenth of what the button pictures promise; the
  // player is credited what the picture shows.
  static const std::map<std::string, int> coins = {
      {"buy300Coins", 3000},   {"buy945Coins", 9450},     {"buy1725Coins", 17250},
      {"buy3750Coins", 37500}, {"buy12150Coins", 121500}, {"buy40500Coins", 405000},
  };
  auto it = coins.find(method);
  return it == coins.end() ? 0 : it->second;
}

std::string DesktopHost::signatureOf(const std::string& method) const {
  // Packs are not in the activity table, so without the sandbox store "buy300Coins" falls through
  // to "" and counts as missing.
  if (sandboxStore_ && sandboxCoins(method) > 0) return "()V";
  auto it = activityMethods().find(method);
  return it == activityMethods().end() ? "" : it->second;
}

bool DesktopHost::serves(const std::string& method) const {
  return sandboxStore_ && sandboxCoins(method) > 0;
}

bool DesktopHost::hasMethod(const std::string& className, const std::string& method,
                            const std::string& signature) const {
  // An unknown method has the signature "", so an empty request must be refused first or the two
  // would compare equal.
  return className == AppActivityClassName && !signature.empty() && signatureOf(method) == signature;
}

void DesktopHost::completePurchase(const std::string& method) {
  int coins = sandboxCoins(method);
  eng::log("sandbox store: %s completed, %d coins", method.c_str(), coins);
  reportPurchase(coins);
}

int DesktopHost::invoke(const std::string&, const std::string& method, const std::string& signature) {
  // The store flag is not tested here: hasMethod has already turned packs away when the sandbox is
  // off.
  if (sandboxCoins(method) > 0) {
    completePurchase(method);
    return 0;
  }
  if (signature == "()I") {
    eng::log("host: %s answers 0 on the desktop", method.c_str());
    return 0;
  }
  eng::log("host: %s (nothing to do on the desktop)", method.c_str());
  return 0;
}
