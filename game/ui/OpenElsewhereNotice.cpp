#include "game/ui/OpenElsewhereNotice.h"

#include "engine/input/event_dispatcher.h"
#include "engine/input/keys.h"
#include "engine/menu.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/ui/Screen.h"

namespace ui {
namespace {
const lang::Texts kOpenElsewhere = {"遊戲已在另一個分頁開啟。\n要改在這裡玩嗎？",
                                    "游戏已在另一个标签页打开。\n要改在这里玩吗？",
                                    "The game is open in another tab.\nPlay here instead?",
                                    "ゲームは別のタブで開いています。\nここで遊びますか？",
                                    "게임이 다른 탭에서 열려 있어요.\n여기서 플레이할까요?",
                                    "Das Spiel ist in einem anderen Tab offen.\nHier weiterspielen?"};
}  // namespace

std::string OpenElsewhereNotice::text(const std::string& code) {
  return lang::textFor(kOpenElsewhere, code);
}

eng::Ref<OpenElsewhereNotice> OpenElsewhereNotice::create(GameData& data, Callback playHere) {
  if (!playHere) return nullptr;
  return built(new OpenElsewhereNotice(data), &OpenElsewhereNotice::init, std::move(playHere));
}

bool OpenElsewhereNotice::init(Callback playHere) {
  if (!initMsgLayer(text(data().language()), std::move(playHere))) return false;
  setName("openElsewhereNotice");
  // Playing on here unsaved is not offered: the one way out is to play here.
  eng::KeyDispatcher::get().unbind(closeButton);
  closeButton->setVisible(false);
  closeButton->setEnabled(false);
  goButton->setPosition(goButton->getPosition() + eng::Vec2{123, 0});
  eng::KeyDispatcher::get().block(this);
  // Nothing beneath takes a touch, not even the field's own drag listener,
  // which is asked before the screens' buttons: a wall bound to the box (gone
  // with it), asked first of all.
  auto wall = eng::TouchListener::create();
  wall->setSwallowTouches(true);
  eng::MenuItem* go = goButton;
  wall->onTouchBegan = [go](eng::Touch* t) { return !go->getWorldBoundingBox().containsPoint(t->getLocation()); };
  eng::EventDispatcher::get().addListenerWithSceneGraphPriority(wall, this);
  eng::EventDispatcher::get().addListenerWithFixedPriority(wall, -1000);
  return true;
}

}  // namespace ui
