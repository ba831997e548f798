// Finding the content pack at start-up, and failing clearly without one.
#pragma once
#include <string>
#include <vector>

#include "engine/runner.h"

// The files without which the game cannot start: its five tables and the
// title's pictures in every language.
std::vector<std::string> requiredPackFiles();

// Looks for the pack (--content, $SILKHAND_CONTENT, beside the executable,
// ../share/silkhand/content) and makes it the content root. Without a usable
// pack (or with one that cannot be played) it says why once, on standard error and, in a window run, in a desktop
// message box, and returns false: the run must end with status 1.
bool locateContentPack(const eng::RunOptions& opts);

// What makes the pack in the content root unplayable although every file is
// there (no playable stage row, no object with a picture, a title picture that
// does not decode), or the empty text.
std::string unplayablePackFault();
