// Rules of the stage tables that both the generator and the checker apply:
// obstacle kinds, the stages that brief an obstacle, and the pace model that
// decides whether a stage can be won in time.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/data/ModelPlayer.h"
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

inline const std::array<std::string, 6> kLanguages = {"TW", "CN", "EN", "JP", "KO", "DE"};

// Obstacle kinds and their hit points before any skill reduction (the game's own rules).
using rules::hitPoints;
using rules::isDoor;
using rules::isKing;
using rules::isLittle;
using rules::isObstacleKind;
using rules::isPlate;
using rules::isWalker;

// The stages that open a briefing, and the kind each one introduces: the
// kind must first appear on that stage and not before.
struct Introduction {
  int stage;
  int kind;
  bool roaming;  // the kind comes as the stage's roaming figure
  const char* what;
};
inline const std::array<Introduction, 6> kIntroductions = {{
    {8, 1, false, "wooden plank"},
    {25, 2, false, "stone"},
    {38, 4, false, "black smoke king"},
    {50, 30, true, "policeman"},
    {106, 20, true, "wooden door"},
    {207, 3, false, "iron plate"},
}};
inline bool isBriefingStage(int stage) {
  for (const auto& i : kIntroductions)
    if (i.stage == stage) return true;
  return false;
}

// The model player the stages are balanced for (game/data/ModelPlayer.h): no
// character bonus, no skills, no bought time, no prize luck.
//   - a find takes 1.2 s plus 4 ms for every slot on the stage's pages (a
//     bigger field takes longer to search);
//   - every hit point of every obstacle on the stage's pages and of its
//     roaming figure takes a tap of 0.33 s; a king spreads all its 18 littles
//     (one point each) before it falls;
//   - one object tap in twenty is wrong and costs 8 s, so every find carries
//     0.4 s of penalties.
// Clock rules of the play scene:
//   - round 1's board swallows every tap for its first 4 s; the clock is set
//     to 60 s 3 s after the field shows, so it shows 0:00 at 63 s;
//   - the briefing of an introducing stage takes one tap (1 s) to close;
//   - a round is checked 1 s after its last find, and the next round's targets
//     are only known then.
// The margin of a stage is what the clock shows when the model player wins it.
struct Pace {
  static constexpr double kFindSeconds = modelplayer::kFindSeconds;
  static constexpr double kFindSecondsPerSlot = modelplayer::kFindSecondsPerSlot;
  static constexpr double kHitPointSeconds = modelplayer::kHitPointSeconds;
  static constexpr int kTapsPerWrongTap = modelplayer::kTapsPerWrongTap;
  static constexpr double kWrongTapSeconds = modelplayer::kWrongTapSeconds;
  static constexpr double kBoardBlocksSeconds = 4.0;
  static constexpr double kClockSetAt = 3.0;
  static constexpr double kStartClock = 60.0;
  static constexpr double kBriefingSeconds = 1.0;
  static constexpr double kWinCheckSeconds = 1.0;
  // Moment (from the field showing) at which the clock shows 0:00.
  static constexpr double limit() { return kClockSetAt + kStartClock; }
};

// Seconds the model player needs for one find on a field of that many pages,
// its share of wrong taps included.
inline double findSeconds(int pages) {
  return modelplayer::searchSeconds(pages) + Pace::kWrongTapSeconds / Pace::kTapsPerWrongTap;
}

// Taps that clear one obstacle; a king's littles are one point each.
inline int clearingTaps(int k) {
  if (!isObstacleKind(k)) return 0;
  return hitPoints(k) + (isKing(k) ? rules::kLittlesPerKing : 0);
}
inline double clearingSeconds(int k) { return clearingTaps(k) * Pace::kHitPointSeconds; }

// Time from the field showing to the win check of the last round.
// finds[r] is the number of objects round r asks for (rounds in play order).
inline double secondsToWin(int stage, int pages, const std::vector<int>& finds, const std::vector<int>& obstacleKinds) {
  double t = Pace::kBoardBlocksSeconds;
  if (isBriefingStage(stage)) t += Pace::kBriefingSeconds;
  for (int k : obstacleKinds) t += clearingSeconds(k);
  for (int n : finds) t += n * findSeconds(pages) + Pace::kWinCheckSeconds;
  return t;
}

// Seconds left on the clock when the model player wins; below 0 it loses.
inline double marginSeconds(int stage, int pages, const std::vector<int>& finds, const std::vector<int>& obstacleKinds) {
  return Pace::limit() - secondsToWin(stage, pages, finds, obstacleKinds);
}

// The balance: the margin the generator aims for falls smoothly from 25 s
// through zone 1 to 5 s at the last stage; every tenth stage from zone 2 on
// (the boss stages) may be harder, never under kLeastMargin. Only those come
// within kCloseMargin of the limit, so no more than one in a row does.
constexpr double kLeastMargin = 3.0;
constexpr double kCloseMargin = 5.0;
constexpr int kLongestCloseRun = 5;
inline double wantedMargin(int stage) {
  const double g = stage <= 100 ? 0 : (stage - 100) / 800.0;  // 0 through zone 1, 1 at stage 900
  const double m = 25.0 - 19.5 * g;                            // 5.5 s at stage 900
  if (stage > 100 && stage % 10 == 0) return m * 0.75 > 3.5 ? m * 0.75 : 3.5;
  return m;
}

}  // namespace content
