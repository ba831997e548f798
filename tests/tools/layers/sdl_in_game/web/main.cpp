// The page's entry making the window's events itself: the check must refuse
// the include and the call.
#include <SDL.h>
#include "game/app/startup.h"
unsigned windowId(SDL_Window* w) {
  return SDL_GetWindowID(w);
}
