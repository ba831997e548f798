#include "game/store/FreeCoinLayer.h"

#include <climits>
#include <cstdint>

#include "engine/input/keys.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/platform.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "game/platform/SDKInterfaceJNI.h"
#include "game/data/GameData.h"
#include "game/data/Keys.h"
#include "game/data/Language.h"
#include "game/ui/PhoneOnly.h"

namespace {
// A button's message box, over the dialog's buttons and labels.
constexpr int kMessageZ = 5;
// The room for a button's word on the pill painted at its right end.
constexpr float kPillText = 180;

// The sibling games, in the order in which a close asks the host about them.
// The first has no button of its own; the others are download buttons 0 … 4.
struct Sibling {
  const char* project;  // "IsDownloadProject" + project is the reward key and the host query
  const char* title;    // shown in the reward alert
};
constexpr Sibling kSiblings[] = {
    {"Maple", "Maplewood"},  {"Hazel", "Hazelbrook"}, {"Alder", "Alderwood"},
    {"Birch", "Birchfield"}, {"Larch", "Larchmont"},  {"Cedar", "Cedarline"},
};
// Skips Maple, which has no button: button i stands for kSiblings[1 + i], so button 0 is Hazel and
// button 4 is Cedar, the last entry.
constexpr int kFirstButtonSibling = 1;

eng::SettingsStore& store() {
  return eng::SettingsStore::get();
}
void storeInt(const std::string& key, int value) {
  store().setIntegerForKey(key, value);
  store().flush();
}
int storedInt(const std::string& key) {
  return store().getIntegerForKey(key, 0);
}

const lang::Texts kLikeLabel = {"按讚", "点赞", "Like", "いいね！", "좋아요", "Gefällt mir"};
const lang::Texts kShareLabel = {"每日分享", "每日分享", "Share", "シェア", "공유", "Teilen"};
const lang::Texts kDownloadLabel = {"下載", "下载", "Download", "ダウンロード", "다운로드", "Herunterladen"};

const lang::Texts kAlertTitle = {"訊息", "消息", "Message", "お知らせ", "알림", "Nachricht"};
const lang::Texts kLikeAlert = {
    "感謝你為粉絲專頁按讚！獲得1000金幣。",
    "感谢你为主页点赞！获得1000金币。",
    "Thanks for liking our page! You receive 1,000 coins.",
    "「いいね！」ありがとう！1,000コインをゲット！",
    "좋아요를 눌러 주셔서 감사해요! 1,000코인을 드려요.",
    "Danke für dein „Gefällt mir“! Du bekommst 1.000 Münzen.",
};
const lang::Texts kShareAlert = {
    "感謝你分享給朋友！獲得200金幣。",
    "感谢你分享给朋友！获得200金币。",
    "Thanks for sharing! You receive 200 coins.",
    "シェアありがとう！200コインをゲット！",
    "공유해 주셔서 감사해요! 200코인을 드려요.",
    "Danke fürs Teilen! Du bekommst 200 Münzen.",
};
// The download alert: before + title + after, per language.
const lang::Texts kDownloadBefore = {"感謝下載《", "感谢下载《", "Thanks for downloading ",
                                     "「",         "《",         "Danke, dass du „"};
const lang::Texts kDownloadAfter = {"》！獲得1000金幣。",
                                    "》！获得1000金币。",
                                    "! You receive 1,000 coins.",
                                    "」のダウンロードありがとう！1,000コインをゲット！",
                                    "》 다운로드 감사해요! 1,000코인을 드려요.",
                                    "“ geladen hast! Du bekommst 1.000 Münzen."};

// Languages without an alert title show no alert; the reward is paid all the same.
void rewardAlert(const std::string& code, const std::string& message) {
  if (lang::codeIndex(code) < 0) return;
  eng::platform::messageBox(message, lang::textFor(kAlertTitle, code));
}

// The store keeps ints: a clock past 2038 is kept at the largest one instead of wrapping below earlier shares.
int storableSeconds(int64_t s) {
  if (s > INT_MAX) return INT_MAX;
  if (s < INT_MIN) return INT_MIN;
  return static_cast<int>(s);
}
}  // namespace

std::vector<std::string> FreeCoinLayer::parts(const std::string& code) {
  return {"menus", "lang-" + code};
}

eng::Ref<FreeCoinLayer> FreeCoinLayer::createLayer(GameData& data) {
  return ui::built(new FreeCoinLayer(data), &FreeCoinLayer::initLayer);
}

