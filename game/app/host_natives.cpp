#include "game/app/host_natives.h"

#include <iterator>
#include <mutex>
#include <vector>

#include "engine/log.h"
#include "engine/main_queue.h"
#include "engine/platform.h"
#include "engine/settings_store.h"
#include "game/platform/HostBridge.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"

namespace {

struct PayAlert {
  const char* prefix;
  const char* suffix;
  const char* title;
};
// In the order of lang::kLanguages.
constexpr PayAlert kPayAlerts[] = {
    {"恭喜獲得", "金幣", "訊息"},               // TW
    {"恭喜获得", "金币", "消息"},               // CN
    {"Received ", " coins", "Message"},         // EN
    {"", "コインをゲット！", "お知らせ"},       // JP
    {"", "코인을 받았어요!", "알림"},           // KO
    {"Du bekommst ", " Münzen.", "Nachricht"},  // DE
};
static_assert(std::size(kPayAlerts) == lang::kCount, "one alert a language");

// Purchases credited since the start, and how many of them the host was told
// are on disk.
long g_credited = 0;
long g_told = 0;

// After every flush that lands: it holds every purchase credited so far,
// those whose own flush failed too.
void tellStored() {
  if (g_told >= g_credited) return;
  g_told = g_credited;
  host().paymentsStored(g_told);
}

// The host calls its natives as plain functions with no object to carry (the
// JVM's static natives, and the purchase listener of the other hosts): the
// record they credit is the one pointer kept for them, set at start-up.
GameData* g_record = nullptr;

}  // namespace

void creditPaymentsTo(GameData* data) {
  g_record = data;
}

void nativePaySuccess(int coins) {
  creditPayments(&coins, 1);
}

void creditPayments(const int* coins, size_t count) {
  if (count == 0) return;
  if (!g_record) {
    eng::log("host: %zu purchases with no record to credit them", count);
    return;
  }
  // From the first purchase on, every flush that lands tells the host what it
  // holds (tellStored), this purchase's own among them.
  eng::SettingsStore::setSavedListener(tellStored);
  GameData* gd = g_record;
  g_credited += long(count);
  gd->creditPurchases(coins, count);
  // Any other code shows nothing; the coins are credited all the same.
  const int i = lang::codeIndex(gd->language());
  if (i < 0 || size_t(i) >= std::size(kPayAlerts)) return;
  const PayAlert& a = kPayAlerts[i];
  for (size_t k = 0; k < count; ++k) MessageBox(a.prefix + std::to_string(coins[k]) + a.suffix, a.title);
}

namespace {
// Purchases from host threads that wait for the main thread. The game locks
// nothing; only this list and the main-thread queue do.
std::mutex g_arrivedMutex;
std::vector<int> g_arrived;

void creditArrived() {
  std::vector<int> batch;
  {
    std::lock_guard<std::mutex> lock(g_arrivedMutex);
    batch.swap(g_arrived);
  }
  creditPayments(batch.data(), batch.size());
}
}  // namespace

void paymentArrived(int coins) {
  bool first;
  {
    std::lock_guard<std::mutex> lock(g_arrivedMutex);
    first = g_arrived.empty();
    g_arrived.push_back(coins);
  }
  if (eng::mainqueue::onMainThread())
    creditArrived();
  else if (first)
    eng::mainqueue::post(creditArrived);  // one post for all that come before the frame
}

void MessageBox(const std::string& message, const std::string& title) {
  eng::platform::messageBox(message, title);
}
