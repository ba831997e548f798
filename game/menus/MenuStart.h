// The navigation screens' part in the build: the title, zone map and stage map
// installed for navigation, and the runner's start scenes "title", "zones" and
// "stages:Z".
#pragma once
#include <string>

// Registers both (called once from setupServices).
void registerMenus();
// Opens the stage map of zone z (1 … 9) as the zone map does; false with a
// message for any other zone.
bool startStageMap(int zone, std::string& error);
