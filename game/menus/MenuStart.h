// The navigation screens' part in the build: the title, zone map and stage map
// installed for navigation, and the runner's start scenes "title", "zones" and
// "stages:Z".
#pragma once
#include <string>

class GameData;

// Registers both (called once from setupServices); the screens get the record.
void registerMenus(GameData& data);
// Opens the stage map of zone z (1 … 9) as the zone map does; false with a
// message for any other zone.
bool startStageMap(GameData& data, int zone, std::string& error);
