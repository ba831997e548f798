// Wiring of the services, start scenes and dump sections for one run.
#pragma once
#include "engine/runner.h"

// Sets up the engine services and registers the game's start scenes, script
// commands and dump sections with the runner.
void setupServices(const eng::RunOptions& opts);
// Runs the game in a window until it is closed; returns the exit status.
int runWindowed(const eng::RunOptions& opts);