bool FreeCoinLayer::initLayer() {
  initDialog();
  auto background = backgroundItem("images/FreeCoinLayer/FreeCoinDlg.png");
  addPicture(lettered("images/FreeCoinLayer/Title"), 0, 481, "title", 2);
  auto closeItem =
      button("images/FreeCoinLayer/MsgCloceBtn.png", 267, 481, "closeButton", [this] { menuOnBtnClose(); });

  auto like =
      eng::MenuItemImage::create("images/FreeCoinLayer/Share/LikeBtn.png", "images/FreeCoinLayer/Share/LikeBtn.png",
                                 "images/FreeCoinLayer/Share/LikeBtn2.png", [this] { menuOnBtnLike(); });
  like->setPosition(ui::fromCentre(0, 369));
  like->setName("likeButton");
  likeButton = like;

  auto share =
      eng::MenuItemImage::create("images/FreeCoinLayer/Share/ShareBtn.png", "images/FreeCoinLayer/Share/ShareBtn.png",
                                 "images/FreeCoinLayer/Share/ShareBtn2.png", [this] { menuOnBtnShare(); });
  share->setPosition(ui::fromCentre(0, 255));
  share->setName("shareButton");
  shareButton = share;

  auto menu = eng::Menu::create();
  menu->addChild(background);
  menu->addChild(closeItem);
  eng::KeyDispatcher::get().bindButton(this, eng::Key::Back, closeItem);
  menu->addChild(like);
  menu->addChild(share);
  for (int i = 0; i < kDownloadButtons; ++i) {
    const std::string base =
        std::string("images/FreeCoinLayer/Share/Project") + kSiblings[kFirstButtonSibling + i].project + "Btn";
    auto item =
        eng::MenuItemImage::create(base + ".png", base + ".png", base + "2.png", [this, i] { menuOnBtnDownload(i); });
    item->setPosition(ui::fromCentre(0, 141 - 114 * i));
    item->setName("downloadButton" + std::to_string(i));
    menu->addChild(item, 0);
    downloadButtons[i] = item;
  }
  menu->setPosition(0, 0);
  menu->setName("menu");
  addChild(menu, 1);

  for (int k = 0; k < kDownloadButtons + 2; ++k) {
    auto label = eng::Label::createWithSystemFont("", "Arial", 30);
    label->setTextColor({0, 0, 0, 255});
    // Set smaller rather than fill the pill painted on the button from end to end.
    label->setMaxWidth(kPillText);
    label->setPosition(ui::fromCentre(165, 370 - 114 * k));
    label->setName("buttonLabel" + std::to_string(k));
    addChild(label, 2);
    buttonLabels[k] = label;
  }

  refreshBtnType();
  return true;
}

void FreeCoinLayer::refreshBtnType() {
  sharePressed = false;
  const int64_t now = eng::platform::wallClockSeconds();
  shareButton->setEnabled(storedInt(keys::kShareTime) < now && getTime("day") != storedInt(keys::kShareDay));
  likePressed = 0;
  likeButton->setEnabled(storedInt(keys::kLikeCoinPaid) == 0);
  for (int i = 0; i < kDownloadButtons; ++i)
    downloadButtons[i]->setEnabled(storedInt(keys::downloadProject(kSiblings[kFirstButtonSibling + i].project)) == 0);

  const std::string& code = data().language();
  auto show = [](eng::Label* label, bool over, const std::string& text) {
    label->setString(text);
    label->setVisible(over);
  };
  show(buttonLabels[0], likeButton->isEnabled(), lang::textFor(kLikeLabel, code));
  show(buttonLabels[1], shareButton->isEnabled(), lang::textFor(kShareLabel, code));
  for (int i = 0; i < kDownloadButtons; ++i)
    show(buttonLabels[2 + i], downloadButtons[i]->isEnabled(), lang::textFor(kDownloadLabel, code));
}

int FreeCoinLayer::getTime(const std::string& field) {
  const eng::platform::CalendarTime t = eng::platform::localTime();
  if (field == "year") return t.year;
  if (field == "mon") return t.month;
  if (field == "day") return t.day;
  if (field == "hour") return t.hour;
  if (field == "min") return t.minute;
  if (field == "sec") return t.second;
  return 0;
}

// A press earns only where the host has the service: elsewhere the button says what it does on a phone.
void FreeCoinLayer::menuOnBtnLike() {
  if (!ui::callOrTell(data(), "LikeOnFB", ui::PhoneService::Like, this, kMessageZ)) return;
  likePressed = 1;
}

void FreeCoinLayer::menuOnBtnShare() {
  if (!ui::callOrTell(data(), "ShareOnAndroid", ui::PhoneService::Share, this, kMessageZ)) return;
  sharePressed = true;
  store().setIntegerForKey(keys::kShareTime, storableSeconds(eng::platform::wallClockSeconds()));
  store().setIntegerForKey(keys::kShareDay, getTime("day"));
  store().flush();
}

void FreeCoinLayer::menuOnBtnDownload(int index) {
  if (index < 0 || index >= kDownloadButtons) return;
  const Sibling& s = kSiblings[kFirstButtonSibling + index];
  ui::callOrTell(data(), std::string("DownloadProject") + s.project, ui::PhoneService::Download, this, kMessageZ,
                 s.title);
}

void FreeCoinLayer::menuOnBtnClose() {
  const std::string& code = data().language();
  if (likePressed == 1) {
    likePressed = 0;
    storeInt(keys::kLikeCoinPaid, 1);
    data().setUserCoinDiff(kLikeCoins);
    rewardAlert(code, lang::textFor(kLikeAlert, code));
  }
  if (sharePressed) {
    sharePressed = false;
    data().setUserCoinDiff(kShareCoins);
    rewardAlert(code, lang::textFor(kShareAlert, code));
  }
  for (const Sibling& s : kSiblings) {
    const std::string key = keys::downloadProject(s.project);
    if (storedInt(key) != 0) continue;
    if (SDKInterfaceJNI::callJavaVoidInt(key) != 1) continue;
    // Marked paid before the coins go in, so that a process killed in between
    // cannot pay the same game twice.
    storeInt(key, 1);
    data().setUserCoinDiff(kDownloadCoins);
    rewardAlert(code, lang::textFor(kDownloadBefore, code) + s.title + lang::textFor(kDownloadAfter, code));
  }
  close();
}
