// A play scene on a small content pack of its own: tables written by the test,
// plain square pictures for every object, a settings store in a fresh folder.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/types.h"
#include "game/data/NodeFind.h"
#include "game/data/GameData.h"
#include "game/play/GameScene.h"

namespace playtest {

// The node under root with the name, as a T: a child of root first, else the
// first found depth-first; null when there is none or it is no T.
template <class T>
T* named(eng::Node* root, const std::string& name) {
  eng::Node* n = root ? root->getChildByName(name) : nullptr;
  return dynamic_cast<T*>(n ? n : ::findNodeByName(root, name));
}

// One stage row: pages, then (id, count) for round 1 target 0, 1, 2, round 2 ...
struct StageDef {
  int pages = 1;
  std::vector<std::pair<int, int>> targets;
  // EnemyData: obstacles flag, layout pages, layout, roaming kind, delay.
  std::vector<int> enemy = {0, 0, 0, 0, 0};
};

class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // --- Content, before the scene is started.
  // Objects 1 … n with two pictures each (10000 + 100·id + 1 and + 2); object 6
  // also shows object 5's first picture, so they share one.
  void writeObjects(int n);
  void writeObjectRows(const std::vector<std::string>& rows, const std::vector<std::string>& exRows);
  // The stage table: stages 1 … max key; stages not given are 1 page with one target.
  void writeStages(const std::map<int, StageDef>& stages);
  void writeFile(const std::string& name, const std::string& text);
  std::string picture(const std::string& name, int w = 100, int h = 100);

  // --- The scene.
  // Opens stage n as the stage map does and runs frames until play (state 7).
  void startStage(int n, bool untilPlay = true);
  void frames(int n);
  // Runs frames until the round-1 quest board, which takes every tap for its 4 s, has gone.
  void untilBoardGone();
  // Runs frames until the state is reached; false after a bound.
  bool runUntilState(int state, int maxFrames = 600);
  GameScene* gs() const { return GameScene::onScreen(); }
  // The record of the run: the scenes the test opens get it.
  GameData& gd() const { return *record_; }
  // The first slot of the used pages with the kind, or (-1, -1).
  std::pair<int, int> findKind(int kind) const;
  // A slot of the used pages that matches no target of the round by kind or picture.
  std::pair<int, int> findWrongSlot() const;
  // Where the slot is on the screen now.
  eng::Vec2 screenPos(int page, int slot) const;
  // A runner script, run as the runner runs --script (tap, drag, wait …).
  void script(const std::string& text);
  int coins() const;
  std::vector<std::string> effects();

  std::string dir;
  std::unique_ptr<GameData> record_;
};

// Whether a log line holds the text.
inline bool logged(const std::vector<std::string>& lines, const std::string& part) {
  for (const auto& l : lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace playtest
