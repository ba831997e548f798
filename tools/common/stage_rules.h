// Rules of the stage tables that both the generator and the checker apply:
// obstacle kinds, the stages that brief an obstacle, and the pace model that
// decides whether a stage can be won in time.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace content {

constexpr int kZones = 9;
constexpr int kStagesPerZone = 100;
constexpr int kStages = kZones * kStagesPerZone;
constexpr int kSlotsPerPage = 42;
constexpr int kMaxPages = 7;
constexpr int kMaxRounds = 8;
constexpr int kStageColumns = 49;
constexpr int kEnemyColumns = 5;
constexpr int kCoinStackId = 174;
constexpr int kHourglassId = 175;
constexpr int kObjectRows = 173;  // the ordinary kinds; the prizes have no rows

inline const std::array<std::string, 6> kLanguages = {"TW", "CN", "EN", "JP", "KO", "DE"};

// Obstacle kinds 1..21 and 30..43.
inline bool isObstacleKind(int k) { return (k >= 1 && k <= 21) || (k >= 30 && k <= 43); }
inline bool isPlate(int k) { return k >= 1 && k <= 3; }
inline bool isKing(int k) {
  return (k >= 4 && k <= 6) || (k >= 8 && k <= 10) || k == 12 || k == 14 || k == 16 || k == 18;
}
inline bool isLittle(int k) { return k == 7 || k == 11 || k == 13 || k == 15 || k == 17 || k == 19; }
inline bool isDoor(int k) { return k == 20 || k == 21; }
inline bool isWalker(int k) { return k >= 30 && k <= 43; }

// Hit points before any skill reduction.
inline int hitPoints(int k) {
  static const int low[22] = {0, 1, 2, 3, 15, 20, 25, 1, 18, 22, 30, 1, 20, 1, 25, 1, 50, 1, 60, 1, 20, 40};
  static const int high[14] = {20, 25, 30, 25, 30, 35, 30, 35, 40, 35, 35, 40, 35, 55};
  if (k >= 1 && k <= 21) return low[k];
  if (k >= 30 && k <= 43) return high[k - 30];
  return 0;
}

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

// Pace model of a plain player: no character bonus, no skills, no bought time,
// no prize luck. Such a player finds one target every kFindSeconds and taps
// obstacles kTapsPerSecond times a second; every obstacle on the stage is
// taken as one that has to be cleared. Clock rules of the play scene:
//   - round 1's board swallows every tap for its first 4 s; the clock is set
//     to 60 s 3 s after the field shows;
//   - the briefing of an introducing stage takes one tap to close;
//   - a round is checked 1 s after its last find, and the next round's targets
//     are only known then;
//   - the clock shows 0:00 at most 60 s after it was set, so the stage is
//     safe when the last win check comes by then;
//   - a stage must also survive one wrong tap (8 s).
struct Pace {
  static constexpr double kFindSeconds = 2.0;
  static constexpr double kTapsPerSecond = 3.0;
  static constexpr double kBoardBlocksSeconds = 4.0;
  static constexpr double kClockSetAt = 3.0;
  static constexpr double kStartClock = 60.0;
  static constexpr double kBriefingSeconds = 1.0;
  static constexpr double kWinCheckSeconds = 1.0;
  static constexpr double kWrongTapReserve = 8.0;
  // Latest moment (from the field showing) by which the stage must be won.
  static constexpr double deadline() { return kClockSetAt + kStartClock - kWrongTapReserve; }
};

// Seconds a plain player spends clearing one obstacle. A king is assumed to
// spread all its 18 littles before it falls.
inline double clearingSeconds(int k) {
  if (!isObstacleKind(k)) return 0;
  double taps = hitPoints(k);
  if (isKing(k)) taps += 18;
  return taps / Pace::kTapsPerSecond;
}

// Time from the field showing to the win check of the last round.
// finds[r] is the number of objects round r asks for (rounds in play order).
inline double secondsToWin(int stage, const std::vector<int>& finds, const std::vector<int>& obstacleKinds) {
  double t = Pace::kBoardBlocksSeconds;
  if (isBriefingStage(stage)) t += Pace::kBriefingSeconds;
  for (int k : obstacleKinds) t += clearingSeconds(k);
  for (int n : finds) t += n * Pace::kFindSeconds + Pace::kWinCheckSeconds;
  return t;
}

}  // namespace content
