// The character and skill screen on the default content pack: every picture it
// names is there, in each language, on each tab. The pictures of the last run
// are left in the build folder (skillup-*.png) for a look.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scroll_view.h"
#include "engine/render/sdl/offscreen.h"
#include "engine/settings_store.h"
#include "engine/render/texture.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/store/SkillUpLayer.h"

namespace {

namespace fs = std::filesystem;

// Opens every tab in every language, draws it, and takes any line the engine logs meanwhile as a
// failure.
TEST(SkillUpPackTest, DefaultPackHasEveryPictureOfEveryTab) {
  const fs::path pack = fs::path(SILKHAND_BINARY_DIR) / "content";
  if (!fs::exists(pack / "images" / "CharAndSkillDlg.jpg")) GTEST_SKIP() << "no content pack";
  eng::debuglog::setEcho(false);
  eng::Director::get().reset();
  eng::resources::setRoot(pack.string());
  // A texture cached by an earlier test under the same name would hide a picture the pack lacks.
  eng::TextureCache::clear();
  const fs::path data = fs::path(SILKHAND_BINARY_DIR) / "test-tmp" / ("skillup-pack-" + std::to_string(::getpid()));
  fs::remove_all(data);
  eng::SettingsStore::open(data.string());
  GameData record;
  // Skill 1 is partway, skill 2 at the top level and character 4 in use, so the tabs show several
  // states of their cards.
  record.setUserSkillLvDiff(1, 3);
  record.setUserSkillLvDiff(2, 7);
  record.setUserTeamer(4, 1);
  record.setUserChar(4);

  for (const char* code : lang::codes()) {
    record.setLanguage(code);
    auto scene = eng::Scene::create();
    eng::Director::get().runWithScene(scene);
    auto panel = SkillUpLayer::createLayer(record);
    scene->addChild(panel.get(), 4);
    // Starts the log afresh for each language, after the panel is built: the check below sees what
    // opening and drawing the tabs logs.
    eng::debuglog::clear();
    struct Tab {
      void (SkillUpLayer::*open)();
      const char* name;
    };
    for (const Tab& t : {Tab{&SkillUpLayer::menuOnBtnChar, "char"}, Tab{&SkillUpLayer::menuOnBtnSkill, "skills"},
                         Tab{&SkillUpLayer::menuOnBtnTeam, "team"}}) {
      (panel.get()->*t.open)();
      // The tab needs a frame before its picture is taken.
      eng::Director::get().tick(1.0 / 60.0);
      std::string error;
      // Named by tab and language, so no picture overwrites another of the same run.
      const std::string file = std::string(SILKHAND_BINARY_DIR) + "/skillup-" + t.name + "-" + code + ".png";
      EXPECT_TRUE(eng::sdl::screenshot(file, error)) << error;
    }
    // Each line left in the log fails on its own, with its language in front.
    for (const std::string& line : eng::debuglog::peek()) ADD_FAILURE() << code << ": " << line;
  }
  eng::Director::get().reset();
  eng::TextureCache::clear();
  fs::remove_all(data);
}

}  // namespace
