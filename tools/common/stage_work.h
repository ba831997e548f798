// What one stage row of the pack's tables asks of the model player: its used
// pages, the finds of each round, and the kinds of obstacle to clear (those laid
// out on the used pages and the stage's roaming figure).
#pragma once
#include <vector>

#include "tools/common/csv_table.h"
#include "tools/common/stage_rules.h"

namespace content {

struct StageWork {
  int pages = 0;
  std::vector<int> finds;
  std::vector<int> obstacleKinds;
};

// Row r (0-based) of StageData.csv and EnemyData.csv, with EnemyLocationData.csv for the layouts.
inline StageWork stageWork(const CsvTable& stage, const CsvTable& enemy, const CsvTable& layout, int r) {
  StageWork w;
  w.pages = toInt(stage.getData(r, 0));
  for (int round = 0; round < kMaxRounds && toInt(stage.getData(r, 6 * round + 1)) != 0; ++round) {
    int n = 0;
    for (int t = 0; t < 3; ++t) n += toInt(stage.getData(r, 6 * round + 2 * t + 2));
    w.finds.push_back(n);
  }
  if (toInt(enemy.getData(r, 0)) != 0) {
    const int l = toInt(enemy.getData(r, 2)), used = toInt(enemy.getData(r, 1));
    for (int g = 0; l > 0 && g < 7; ++g)
      for (int c = 0; c < 6 * used; ++c)
        if (int k = toInt(layout.getData(8 * l - 7 + g, c))) w.obstacleKinds.push_back(k);
    if (int k = toInt(enemy.getData(r, 3))) w.obstacleKinds.push_back(k);
  }
  return w;
}

}  // namespace content
