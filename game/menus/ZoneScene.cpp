#include "game/menus/ZoneScene.h"

#include "engine/action.h"
#include "engine/audio/audio.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "game/platform/AdmobHelper.h"
#include "game/data/Convert.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/data/Tables.h"
#include "game/ui/Navigation.h"
#include "game/ui/PartsRing.h"
#include "game/ui/Screen.h"

using ui::kCx;
using ui::kCy;
using ui::kH;
using ui::kW;

namespace {
// The gold rim of a locked zone's picture, greyed.
constexpr eng::Color3B kLockedTint{150, 150, 165};
}  // namespace

eng::Ref<eng::Scene> ZoneScene::createScene(GameData& data) {
  return ui::sceneOf<ZoneScene>(data);
}

eng::Ref<ZoneScene> ZoneScene::create(GameData& data) {
  return ui::built(new ZoneScene(data), &ZoneScene::init);
}

std::string ZoneScene::progressText(int highestStage, int zoneIndex) {
  const int done = highestStage - 1, first = 100 * zoneIndex;
  int p = 0;
  if (done < first)
    p = 0;
  else if (done < first + 100)
    p = done % 100 + 1;
  else
    p = 100;
  std::string digits = convertToString(p);
  return std::string(3 - digits.size(), '0') + digits + "/100";
}

bool ZoneScene::isLocked(int highestStage, int zoneIndex) {
  return highestStage - 1 < 100 * zoneIndex;
}

std::vector<std::string> ZoneScene::partsOfZone(int zoneIndex) {
  // "play": the field's pictures every zone shares; zone 1's own are in it.
  if (zoneIndex <= 0) return {"play"};
  return {"play", "zone" + convertToString(zoneIndex + 1)};
}

double ZoneScene::zoneProgress(int zoneIndex) {
  return ui::PartsRing::progressOf(partsOfZone(zoneIndex));
}

bool ZoneScene::init() {
  // The track the title scene chose (and paused) starts here.
  eng::audio().resumeBackgroundMusic();

  buildBar({"images/ZoneLeftBtn.png",
            "images/ZoneLeftBtnPressed.png",
            {kCx - 289, kCy - 141},
            "images/ZoneRightBtn.png",
            "images/ZoneRightBtnPressed.png",
            {kCx + 305, kCy - 141}});
  auto spot = eng::Sprite::create("images/ZoneSpotlight.png");
  spot->setPosition(kCx, kCy + 345);
  spot->setName("spotlight");
  spot->runAction(
      eng::RepeatForever::create(eng::Sequence::create(eng::FadeIn::create(0.5f), eng::FadeOut::create(0.5f))));
  addChild(spot, 2);
  addSkillPanel(eng::kNoTag);

  eng::Node* content = buildPages();
  const int stage = data_.getUserStage();
  for (int i = 0; i < kZones; ++i) {
    const float x = kCx + 720 * static_cast<float>(i);
    const std::string n = convertToString(i + 1);
    auto button = eng::Sprite::create("images/ZoneBtn" + n + ".png");
    button->setPosition(x, kCy + 127);
    button->setName("zoneButton" + n);
    content->addChild(button, 1);
    zoneButtons[i] = button;
    // A zone not yet reached looks locked, and a tap on it only shakes it.
    if (isLocked(stage, i)) {
      button->setColor(kLockedTint);
      auto lock = eng::Sprite::create("images/ZoneLocked.png");
      const eng::Size size = button->getContentSize();
      lock->setPosition(size.width / 2, size.height / 2);
      lock->setName("zoneLock" + n);
      button->addChild(lock, 1);
    }
    setSpriteTouchListener(button, [this, i, button, home = button->getPosition()] {
      if (isLocked(data_.getUserStage(), i)) {
        refuse(button, home);
        return;
      }
      // A zone still coming in opens once its pictures are in; the scene changes
      // from an action, not inside the touch handler.
      ui::PartsRing::whenIn(button, partsOfZone(i),
                            [this, i] { runAction(eng::CallFunc::create([this, i] { menuZoneSelect(i); })); });
    });
    ui::PartsRing::ringOver(button, partsOfZone(i), "zoneRing" + n);
    auto name = eng::Sprite::create(lang::letteredPicture("images/ZoneName" + n, data_.language(), ".png"));
    name->setPosition(x, kCy + 388);
    name->setName("zoneName" + n);
    content->addChild(name, 1);
    auto frame = eng::Sprite::create("images/ZoneAmount.png");
    frame->setPosition(x, kCy - 128);
    content->addChild(frame, 1);
    auto progress = eng::Label::createWithTTF(progressText(stage, i), "fonts/MyriadPro-Bold.otf", 60);
    progress->setPosition(x, kCy - 118);
    progress->setTextColor({81, 47, 26, 255});
    // The number stays inside the rim of its plate.
    progress->setMaxWidth(frame->getContentSize().width * 0.8f);
    progress->setName("zoneProgress" + n);
    content->addChild(progress, 1);
  }

  // Open on the chosen zone, or on the zone of the highest unlocked stage.
  if (data_.curZone() == 0) data_.setCurZone(tables::zoneOfStage(stage));
  if (data_.curZone() >= 2 && data_.curZone() <= kZones) showFirstPage(data_.curZone() - 1);
  scheduleUpdate();
  AdmobHelper::showAd();
  return true;
}

void ZoneScene::menuZoneSelect(int zoneIndex) {
  data_.setCurZone(zoneIndex + 1);
  nav::go(nav::Screen::StageMap);
}

void ZoneScene::menuToStartScene() {
  nav::go(nav::Screen::Title);
}
