// ... whose folder draws with the renderer: a cycle of two folders.
#include "engine/render/sdl/sdl_renderer.h"
