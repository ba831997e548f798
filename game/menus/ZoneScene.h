// The zone map: nine zones on nine pages side by side; a tap on a zone's
// picture opens the stage map of that zone. A zone whose first stage is not yet
// unlocked looks locked (greyed, with a padlock) and a tap on it only shakes it;
// which stages of an open zone can be played is for the stage map to say. Where
// the content comes in parts (the browser), a zone whose pictures are not all in
// shows a ring that fills as they come; a tap on it asks for them first and
// opens the zone once they are in.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/menus/MapLayer.h"

class ZoneScene : public MapLayer {
 public:
  static constexpr int kZones = 9;

  static eng::Ref<eng::Scene> createScene(GameData& data);
  static eng::Ref<ZoneScene> create(GameData& data);

  // The progress label of zone index k (0 … 8) for the highest unlocked stage:
  // "000/100" … "100/100".
  static std::string progressText(int highestStage, int zoneIndex);
  // Whether zone index k (0 … 8) is locked: none of its stages is unlocked yet.
  static bool isLocked(int highestStage, int zoneIndex);

  // The parts of the content zone index k's stages need.
  static std::vector<std::string> partsOfZone(int zoneIndex);
  // How much of them is in, 0 … 1.
  static double zoneProgress(int zoneIndex);

  std::array<eng::Sprite*, kZones> zoneButtons{};

  // Opens the stage map of zone index + 1.
  void menuZoneSelect(int zoneIndex);
  void menuToStartScene();

 protected:
  explicit ZoneScene(GameData& data) : MapLayer(data, kZones, eng::kNoTag) {}
  bool init();
  void menuOnBtnBack() override { menuToStartScene(); }
};
