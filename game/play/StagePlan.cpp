#include "game/play/StagePlan.h"

#include <algorithm>
#include <climits>

#include "engine/log.h"
#include "engine/random.h"
#include "game/data/Convert.h"
#include "game/data/Tables.h"

namespace stageplan {
namespace {
constexpr int kPlaceholderPicture = 10101;

int field(const HCSVFile& t, int row, int column) {
  return convertFromString<int>(t.getData(row, column));
}
}  // namespace

int choosePicture(const HCSVFile& objects, int kind, bool refill) {
  int picture = kPlaceholderPicture;
  const int row = kind >= 1 ? kind - 1 : -1;  // any id from the table, even the smallest int
  const int n = objects.getColsFromRow(row);
  if (n > 4) {
    picture = convertFromString<int>(objects.getData(row, 4 + int(eng::random::next() % uint32_t(n - 4))));
  } else if (!refill && kind != rules::kCoinStackId && kind != rules::kHourglassId) {
    // A row without picture columns: the slot keeps the placeholder (the content checker reports it).
    if (row >= 0 && row < objects.getRows())
      eng::log("%s:%d: object %d has no picture", tables::kObjectDataFile, objects.lineOf(row), kind);
    else
      eng::log("object %d has no picture: %s has no row for it", kind, tables::kObjectDataFile);
  }
  if (kind == rules::kCoinStackId) {
    picture = rules::coinStackPicture(eng::random::next() % 100, refill);
  } else if (kind == rules::kHourglassId) {
    picture = rules::hourglassPicture(eng::random::next() % 100);
  }
  return picture;
}

Plan planStage(int stage, const Tables& t, double prizeChance) {
  Plan plan;
  auto& stageRow = plan.stageRow;
  auto& enemyRow = plan.enemyRow;
  const int row = stage - 1;
  for (int c = 0; c < rules::kStageColumns; ++c) stageRow[c] = field(t.stages, row, c);
  for (int c = 0; c < rules::kEnemyColumns; ++c) enemyRow[c] = field(t.enemies, row, c);
  if (stageRow[0] < 1 || stageRow[0] > kPages) {
    // Anything else would leave the field without slots or run past the seventh page.
    const int pages = stageRow[0] < 1 ? 1 : kPages;
    eng::log("%s:%d: stage %d has %d pages; playing %d", tables::kStageDataFile, t.stages.lineOf(row), stage,
             stageRow[0], pages);
    stageRow[0] = pages;
  }
  const int n = plan.pages = stageRow[0];

  // Random fill, with the odds of a prize raised by skill H.
  auto& slotKind = plan.slotKind;
  const int objects = t.objects.getRows();
  if (objects == 0) eng::log("the object table is empty: only targets and prizes are placed");
  for (int p = 0; p < n; ++p) {
    for (int s = 0; s < kSlots; ++s) {
      const uint32_t q = eng::random::next() % 1000;
      if (double(q) < prizeChance * 10) {
        slotKind[p][s] = eng::random::next() % 100 % 2 == 0 ? rules::kCoinStackId : rules::kHourglassId;
      } else {
        slotKind[p][s] = objects > 0 ? int(eng::random::next() % uint32_t(objects)) + 1 : 0;
      }
    }
  }

  // The required objects of every round, from the start of the field.
  int cp = 0, cs = 0;
  bool full = false;
  int dropped = 0;
  for (int j = 1; j < rules::kStageColumns; j += 2) {
    if (stageRow[j] == 0 || stageRow[j + 1] <= 0) continue;
    for (int c = 0; c < stageRow[j + 1]; ++c) {
      if (full) {
        // Counted, not walked: a count as large as an int must not hold up the set-up.
        dropped = stageRow[j + 1] - c > INT_MAX - dropped ? INT_MAX : dropped + (stageRow[j + 1] - c);
        break;
      }
      slotKind[cp][cs] = stageRow[j];
      if (++cs == kSlots) {
        cs = 0;
        if (++cp == n) {
          // The cursor stays on the last slot of the last used page.
          full = true;
          cp = n - 1;
          cs = kSlots - 1;
        }
      }
    }
  }
  plan.leftOut = dropped;
  if (dropped > 0)
    eng::log("%s:%d: stage %d asks for more objects than its %d pages hold: %d left out", tables::kStageDataFile,
             t.stages.lineOf(row), stage, n, dropped);

  std::vector<int> kinds;
  kinds.reserve(size_t(n) * kSlots);
  for (int p = 0; p < n; ++p)
    for (int s = 0; s < kSlots; ++s) kinds.push_back(slotKind[p][s]);
  eng::random::shuffle(kinds);
  for (int p = 0; p < n; ++p)
    for (int s = 0; s < kSlots; ++s) slotKind[p][s] = kinds[size_t(p) * kSlots + s];
  for (int p = 0; p < n; ++p)
    for (int s = 0; s < kSlots; ++s) plan.slotPicture[p][s] = choosePicture(t.objects, slotKind[p][s], false);

  for (int j = 2; j < rules::kStageColumns; j += 2)
    if (stageRow[j] > 0) ++plan.targetTotal;

  // Obstacles, once per stage: laid out from the layout on its first pages, and the roaming figure.
  if (enemyRow[0] != 0) {
    const int layout = enemyRow[2];
    if (layout > 0) {
      const int layoutPages = enemyRow[1] > kPages ? kPages : enemyRow[1];
      // The table's reader guards against layout numbers whose line would overflow.
      const tables::EnemyLocationTable layouts(t.layouts);
      for (int j = 0; j < layoutPages; ++j) {
        for (int s = 0; s < kSlots; ++s) {
          const int v = layouts.obstacleAt(layout, j, s / 6, s % 6);
          if (v != 0) plan.obstacles.push_back({j, s, v});
        }
      }
    }
    if (enemyRow[3] > 0) {
      plan.roamingKind = enemyRow[3];
      plan.roamingStart = std::max<int64_t>(0, int64_t(enemyRow[4]) + 4);
    }
  }
  plan.darkBackground = enemyRow[3] >= 1;
  return plan;
}

}  // namespace stageplan
