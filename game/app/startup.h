// Wiring of the services, start scenes and dump sections for one run.
#pragma once
#include "engine/runner.h"

namespace eng {
class SessionRecorder;
}

// The pack's picture the window's icon and the desktop icons are made from.
inline constexpr const char* kIconPicture = "images/CharHeadPic1.png";

// Sets up the engine services and registers the game's start scenes, script
// commands and dump sections with the runner.
void setupServices(const eng::RunOptions& opts);
// Runs the game in a window until it is closed; returns the exit status. With a
// recorder, the session is written down as it is played.
int runWindowed(const eng::RunOptions& opts, eng::SessionRecorder* recorder = nullptr);
