// Every fuzz target runs as the game does: the game's name, data folder and
// design size are registered before the first input.
#include "game/app/startup.h"

[[maybe_unused]] static const bool kProgramRegistered = (registerProgram(), true);
