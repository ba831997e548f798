#include "game/play/FinishLayer.h"

#include "engine/input/keys.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "game/data/GameData.h"
#include "game/data/Keys.h"
#include "game/data/Language.h"
#include "game/ui/Navigation.h"

namespace {

const lang::Texts kMessage = {"此地區已完成！請選擇其他地區繼續挑戰。",
                              "此地区已完成！请选择其他地区继续挑战。",
                              "Zone complete! Pick another zone for a new challenge.",
                              "このエリアを制覇しました！別のエリアに挑戦しましょう。",
                              "이 지역을 모두 클리어했어요! 다른 지역에 도전해 보세요.",
                              "Wähle ein anderes Gebiet für die nächste Herausforderung."};
}  // namespace

eng::Ref<FinishLayer> FinishLayer::createLayer(GameData& data) {
  return ui::built(new FinishLayer(data), &FinishLayer::initLayer);
}

std::string FinishLayer::firstTimeKey(int stage) {
  if (stage < 101 || stage > 1001 || (stage - 1) % 100 != 0) return {};
  return keys::zoneFirst((stage - 1) / 100);
}

bool FinishLayer::initLayer() {
  initDialog();
  auto background = backgroundItem("images/FinishLayer/FinishLayer.png");

  const std::string& code = data().language();
  const std::string text = lang::textFor(kMessage, code);
  // The box keeps inside the paper, which keeps inside the notice's frame:
  // above the bonus picture, below the title ribbon (which a 680 x 200 box
  // would reach under) and a margin off the paper's rim; a long message is set
  // smaller to fit it.
  const eng::Size box(540, 140);
  const lang::Language* language = lang::find(code);
  auto label =
      language && language->messageFont
          ? eng::Label::createWithTTF(text, language->messageFont, 40, box, eng::HAlign::Center, eng::VAlign::Center)
          : eng::Label::createWithSystemFont(text, "Arial", 40, box, eng::HAlign::Center, eng::VAlign::Center);
  messageLabel = addLabel(label, {211, 0, 0, 255}, 0, 159, "messageLabel");
  addPicture(lettered("images/FinishLayer/Title"), 0, 302, "title", 2);

  const std::string backFile = lettered("images/FinishLayer/BackBtn");
  auto back = button(backFile, 0, -129, "backButton", [this] { menuOnBtnClose(); });
  eng::KeyDispatcher::get().bindButton(this, eng::Key::Back, back);
  addMenu({background, back}, "menu", 1);
  return true;
}

void FinishLayer::setMyVisible() {
  setVisible(true);
  const int s = data().curStage();
  const int top = data().getUserStage();
  const std::string key = firstTimeKey(s);
  auto& store = eng::SettingsStore::get();
  const int first = key.empty() ? 0 : store.getIntegerForKey(key, 1);
  eng::log("%d-%d", s, top);
  const bool pay = s == top && (s - 1) % 100 == 0 && first == 1;
  if (bonusPicture) bonusPicture->removeFromParentAndCleanup(true);
  bonusPicture =
      addPicture(pay ? "images/FinishLayer/gold500.png" : "images/FinishLayer/gold0.png", 13, 20, "bonusPicture", 2);
  if (pay) {
    data().setUserCoinDiff(kBonus);
    store.setIntegerForKey(key, 0);
    store.flush();
  }
}

void FinishLayer::menuOnBtnClose() {
  // The new zone map replaces the whole play scene; should it not come up, the
  // notice stays rather than leave a finished stage with nothing on it.
  if (nav::go(nav::Screen::ZoneMap)) close();
}
