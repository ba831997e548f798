#include "game/app/host_natives.h"

#include "engine/platform.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"

namespace {

struct PayAlert {
  const char* prefix;
  const char* suffix;
  const char* title;
};
// In the order of lang::kCodes.
constexpr PayAlert kPayAlerts[6] = {
    {"恭喜獲得", "金幣", "訊息"},                   // TW
    {"恭喜获得", "金币", "消息"},                   // CN
    {"Received ", " coins", "Message"},            // EN
    {"", "コインをゲット！", "お知らせ"},            // JP
    {"", "코인을 받았어요!", "알림"},                // KO
    {"Du bekommst ", " Münzen.", "Nachricht"},        // DE
};

}  // namespace

void nativePaySuccess(int coins) {
  GameData* gd = GameData::getInstance();
  gd->setUserCoinDiff(coins);  // raises coinChanged
  // Any other code shows nothing; the coins are credited all the same.
  int i = lang::codeIndex(gd->language);
  if (i < 0) return;
  const PayAlert& a = kPayAlerts[i];
  MessageBox(a.prefix + std::to_string(coins) + a.suffix, a.title);
}

void MessageBox(const std::string& message, const std::string& title) { eng::platform::messageBox(message, title); }
