// The play scene's part in the runner: the start scene "stage:N" and the
// dump's game.play member.
#pragma once
#include <nlohmann/json.hpp>

// Registers both with the runner (called once from setupServices).
void registerPlayScene();
// Opens the play scene for stage n as the stage map does; false with a message
// for a stage outside 1 … 900.
bool startPlayScene(int stage, std::string& error);
// The game.play member: null while no stage is played.
nlohmann::ordered_json dumpPlayScene();
