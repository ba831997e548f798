// Rules of the stage tables that both the generator and the checker apply:
// obstacle kinds, the stages that brief an obstacle, and the margins the
// player of game/data/ModelPlayer.h must have left when it wins.
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/data/ModelPlayer.h"
#include "game/data/ObstacleKinds.h"
#include "game/data/PlayRules.h"

namespace content {

constexpr int kZones = rules::kZones;
constexpr int kStagesPerZone = rules::kStagesPerZone;
constexpr int kStages = rules::kStages;
constexpr int kSlotsPerPage = rules::kSlotsPerPage;
constexpr int kMaxPages = rules::kMaxPages;
constexpr int kMaxRounds = rules::kRounds;
constexpr int kStageColumns = rules::kStageColumns;
constexpr int kEnemyColumns = rules::kEnemyColumns;
constexpr int kCoinStackId = rules::kCoinStackId;
constexpr int kHourglassId = rules::kHourglassId;
constexpr int kObjectRows = 173;  // the ordinary kinds; the prizes have no rows

// Obstacle kinds and their hit points before any skill reduction (the game's own rules).
using rules::hitPoints;
using rules::isDoor;
using rules::isKing;
using rules::isLittle;
using rules::isObstacleKind;
using rules::isPlate;
using rules::isWalker;

// The kinds as a message names them: "1..21, 30..43".
inline std::string obstacleKindRanges() {
  std::vector<int> kinds;
  for (const auto& k : rules::obstacleKinds()) kinds.push_back(k.kind);
  std::sort(kinds.begin(), kinds.end());
  std::string out;
  for (size_t i = 0; i < kinds.size();) {
    size_t j = i;
    while (j + 1 < kinds.size() && kinds[j + 1] == kinds[j] + 1) ++j;
    if (!out.empty()) out += ", ";
    out += std::to_string(kinds[i]);
    if (j > i) out += ".." + std::to_string(kinds[j]);
    i = j + 1;
  }
  return out;
}

// The kinds in the order they first come, on the field or as the roaming
// figure: the generator draws from those that have come by a stage.
inline std::vector<int> debutOrder(bool roaming) {
  std::vector<const rules::ObstacleKind*> rows;
  for (const auto& k : rules::obstacleKinds())
    if (rules::isRoaming(k) == roaming && k.debut > 0) rows.push_back(&k);
  std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->debut < b->debut; });
  std::vector<int> out;
  for (auto* r : rows) out.push_back(r->kind);
  return out;
}

// The stages that open a briefing, and the kind each one introduces: the
// kind must first appear on that stage and not before.
struct Introduction {
  int stage;
  int kind;
  bool roaming;  // the kind comes as the stage's roaming figure
  const char* what;
};
inline std::vector<Introduction> introductions() {
  std::vector<Introduction> out;
  for (const auto& k : rules::obstacleKinds())
    if (k.briefed) out.push_back({k.debut, k.kind, rules::isRoaming(k), k.name});
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.stage < b.stage; });
  return out;
}
using rules::isBriefingStage;

// The player the stages are balanced for, its costs and its economy, is
// game/data/ModelPlayer.h. The goal of the balance: every stage won with at
// least kLeastMargin left (zones 1 to 3: kEarlyLeastMargin), and never more
// than kLongestCloseRun stages in a row under kCloseMargin.
constexpr double kLeastMargin = 5.0;
constexpr double kEarlyLeastMargin = 20.0;
constexpr int kEarlyZones = 3;
constexpr double kCloseMargin = 8.0;
constexpr int kLongestCloseRun = 5;
inline double leastMargin(int stage) {
  return stage <= kEarlyZones * kStagesPerZone ? kEarlyLeastMargin : kLeastMargin;
}

// The margin the generator aims for on the player's worst twentieth of
// fields: 26 s through zones 1 to 3, then falling from 22 s at stage 301 to
// 9 s at stage 900, slowly at first (22 - 13 g^1.5);
// every tenth stage from 110 on (the boss stages) a quarter less, never under
// 7 s, so that boss stages alone come under kCloseMargin.
inline double wantedMargin(int stage) {
  if (stage <= kEarlyZones * kStagesPerZone) return 26.0;
  const double g = (stage - 301) / 599.0;  // 0 at stage 301, 1 at stage 900
  const double m = 22.0 - 13.0 * std::pow(g, 1.5);
  if (stage % 10 == 0) return std::max(7.0, m * 0.75);
  return m;
}

// The generator plays each stage on this many fields; the worst of them must
// leave the least margin and this much more, so that the one field the bot
// plays is won in time too.
constexpr int kDesignFields = 256;
constexpr double kWorstFieldGuard = 3.0;

// The stage as the player meets it, with the briefing rule of the tables.
inline modelplayer::StageShape withBriefing(modelplayer::StageShape s) {
  s.briefing = isBriefingStage(s.stage);
  return s;
}

// The player's whole game: each stage played with the skills its coins have
// bought by then, from a fresh record.
struct StagePlay {
  modelplayer::Outcome outcome;
  modelplayer::Wallet before;  // coins and skills at the stage's start
  modelplayer::Wallet after;   // after its coins, and what they bought
};
inline StagePlay playNext(const modelplayer::StageShape& shape, const modelplayer::Wallet& wallet) {
  StagePlay p;
  p.before = wallet;
  p.outcome = modelplayer::play(withBriefing(shape), wallet.skills);
  p.after = wallet;
  p.after.earn(modelplayer::stageCoins(shape.stage, p.outcome.finds, int(std::floor(p.outcome.margin)), wallet.skills));
  return p;
}
inline std::vector<StagePlay> playAll(const std::vector<modelplayer::StageShape>& shapes) {
  std::vector<StagePlay> out;
  modelplayer::Wallet w;
  for (const auto& s : shapes) {
    out.push_back(playNext(s, w));
    w = out.back().after;
  }
  return out;
}

}  // namespace content
