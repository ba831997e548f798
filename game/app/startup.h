// Wiring of the services, start scenes and dump sections for one run.
#pragma once
#include "engine/runner.h"

namespace eng {
class SessionRecorder;
}

// The pack's picture the window's icon and the desktop icons are made from.
inline constexpr const char* kIconPicture = "images/CharHeadPic1.png";

// Tells the engine what the program is: its name, window title, data folder,
// content variable, start scenes, design size and the options of its own. The
// first thing main() does, before the command line is read; once is enough.
void registerProgram();
// --sandbox-store: purchases complete at once (desktop and scripted hosts).
bool sandboxStore(const eng::RunOptions& opts);

// Sets up the engine services and registers the game's start scenes, script
// commands and dump sections with the runner.
void setupServices(const eng::RunOptions& opts);
// Runs the game in a window until it is closed; returns the exit status. With a
// recorder, the session is written down as it is played.
int runWindowed(const eng::RunOptions& opts, eng::SessionRecorder* recorder = nullptr);
