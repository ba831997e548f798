/*
 * Builds a message box around one fixed text: create runs init, which leaves the layout to
 * initMsgLayer and then names the box.
 */
#include "game/ui/NotKeptNotice.h"

#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/ui/Screen.h"

namespace ui {
namespace {
// Same language order as the coin text in MsgLayer.cpp.
const lang::Texts kNotKept = {"此瀏覽器不會保存遊戲進度",
                              "此浏览器不会保存游戏进度",
                              "Progress will not be kept in this browser",
                              "このブラウザでは進行状況が保存されません",
                              "이 브라우저에서는 진행 상황이 저장되지 않아요",
                              "In diesem Browser wird der Spielstand nicht gespeichert"};
}  // namespace

std::string NotKeptNotice::text(const std::string& code) {
  return lang::textFor(kNotKept, code);
}

eng::Ref<NotKeptNotice> NotKeptNotice::create(GameData& data) {
  return built(new NotKeptNotice(data), &NotKeptNotice::init);
}

bool NotKeptNotice::init() {
  // The null callback is what leaves out the go button and lets Confirm close the notice.
  if (!initMsgLayer(text(data().language()), nullptr)) return false;
  setName("notKeptNotice");
  return true;
}

}  // namespace ui
