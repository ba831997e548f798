// The quest board of a round: the stage and round ("12-1"), the up to three
// object kinds the round asks for and how many of each. At the start of a stage
// it covers the screen, swallows every tap and counts down 3, 2, 1 before it
// hides after 4 s; in later rounds it is a short notice over the running game
// that hides after 1.5 s. It never holds up the play scene or its clock.
#pragma once
#include <array>
#include <memory>

#include "game/ui/Dialog.h"
#include "game/data/HCSVFile.h"
#include "game/data/PlayRules.h"

namespace eng {
class Sprite;
class Label;
class MenuItem;
class MenuItemImage;
}  // namespace eng
namespace ui {
class NameLabel;
}

class QuestLayer : public ui::Dialog {
 public:
  static constexpr int kStageColumns = rules::kStageColumns;
  static constexpr float kFirstRoundShown = 4.0f;
  static constexpr float kLaterRoundShown = 1.5f;
  static constexpr float kCountdownDelay = 1.0f;
  static constexpr float kCountdownFrame = 1.0f;

  static eng::Ref<QuestLayer> createLayer(GameData& data);

  // Shows the board for GameData's current stage and round; the first round
  // of a stage also blocks taps and counts down.
  void setMyVisible(bool firstRound);

  // Only while it covers the screen at the start of a stage; a later round's
  // notice lets taps through to the game.
  bool holdsScreen() const override;
  // The board counts play in and never holds up the clock.
  bool holdsPlay() const override { return false; }

  // "12-3" for stage 112 in round 3; the hundredth stage of a zone is 100.
  static std::string titleText(int stage, int round);

  // Its nodes are named for the dump: "blocker", "titleImage", "titleLabel",
  // "row0" … 2 (the strip of a target row, shown only with its target),
  // "nameLabel0" … 2, "countLabel0" … 2, "countdown".

 protected:
  explicit QuestLayer(GameData& data) : Dialog(data) {}
  bool initLayer();

 private:
  void pop(eng::Node* node);

  // Opened when the board is built and kept for its life (shared, read-only copies).
  std::shared_ptr<const HCSVFile> stageTable, objectTable, objectTableEx;
  eng::MenuItemImage* blocker = nullptr;
  eng::Sprite* titleImage = nullptr;
  std::array<int, kStageColumns> stageRow{};
  eng::Label* titleLabel = nullptr;
  std::array<eng::Sprite*, 3> rows{};
  std::array<ui::NameLabel*, 3> nameLabels{};
  std::array<eng::Label*, 3> countLabels{};
  eng::Sprite* countdown = nullptr;
};
