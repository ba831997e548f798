// The play scene's part in the runner: the start scene "stage:N" and the
// dump's game.play member.
#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "engine/node.h"

class GameData;

// Registers both with the runner (called once from setupServices); the play
// scenes get the record.
void registerPlayScene(GameData& data);
// Opens the play scene for stage n as the stage map does; false with a message
// for a stage outside 1 … 900. A stage that cannot be played opens its stage
// map with the message of showStageUnavailable instead.
bool startPlayScene(GameData& data, int stage, std::string& error);
// Whether the stage's row of StageData.csv is there. Without it the stage has
// nothing to find and would be won at once, so it is never started.
bool stageIsPlayable(int stage);
// The content parts (the browser's) the stage needs besides its zone's: the
// obstacles' pictures when its row of EnemyData.csv brings any in, else none.
std::vector<std::string> partsOfStage(int stage);
// The message box that tells the player the stage cannot be opened, on the node.
void showStageUnavailable(GameData& data, eng::Node* on);
// The stage map of the current zone with that message (a next stage without its row).
void showStageMapUnavailable(GameData& data);
// The game.play member: null while no stage is played.
nlohmann::ordered_json dumpPlayScene(const GameData& data);
