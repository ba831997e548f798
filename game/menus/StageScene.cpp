/*
 * Builds the current zone's pages of stage buttons and carries a tap through to the play scene.
 * The zone has to be in the record before init runs, since it selects the name picture and the
 * stage numbers. A tap passes the lock check, then waits for the stage's pictures, and finally
 * menuToGameScene records the stage and navigates.
 */
#include "game/menus/StageScene.h"

#include "engine/action.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "game/data/Convert.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/data/Tables.h"
#include "game/play/PlayStart.h"
#include "game/ui/Navigation.h"
#include "game/ui/PartsRing.h"
#include "game/ui/Screen.h"

using ui::kCx;
using ui::kCy;
using ui::kH;
using ui::kW;

eng::Ref<eng::Scene> StageScene::createScene(GameData& data) {
  return ui::sceneOf<StageScene>(data);
}

eng::Ref<StageScene> StageScene::create(GameData& data) {
  return ui::built(new StageScene(data), &StageScene::init);
}

// Subtracting 1 keeps the last stage of a zone on its own page: for stage 300, 299 % 100 / 20
// gives page 4, where 300 % 100 would give page 0. A zone beyond the highest stage's zone opens on
// page 0.
int StageScene::firstPage(int zone, int highestStage) {
  const int zs = tables::zoneOfStage(highestStage);
  if (zone == zs) return ((highestStage - 1) % 100) / kPerPage;
  if (zone < zs) return kPages - 1;  // a zone already completed
  return 0;
}

bool StageScene::init() {
  const int zone = data_.curZone();
  buildBar({"images/PageLeftBtn.png",
            "images/PageLeftBtnPressed.png",
            {kCx - 240, kCy - 203},
            "images/PageRightBtn.png",
            "images/PageRightBtnPressed.png",
            {kCx + 215, kCy - 203}});
  addSkillPanel(kSkillPanelTag);

  auto zoneName =
      eng::Sprite::create(lang::letteredPicture("images/ZoneName" + convertToString(zone), data_.language(), ".png"));
  zoneName->setPosition(kCx + 2, kCy - 210);
  zoneName->setScale(0.8f);
  zoneName->setName("zoneName");
  addChild(zoneName, 0);

  // The lock is read once: a stage map built later shows any change.
  const int highest = data_.getUserStage();
  eng::Node* content = buildPages();
  for (int p = 0; p < kPages; ++p) {
    for (int i = 0; i < kPerPage; ++i) {
      const int stage = stageNumber(zone, p, i);
      auto button = eng::Sprite::create(isUnlocked(stage, highest) ? "images/YellowBtn.png" : "images/LockStage.png");
      // Five buttons to a row, four rows to a page, each page 720 further right. Place 7 on page 0
      // is column 2 of row 1, at kCx and kCy + 214.
      button->setPosition(kCx - 260 + 130 * static_cast<float>(i % 5) + 720 * static_cast<float>(p),
                          kCy + 350 - 136 * static_cast<float>(i / 5));
      button->setName("stageButton" + convertToString(stage));
      content->addChild(button, 1);
      stageButtons[kPerPage * p + i] = button;
      // The resting position is copied at build time, so a tap during a shake still hands refuse
      // the true home and not a displaced one.
      setSpriteTouchListener(button, [this, p, i, button, home = button->getPosition()] {
        // A locked stage shakes; the lock is read again at the tap.
        if (!isUnlocked(stageNumber(data_.curZone(), p, i), data_.getUserStage())) {
          refuse(button, home);
          return;
        }
        // A stage with obstacles still coming in starts once their pictures are in.
        ui::PartsRing::whenIn(button, partsOfStage(stageNumber(data_.curZone(), p, i)), [this, p, i] {
          runAction(eng::CallFunc::create([this, p, i] { menuToGameScene(p, i); }));
        });
      });
    }
    auto overlay = eng::Sprite::create("images/Point" + convertToString(p + 1) + ".png");
    overlay->setPosition(kCx - 5 + 720 * static_cast<float>(p), kCy + 150);
    overlay->setName("pageOverlay" + convertToString(p + 1));
    content->addChild(overlay, 1);
    pageOverlays[p] = overlay;
  }
  showFirstPage(firstPage(zone, highest));
  scheduleUpdate();
  return true;
}

void StageScene::menuToZoneScene() {
  nav::go(nav::Screen::ZoneMap);
}

void StageScene::menuToGameScene(int page, int place) {
  // Written before the check because both the check and the play scene take the stage from the
  // record; a refused stage therefore stays there as the current one.
  data_.setCurStage(stageNumber(data_.curZone(), page, place));
  // A stage without its table row is never started (it would be won at once): the map stays.
  if (!stageIsPlayable(data_.curStage())) {
    showStageUnavailable(data_, this);
    return;
  }
  nav::go(nav::Screen::Play);
}
