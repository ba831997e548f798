// A core file that includes SDL and calls it: the check must refuse both.
#include <SDL_image.h>
#include "engine/types.h"
inline void decode() {
  IMG_Load("x.png");
}
