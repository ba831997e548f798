#include "game/app/startup.h"

#include <cstdio>

void setupServices(const eng::RunOptions& opts) { (void)opts; }

int runWindowed(const eng::RunOptions& opts) {
  (void)opts;
  std::fprintf(stderr, "silkhand: the window backend is not in this build yet; use --headless\n");
  return 1;
}
