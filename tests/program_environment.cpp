// Every test runs as the game does: the program's name, data folder and design
// size are the game's, registered once before the first test.
#include <gtest/gtest.h>

#include "game/app/startup.h"

namespace {

class ProgramEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { registerProgram(); }
};

[[maybe_unused]] ::testing::Environment* const kProgram = ::testing::AddGlobalTestEnvironment(new ProgramEnvironment());

}  // namespace
