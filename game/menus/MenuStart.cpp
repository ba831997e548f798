/*
 * Registers the title, zone map and stage map twice over: as factories for navigation and as named
 * start scenes for the runner. The start scenes bypass the title's own flow, so those for the maps
 * first set the language and the chosen zone and stage that flow would have left in GameData.
 */
#include "game/menus/MenuStart.h"

#include "engine/director.h"
#include "engine/runner.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/menus/StageScene.h"
#include "game/menus/StartScene.h"
#include "game/menus/ZoneScene.h"
#include "game/ui/Navigation.h"

bool startStageMap(int zone, std::string& error) {
  // Tested before anything is written, so a refused zone leaves GameData and the running scene
  // alone.
  if (zone < 1 || zone > ZoneScene::kZones) {
    error = "zone must be 1 … 9";
    return false;
  }
  // The title scene determines the language before any screen picks a picture.
  lang::determineLanguage();
  GameData* data = GameData::getInstance();
  // Must be set before the scene is created, because StageScene::init reads curZone to number its
  // stages.
  data->curZone = zone;
  data->curStage = 0;
  eng::Director::get().replaceScene(StageScene::createScene());
  return true;
}

void registerMenus() {
  nav::install(nav::Screen::Title, [] { return StartScene::createScene(); });
  nav::install(nav::Screen::ZoneMap, [] { return ZoneScene::createScene(); });
  nav::install(nav::Screen::StageMap, [] { return StageScene::createScene(); });
  auto& runner = eng::Runner::get();
  runner.addScene("title", [](const std::string&, std::string&) {
    eng::Director::get().replaceScene(StartScene::createScene());
    return true;
  });
  runner.addScene("zones", [](const std::string&, std::string&) {
    // As the title's start button leaves it: language known, no zone chosen yet.
    lang::determineLanguage();
    GameData::getInstance()->curZone = 0;
    GameData::getInstance()->curStage = 0;
    eng::Director::get().replaceScene(ZoneScene::createScene());
    return true;
  });
  runner.addScene("stages", [](const std::string& arg, std::string& error) {
    long z = 0;
    if (!eng::parseInt(arg, z)) {
      error = "stages:Z needs a zone number";
      return false;
    }
    // The range is tested on the long, before narrowing: 4294967299 cut to 32 bits would pass as
    // zone 3. Any number out of range becomes 0, which startStageMap refuses with its message.
    return startStageMap(z < 1 || z > ZoneScene::kZones ? 0 : int(z), error);
  });
}
