// A tool that uses the engine's SDL backend through its functions: the check lets it be.
#include "engine/window/sdl/icon.h"
int main() {
  return 0;
}
