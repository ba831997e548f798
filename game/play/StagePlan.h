// What a stage's set-up decides from the five tables and the random source,
// as a plain function: the pages, the kind and picture of every slot, the
// rounds' targets, the obstacles laid out on the field and the roaming
// figure's kind and start. The play scene turns a plan into nodes; tests and
// the tables fuzzer call the function alone, without building a scene.
// Every number is read range-checked; a value the field cannot hold is
// replaced and reported with the table's file and line.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "game/data/HCSVFile.h"
#include "game/data/PlayRules.h"

namespace stageplan {

inline constexpr int kPages = rules::kMaxPages;
inline constexpr int kSlots = rules::kSlotsPerPage;

// The tables a stage is set up from, as the play scene holds them.
struct Tables {
  const HCSVFile& stages;
  const HCSVFile& objects;
  const HCSVFile& objectsEx;
  const HCSVFile& enemies;
  const HCSVFile& layouts;
};

struct Obstacle {
  int page = 0;
  int slot = 0;
  int kind = 0;  // any number but 0 from the layout; one the game does not know places nothing
};

struct Plan {
  int pages = 1;  // 1 … 7
  // The stage's row of StageData.csv (column 0 replaced by pages) and of EnemyData.csv.
  std::array<int, rules::kStageColumns> stageRow{};
  std::array<int, rules::kEnemyColumns> enemyRow{};
  // Slots of pages 0 … pages − 1; the pages after them are left 0.
  std::array<std::array<int, kSlots>, kPages> slotKind{};
  std::array<std::array<int, kSlots>, kPages> slotPicture{};
  // Required objects that did not fit on the pages (counted, at most the largest int).
  int leftOut = 0;
  // The done-of-total total: count columns above 0.
  int targetTotal = 0;
  // Laid out when the field is first shown, in this order; none without the stage's obstacle flag.
  std::vector<Obstacle> obstacles;
  // The figure that roams the field from roamingStart seconds after the field is shown; 0 for none.
  int roamingKind = 0;
  int64_t roamingStart = 0;
  // A stage with a roaming figure plays on the dark background.
  bool darkBackground = false;
};

// The set-up of stage n (1 …) with the chance in percent that a slot holds a
// prize. Draws from the random source as the play scene always has: the fill,
// the shuffle, then the pictures slot by slot.
Plan planStage(int stage, const Tables& tables, double prizeChance);

// The picture for a slot of kind k from the object table (set-up and refill
// have their own prize odds). Draws from the random source.
int choosePicture(const HCSVFile& objects, int kind, bool refill);

}  // namespace stageplan
