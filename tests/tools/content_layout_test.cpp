// The pack's layout files load with the engine's layout reader without a
// single complaint, and hold what the new-version prompt looks for.
#if __has_include("engine/layout_file.h")
#include <gtest/gtest.h>

#include "engine/director.h"
#include "engine/layout_file.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "game/data/Language.h"

TEST(ContentPack, LayoutFilesLoadWithTheEngine) {
  eng::Director::get().reset();
  eng::debuglog::setEcho(false);
  eng::debuglog::clear();
  const std::string oldRoot = eng::resources::root();
  eng::resources::setRoot(SILKHAND_BINARY_DIR "/content");
  for (const char* code : lang::codes()) {
    const std::string name = std::string("images/animate/info_") + code + ".csb";
    auto root = eng::LayoutFile::load(name);
    auto timeline = eng::LayoutFile::loadTimeline(name);
    ASSERT_TRUE(root) << name;
    ASSERT_TRUE(timeline) << name;
    EXPECT_GE(timeline->getDuration(), 60) << name;
    for (const char* node : {"YesBtn", "NoBtn", "info_panel"})
      EXPECT_NE(root->findNodeByName(node), nullptr) << name << " " << node;
  }
  for (const auto& line : eng::debuglog::take()) ADD_FAILURE() << line;
  eng::resources::setRoot(oldRoot);
  eng::Director::get().reset();
}
#endif
