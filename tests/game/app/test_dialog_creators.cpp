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
  gd().setCurZone(1);
  std::string error;
  ASSERT_TRUE(startPlayScene(gd(), 12, error)) << error;
  frames(10);
  ASSERT_NE(GameScene::onScreen(), nullptr);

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
      {"settings", [this] { return SettingLayer::createLayer(gd(), nullptr) != nullptr; }},
      {"quest board", [this] { return QuestLayer::createLayer(gd()) != nullptr; }},
      {"briefing", [this] { return EnemyDesLayer::createLayer(gd(), 8) != nullptr; }},
      {"fail", [this] { return FailLayer::createLayer(gd(), GameScene::onScreen()) != nullptr; }},
      {"pause", [this] { return PauseLayer::createLayer(gd(), GameScene::onScreen()) != nullptr; }},
      {"finish", [this] { return FinishLayer::createLayer(gd()) != nullptr; }},
      {"result", [this] { return ResultLayer::createLayer(gd(), GameScene::onScreen()) != nullptr; }},
      {"tutorial", [this] { return TrainingLayer::createLayer(gd(), 0, GameScene::onScreen()) != nullptr; }},
      {"free coins", [this] { return FreeCoinLayer::createLayer(gd()) != nullptr; }},
      {"more games", [this] { return MoreGameLayer::createLayer(gd()) != nullptr; }},
      {"rate", [this] { return RateLayer::createLayer(gd()) != nullptr; }},
      {"shop", [this] { return ShopLayer::createLayer(gd()) != nullptr; }},
      {"skill panel", [this] { return SkillUpLayer::createLayer(gd()) != nullptr; }},
      {"message box", [this] { return MsgLayer::createMsgLayer(gd(), "Message", nullptr) != nullptr; }},
      {"update prompt", [this] { return UpdateLayer::createLayer(gd()) != nullptr; }, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built(), c.expected) << c.what;
  // What was missing was said, in the log.
  EXPECT_FALSE(eng::debuglog::peek().empty());
}

}  // namespace
