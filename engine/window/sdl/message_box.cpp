/*
 * Shows SDL's simple error box without a parent window, turning its zero for success into true.
 */
#include "engine/window/sdl/message_box.h"

#include <SDL.h>

namespace eng::sdl {

bool showErrorBox(const std::string& title, const std::string& message) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0;
}

}  // namespace eng::sdl
