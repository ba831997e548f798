// What the tests of the quest board, the obstacle briefing and the tutorial
// share: the play scene's test pack plus the overlays' own pictures, and ways
// to find an overlay in the scene and to tap as a person does.
#pragma once
#include <string>

#include "engine/node.h"
#include "game/data/GameData.h"
#include "tests/game/play/play_fixture.h"

namespace playtest {

class OverlayTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    writeObjects(20);
    // Full-screen pictures take taps anywhere, as the real ones do.
    for (const char* full : {"images/BlueBg.jpg", "images/EnemyDes/mask_75.png", "images/TrainingLayer/TrainingBG.png"})
      picture(full, 720, 1136);
    for (const char* small : {"images/animation/startt.png", "images/animation/_3go.png", "images/animation/_2go.png",
                              "images/animation/_1go.png", "images/EnemyDes/8.png", "images/EnemyDes/38.png",
                              "images/TrainingLayer/ChatBig.png", "images/TrainingLayer/ChatSmall.png",
                              "images/TrainingLayer/ChatBoy.png", "images/TrainingLayer/Finger.png"})
      picture(small, 200, 120);
  }

  template <class T>
  static T* findChild(eng::Node* parent) {
    for (const auto& c : parent->getChildren())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  static int countChildren(eng::Node* parent) {
    int n = 0;
    for (const auto& c : parent->getChildren()) n += dynamic_cast<T*>(c.get()) != nullptr;
    return n;
  }

  void tapAt(eng::Vec2 at) { script("tap " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n"); }

  // A shown slot of the kind on page 0 (one is put there if need be), where it is on screen.
  eng::Vec2 slotOf(int kind) {
    for (int s = 0; s < GameScene::kSlots; ++s)
      if (gs()->getSlotKind(0, s) == kind && gs()->objectButton(0, s)->isShown()) return screenPos(0, s);
    auto [p, s] = findKind(kind);
    gs()->setSlot(0, 10, kind, gs()->getSlotPicture(p, s));
    return screenPos(0, 10);
  }
  // Remaining count of a target of the round, as the scene keeps it.
  int remaining(int round, int target) const { return gs()->getStageRow()[6 * (round - 1) + 2 * target + 2]; }
};

}  // namespace playtest
