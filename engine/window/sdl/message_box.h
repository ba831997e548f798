// The desktop's own message box, for what must be said before (or without) a
// window of the game: it blocks until the player closes it.
#pragma once
#include <string>

namespace eng::sdl {

// Shows an error box; false when there is no display to show it on.
bool showErrorBox(const std::string& title, const std::string& message);

}  // namespace eng::sdl
