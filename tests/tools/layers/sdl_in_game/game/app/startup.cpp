// The game's start-up resting between frames by itself: the check must refuse
// the include and the calls.
#include <SDL.h>
void rest(double idle) {
  if (idle > 0)
    SDL_Delay(Uint32(idle * 1000));
  else
    SDL_WaitEventTimeout(nullptr, 100);
}
