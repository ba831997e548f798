// Shared fixture for engine tests: a clean director, a running scene and a
// content root with a few generated pictures.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/director.h"
#include "engine/node.h"

namespace testutil {

// Writes a solid w x h PNG under the test content root and returns its name.
std::string writePicture(const std::string& name, int w, int h);
// A fresh folder for this test's content (also set as the resource root).
std::string freshContentRoot();

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs n frames of 1/60 s.
  void frames(int n);
  eng::Scene* scene() const { return scene_.get(); }
  eng::Ref<eng::Scene> scene_;
};

}  // namespace testutil
