// SDL in an sdl/ folder is where it belongs: the check lets it be.
#include <SDL_image.h>
inline void decode() {
  IMG_Load("x.png");
}
