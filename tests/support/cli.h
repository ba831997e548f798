// Runs the real program headless, as a user or a bug report would.
#pragma once
#include <string>

namespace testutil {

// Runs "silkhand --headless ARGS" from the build directory; returns its exit
// status and appends what it printed (standard output and error) to out.
int runSilkhand(const std::string& args, std::string& out);

}  // namespace testutil
