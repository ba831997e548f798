// What a static creator gives when the pack has lost its files: every dialog is
// built all the same (each missing picture is an empty picture and a log line),
// and only a dialog that cannot work without its layout file's buttons (the
// update prompt) gives nothing, which its callers take as nothing to show.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "game/data/GameData.h"
#include "game/menus/SettingLayer.h"
#include "game/play/EnemyDesLayer.h"
#include "game/play/FailLayer.h"
#include "game/play/FinishLayer.h"
#include "game/play/GameScene.h"
#include "game/play/PauseLayer.h"
#include "game/play/PlayStart.h"
#include "game/play/QuestLayer.h"
#include "game/play/ResultLayer.h"
#include "game/play/TrainingLayer.h"
#include "game/store/FreeCoinLayer.h"
#include "game/store/MoreGameLayer.h"
#include "game/store/RateLayer.h"
#include "game/store/ShopLayer.h"
#include "game/store/SkillUpLayer.h"
#include "game/store/UpdateLayer.h"
#include "game/ui/MsgLayer.h"
#include "tests/game/menus/menu_fixture.h"

namespace fs = std::filesystem;

namespace {

using DialogCreatorsTest = menutest::MenuTest;

TEST_F(DialogCreatorsTest, EveryDialogIsBuiltWithItsPicturesMissing) {
  // A stage is on the screen first: the play dialogs are made while one is played.
  GameData::getInstance()->curZone = 1;
  std::string error;
  ASSERT_TRUE(startPlayScene(12, error)) << error;
  frames(10);
  ASSERT_NE(GameScene::getInstance(), nullptr);

  const fs::path empty = fs::path(dir) / "empty-pack";
  fs::create_directories(empty);
  eng::resources::setRoot(empty.string());
  eng::TextureCache::clear();

  struct Case {
    const char* what;
    std::function<bool()> built;
    bool expected = true;
  };
  const std::vector<Case> cases = {
      {"settings", [] { return SettingLayer::createLayer() != nullptr; }},
      {"quest board", [] { return QuestLayer::createLayer() != nullptr; }},
      {"briefing", [] { return EnemyDesLayer::createLayer(8) != nullptr; }},
      {"fail", [] { return FailLayer::createLayer() != nullptr; }},
      {"pause", [] { return PauseLayer::createLayer() != nullptr; }},
      {"finish", [] { return FinishLayer::createLayer() != nullptr; }},
      {"result", [] { return ResultLayer::createLayer() != nullptr; }},
      {"tutorial", [] { return TrainingLayer::createLayer(0) != nullptr; }},
      {"free coins", [] { return FreeCoinLayer::createLayer() != nullptr; }},
      {"more games", [] { return MoreGameLayer::createLayer() != nullptr; }},
      {"rate", [] { return RateLayer::createLayer() != nullptr; }},
      {"shop", [] { return ShopLayer::createLayer() != nullptr; }},
      {"skill panel", [] { return SkillUpLayer::createLayer() != nullptr; }},
      {"message box", [] { return MsgLayer::createMsgLayer("Message", nullptr) != nullptr; }},
      {"update prompt", [] { return UpdateLayer::createLayer() != nullptr; }, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built(), c.expected) << c.what;
  // What was missing was said, in the log.
  EXPECT_FALSE(eng::debuglog::peek().empty());
}

}  // namespace
