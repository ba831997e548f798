/*
 * Ties the title, zone map and stage map to navigation and to the runner's named start scenes. The
 * factories hold the GameData record by reference, so it has to outlive them. The start scenes
 * skip navigation and replace the director's scene themselves.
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

bool startStageMap(GameData& data, int zone, std::string& error) {
  if (zone < 1 || zone > ZoneScene::kZones) {
    error = "zone must be 1 … 9";
    return false;
  }
  // The title scene determines the language before any screen picks a picture.
  lang::determineLanguage(data);
  // The zone must be in the record before the scene is created, because StageScene::init reads it
  // to number its buttons.
  data.setCurZone(zone);
  data.setCurStage(0);
  eng::Director::get().replaceScene(StageScene::createScene(data));
  return true;
}

void registerMenus(GameData& data) {
  nav::install(nav::Screen::Title, [&data] { return StartScene::createScene(data); });
  nav::install(nav::Screen::ZoneMap, [&data] { return ZoneScene::createScene(data); });
  nav::install(nav::Screen::StageMap, [&data] { return StageScene::createScene(data); });
  auto& runner = eng::Runner::get();
  runner.addScene("title", [&data](const std::string&, std::string&) {
    eng::Director::get().replaceScene(StartScene::createScene(data));
    return true;
  });
  runner.addScene("zones", [&data](const std::string&, std::string&) {
    // As the title's start button leaves it: language known, no zone chosen yet.
    lang::determineLanguage(data);
    data.setCurZone(0);
    data.setCurStage(0);
    eng::Director::get().replaceScene(ZoneScene::createScene(data));
    return true;
  });
  runner.addScene("stages", [&data](const std::string& arg, std::string& error) {
    long z = 0;
    if (!eng::parseInt(arg, z)) {
      error = "stages:Z needs a zone number";
      return false;
    }
    // An out-of-range number becomes 0 before the narrowing to int, so a huge value cannot wrap
    // round into a valid zone; startStageMap then refuses the 0 and supplies the message.
    return startStageMap(data, z < 1 || z > ZoneScene::kZones ? 0 : int(z), error);
  });
}
