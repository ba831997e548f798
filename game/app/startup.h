// Wiring of the services, start scenes and dump sections for one run.
#pragma once
#include <cstdint>
#include <string>

#include "engine/runner.h"

namespace eng {
class SessionRecorder;
}
class GameData;

// The pack's picture the window's icon and the desktop icons are made from.
inline constexpr const char* kIconPicture = "images/CharHeadPic1.png";

// Tells the engine what the program is: its name, window title, data folder,
// content variable, start scenes, design size and the options of its own. The
// first thing main() does, before the command line is read; once is enough.
void registerProgram();
// --sandbox-store: purchases complete at once (desktop and scripted hosts).
bool sandboxStore(const eng::RunOptions& opts);

// The seed a run starts its random source with. A run that must replay exactly
// keeps the one it is given: a headless run, a script (its "seed" line) and
// --seed. A window, a page or a phone otherwise takes one from the clock, so that
// each launch lays out new fields; a recording writes down the one it took.
uint64_t startSeed(const eng::RunOptions& opts, uint64_t clockNanoseconds);
// Nanoseconds of the system clock, for startSeed.
uint64_t clockNanoseconds();

// Sets up the engine services and registers the game's start scenes, script
// commands and dump sections with the runner, all of them on the run's record.
void setupServices(const eng::RunOptions& opts, GameData& data);
// The picture behind the bands beside the game when a screen has no backdrop of its own.
inline constexpr const char* kSurroundPicture = "images/BlueBg.jpg";
// The short note beside the game on a phone or tablet held sideways, in the language in use.
std::string turnPhoneNote(const GameData& data);

// Runs the game in a window until it is closed; returns the exit status. With a
// recorder, the session is written down as it is played.
int runWindowed(const eng::RunOptions& opts, const GameData& data, eng::SessionRecorder* recorder = nullptr);
