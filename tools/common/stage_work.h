// One stage row of the pack's tables as the player of game/data/ModelPlayer.h
// meets it: its used pages, the counts of each round's targets, the obstacles
// laid out on the used pages and its roaming figure.
#pragma once
#include <algorithm>
#include <vector>

#include "game/data/ModelPlayer.h"
#include "tools/common/csv_table.h"
#include "tools/common/stage_rules.h"

namespace content {

// Row r (0-based) of StageData.csv and EnemyData.csv, with EnemyLocationData.csv for the layouts.
inline modelplayer::StageShape stageShape(const CsvTable& stage, const CsvTable& enemy, const CsvTable& layout, int r) {
  modelplayer::StageShape w;
  w.stage = r + 1;
  w.pages = toInt(stage.getData(r, 0));
  for (int round = 0; round < kMaxRounds && toInt(stage.getData(r, 6 * round + 1)) != 0; ++round) {
    std::vector<int> counts;
    for (int t = 0; t < 3; ++t)
      if (toInt(stage.getData(r, 6 * round + 2 * t + 1)) != 0)
        counts.push_back(std::max(0, toInt(stage.getData(r, 6 * round + 2 * t + 2))));
    w.rounds.push_back(counts);
  }
  if (toInt(enemy.getData(r, 0)) != 0) {
    const int l = toInt(enemy.getData(r, 2)),
              used = std::clamp(toInt(enemy.getData(r, 1)), 0, std::clamp(w.pages, 0, kMaxPages));
    for (int g = 0; l > 0 && l <= layout.getRows() / 8 && g < 7; ++g)
      for (int c = 0; c < 6 * used; ++c)
        if (int k = toInt(layout.getData(8 * l - 7 + g, c))) w.field.push_back({c / 6, 6 * g + c % 6, k});
    if (int k = toInt(enemy.getData(r, 3)); isObstacleKind(k)) w.roamingKind = k;
    w.roamingDelay = std::max(0, toInt(enemy.getData(r, 4)));
  }
  return w;
}

// Every stage of the tables, in order.
inline std::vector<modelplayer::StageShape> stageShapes(const CsvTable& stage, const CsvTable& enemy,
                                                        const CsvTable& layout) {
  std::vector<modelplayer::StageShape> out;
  for (int r = 0; r < stage.getRows(); ++r) out.push_back(stageShape(stage, enemy, layout, r));
  return out;
}

}  // namespace content
