// The phone's entry point is handed SDL's main: the check lets it be.
#include <SDL_main.h>
int SDL_main(int, char**) {
  return SDL_Init(0);
}
