/*
 * Answers a press on a button whose service needs a phone. callOrTell asks the host for the method
 * by name, and only when the host does not serve it is a text built and shown in a message box.
 * onPhoneText makes that text: the service's number picks a row of kOnPhone, lang::textFor picks
 * the language, and the gap is filled last. groupedNumber stands apart and turns a number into a
 * string that can serve as the coins of a pack.
 */
#include "game/ui/PhoneOnly.h"

#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/platform/HostBridge.h"
#include "game/ui/MsgLayer.h"

namespace ui {

namespace {

// In the order of the services; "%s" takes the title of the game or the coins.
const lang::Texts kOnPhone[] = {
    {"在手機上，這個按鈕會把遊戲分享給朋友，每天一次獲得200金幣。",
     "在手机上，这个按钮会把游戏分享给朋友，每天一次获得200金币。",
     "On a phone, this button shares the game with your friends, for 200 coins once a day.",
     "スマートフォンでは、このボタンでゲームを友だちにシェアできます。1日1回、200コインがもらえます。",
     "휴대폰에서는 이 버튼으로 친구에게 게임을 공유할 수 있어요. 하루에 한 번 200코인을 드려요.",
     "Auf dem Handy teilst du hier das Spiel mit Freunden, einmal am Tag für 200 Münzen."},
    {"在手機上，這個按鈕會開啟遊戲的粉絲專頁，按讚可獲得一次1000金幣。",
     "在手机上，这个按钮会打开游戏的主页，点赞可获得一次1000金币。",
     "On a phone, this button opens the game's fan page: a like earns 1,000 coins, once.",
     "スマートフォンでは、このボタンでゲームのファンページが開きます。「いいね！」すると一度だけ1,000コインがもらえます。",
     "휴대폰에서는 이 버튼으로 게임의 팬 페이지가 열려요. 좋아요를 누르면 한 번 1,000코인을 드려요.",
     "Auf dem Handy öffnet sich hier die Fanseite: Ein „Gefällt mir“ bringt einmal 1.000 Münzen."},
    {"在手機上，這個按鈕會開啟《%s》的商店頁面，讓你下載。", "在手机上，这个按钮会打开《%s》的商店页面，让你下载。",
     "On a phone, this button opens the store page of %s, where you can download it.",
     "スマートフォンでは、このボタンで「%s」のストアページが開き、ダウンロードできます。",
     "휴대폰에서는 이 버튼으로 《%s》 스토어 페이지가 열려 다운로드할 수 있어요.",
     "Auf dem Handy öffnet sich hier die Store-Seite von „%s“ zum Herunterladen."},
    {"在手機上，這個按鈕會開啟我們其他遊戲的清單。", "在手机上，这个按钮会打开我们其他游戏的列表。",
     "On a phone, this button opens a list of our other games.",
     "スマートフォンでは、このボタンでほかのゲームの一覧が開きます。",
     "휴대폰에서는 이 버튼으로 다른 게임 목록이 열려요.",
     "Auf dem Handy öffnet sich hier eine Liste unserer anderen Spiele."},
    {"在手機上，這個按鈕會開啟遊戲的社群頁面。", "在手机上，这个按钮会打开游戏的社区页面。",
     "On a phone, this button opens the game's community page.",
     "スマートフォンでは、このボタンでゲームのコミュニティページが開きます。",
     "휴대폰에서는 이 버튼으로 게임 커뮤니티 페이지가 열려요.",
     "Auf dem Handy öffnet sich hier die Community-Seite des Spiels."},
    {"在手機上，這個按鈕會開啟遊戲在應用程式商店的頁面。", "在手机上，这个按钮会打开游戏在应用商店的页面。",
     "On a phone, this button opens the game's page in the app store.",
     "スマートフォンでは、このボタンでアプリストアのゲームのページが開きます。",
     "휴대폰에서는 이 버튼으로 앱 스토어의 게임 페이지가 열려요.",
     "Auf dem Handy öffnet sich hier die Seite des Spiels im Store."},
    {"在手機上，這個按鈕會透過應用程式商店購買%s金幣。", "在手机上，这个按钮会通过应用商店购买%s金币。",
     "On a phone, this button buys %s coins in the app store.",
     "スマートフォンでは、このボタンでアプリストアから%sコインを購入できます。",
     "휴대폰에서는 이 버튼으로 앱 스토어에서 %s코인을 살 수 있어요.",
     "Auf dem Handy kaufst du hier %s Münzen im Store."},
};

}  // namespace

std::string groupedNumber(int n, const std::string& code) {
  // Widened before the sign is turned, because the lowest int has no positive counterpart in int.
  std::string digits = std::to_string(n < 0 ? -static_cast<long long>(n) : n);
  const lang::Language* language = lang::find(code);
  // An unknown language code gets the comma.
  const char* mark = language ? language->digitGroupMark : ",";
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A mark goes in where the digits still to come are a multiple of three: 405000 has three left
    // at i = 3, giving 405,000. The test on i keeps a mark off the front.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += mark;
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

std::string onPhoneText(PhoneService service, const std::string& code, const std::string& what) {
  // The enum value is the row number, so PhoneService and kOnPhone must keep the same order and
  // length.
  std::string text = lang::textFor(kOnPhone[static_cast<int>(service)], code);
  // Only the first gap is filled; a text without one ignores what.
  if (auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, what);
  return text;
}

bool callOrTell(GameData& data, const std::string& method, PhoneService service, eng::Node* parent, int z,
                const std::string& what) {
  if (host().serves(method)) {
    host().call(AppActivityClassName, method, "()V");
    return true;
  }
  if (!parent) return false;
  if (auto box = MsgLayer::createMsgLayer(data, onPhoneText(service, data.language(), what), {})) {
    box->setVisible(true);
    parent->addChild(box, z);
  }
  // False means only that the host was not called: it is also the answer when no box could be
  // made.
  return false;
}

}  // namespace ui
