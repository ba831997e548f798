/*
 * Runs the program through a shell pipe and returns its exit code, or -1 when popen fails or no
 * normal exit follows.
 */
#include "tests/support/cli.h"

#include <sys/wait.h>

#include <cstdio>

namespace testutil {

int runSilkhand(const std::string& args, std::string& out) {
  std::string cmd = std::string(SILKHAND_BINARY_DIR) + "/silkhand --headless " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  char buf[512];
  while (p && fgets(buf, sizeof buf, p)) out += buf;
  int rc = p ? pclose(p) : -1;
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

}  // namespace testutil
