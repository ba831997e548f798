#include "game/store/UpdateLayer.h"

#include <cmath>
#include <string>

#include "engine/input/event_dispatcher.h"
#include "engine/input/keys.h"
#include "engine/input/touch.h"
#include "engine/label.h"
#include "engine/layout_file.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "game/ui/PhoneOnly.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/data/NodeFind.h"

namespace {

std::string promptText(const std::string& code) {
  return lang::textFor({{"TW", "有新版本囉！要現在更新嗎？"},
                        {"HK", "有新版本囉！要現在更新嗎？"},
                        {"CN", "有新版本了，要现在更新吗？"},
                        {"EN", "New version available. Update now?"},
                        {"JP", "新しいバージョンがあります。今すぐ更新しますか？"},
                        {"KO", "새 버전이 나왔어요. 지금 업데이트할까요?"},
                        {"DE", "Eine neue Version ist da. Jetzt aktualisieren?"}},
                       code);
}
}  // namespace

eng::Ref<UpdateLayer> UpdateLayer::createLayer(GameData& data) {
  return ui::built(new UpdateLayer(data), &UpdateLayer::initLayer);
}

bool UpdateLayer::initLayer() {
  const std::string file = lettered("images/animate/info_", ".csb");
  eng::Ref<eng::Node> root = eng::LayoutFile::load(file);
  eng::Node* yes = ::findNodeByName(root.get(), "YesBtn");
  eng::Node* no = ::findNodeByName(root.get(), "NoBtn");
  if (!yes || !no) {
    eng::log("update prompt: %s has no YesBtn and NoBtn; not shown", file.c_str());
    return false;
  }

  initDialog();
  addMenu({backgroundItem("images/BlackPage.png", "cover")}, "menu", 1);

  // The file places its tree itself: its root goes at the screen origin, not the centre.
  root->setPosition(0, 0);
  addChild(root, 2);
  layoutRoot = root.get();
  if (eng::Ref<eng::Timeline> t = eng::LayoutFile::loadTimeline(file)) {
    root->runAction(t);
    t->gotoFrameAndPlay(0, 60, false);
    timeline = t.get();
  }

  yesButton = yes;
  noButton = no;
  infoPanel = ::findNodeByName(root.get(), "info_panel");
  setSpriteTouchListener(yes, 0);
  setSpriteTouchListener(no, 1);
  // Esc is "no", while the button is there to be touched (see the listener).
  eng::KeyDispatcher::get().bind(this, eng::Key::Back, [this, no] {
    const eng::Affine w = no->getNodeToWorldTransform();
    if (no->isShown() && w.a * w.d - w.b * w.c != 0) menuOnBtnNo();
  });

  // The box is the panel's cream plate: a longer text is set smaller, never across its border.
  auto label = eng::Label::createWithSystemFont(promptText(data().language()), "Arial", 35, {480, 136},
                                                eng::HAlign::Center, eng::VAlign::Center);
  label->setTextColor({0, 0, 0, 255});
  label->setPosition(0, 35);
  label->setName("textLabel");
  textLabel = label;
  if (infoPanel) {
    infoPanel->addChild(label, 2);
  } else {
    // Without a panel the text sits where a centred panel would put it.
    label->setPosition(ui::fromCentre(0, 35));
    addChild(label, 3);
  }
  return true;
}

void UpdateLayer::setSpriteTouchListener(eng::Node* button, int index) {
  if (!button) return;
  auto listener = eng::TouchListener::create();
  listener->setSwallowTouches(false);
  listener->onTouchBegan = [this, button](eng::Touch* touch) {
    // A button the timeline holds at zero size is not there to be touched (and
    // the way back into its space would be the identity).
    const eng::Affine w = button->getNodeToWorldTransform();
    if (w.a * w.d - w.b * w.c == 0) return false;
    const eng::Vec2 p = touch->getLocationIn(button);
    const eng::Size size = button->getContentSize();
    if (!(p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height)) return false;
    touchStartX = static_cast<int>(button->getPositionX());
    touchStartY = static_cast<int>(button->getPositionY());
    return true;
  };
  listener->onTouchMoved = [](eng::Touch*) {};
  listener->onTouchEnded = [this, button, index](eng::Touch*) {
    if (std::fabs(button->getPositionX() - touchStartX) > kTapSlop ||
        std::fabs(button->getPositionY() - touchStartY) > kTapSlop)
      return;
    if (index == 0)
      menuOnBtnYes();
    else
      menuOnBtnNo();
  };
  eng::EventDispatcher::get().addListenerWithSceneGraphPriority(listener, button);
}

void UpdateLayer::menuOnBtnYes() {
  onUpdate();
  close();
}

void UpdateLayer::onUpdate() {
  // The prompt closes after this: a message goes beside it, not into it.
  ui::callOrTell(data(), "DownloadProjectRowan", ui::PhoneService::StorePage, getParent(), getLocalZOrder() + 1);
}

void UpdateLayer::menuOnBtnNo() {
  close();
}
