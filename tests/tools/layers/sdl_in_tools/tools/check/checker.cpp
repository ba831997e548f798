// A content checker that judges sounds with the mixer itself rather than with
// the game's decoder: the check must refuse the include and the call.
#include <SDL_mixer.h>
bool playable(SDL_RWops* rw) {
  return Mix_LoadWAV_RW(rw, 1) != nullptr;
}
