// The stage map of the current zone: its 100 stages, 20 to a page on five
// pages. Stages up to the highest unlocked one start the play scene; the others
// show a lock and do nothing.
#pragma once
#include <array>

#include "game/menus/MapLayer.h"

class StageScene : public MapLayer {
 public:
  static constexpr int kPages = 5;
  static constexpr int kPerPage = 20;
  // Tags of the embedded character and skill screen and of a shop opened here.
  static constexpr int kSkillPanelTag = 0;
  static constexpr int kShopTag = 1;

  static eng::Ref<eng::Scene> createScene(GameData& data);
  static eng::Ref<StageScene> create(GameData& data);

  // The global stage number of the button at page p, place i, in zone z.
  static int stageNumber(int zone, int page, int place) { return 100 * (zone - 1) + kPerPage * page + place + 1; }
  // Unlocked: at most the highest unlocked stage, and a stage of the game at all
  // (a zone number outside 1 … 9 must not lead to stage 0 or 901).
  static bool isUnlocked(int stage, int highestStage) { return stage >= 1 && stage <= 900 && stage <= highestStage; }
  // The page the map opens on for zone z when stage s is the highest unlocked.
  static int firstPage(int zone, int highestStage);

  std::array<eng::Sprite*, kPages * kPerPage> stageButtons{};
  std::array<eng::Sprite*, kPages> pageOverlays{};

  void menuToZoneScene();
  // Starts the play scene on the stage of that button.
  void menuToGameScene(int page, int place);

 protected:
  explicit StageScene(GameData& data) : MapLayer(data, kPages, kShopTag) {}
  bool init();
  void menuOnBtnBack() override { menuToZoneScene(); }
};
