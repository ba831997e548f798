// The player the stages are balanced for, and that the --autoplay bot plays
// as: what a find, a swipe, an obstacle tap and a wrong tap cost, the coins
// this player earns and the skills it buys with them. The content tools design
// and check the stages with it (tools/common/stage_rules.h), the balance report
// shows it beside the bot.
//
// The player, character 1, no time or hint items, no purchases but skills:
//   - a find: 2.0 s of looking plus 0.25 s for each page beyond the first, then
//     one swipe of 0.65 s for each screen width the object lies away from the
//     page in view (a swipe moves one page); of the wanted objects it goes for
//     the one that costs least in swipes and obstacle taps;
//   - 0.33 s a tap on each obstacle that covers the object it goes for, until
//     it falls, and on anything that blocks the field (a roaming figure, a door)
//     as soon as it comes;
//   - one tap in twenty on a wrong object, with its penalty: the 10th, 29th,
//     48th … find of a stage comes with a wrong tap just before it;
//   - coins from its finds, the stage reward and the zone bonuses, spent as they
//     come on the next upgrade of kUpgrades.
// Header-only: the content tools use it without the game library.
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/Keys.h"
#include "game/data/ObstacleKinds.h"
#include "game/data/PlayRules.h"

namespace modelplayer {

constexpr int kSlotsPerPage = rules::kSlotsPerPage;
constexpr double kLookSeconds = 2.0;
constexpr double kLookSecondsPerExtraPage = 0.25;
constexpr double kSwipeSeconds = 0.65;
constexpr double kHitPointSeconds = 0.33;
constexpr int kFirstWrongFind = 10;
constexpr int kFindsPerWrongTap = 19;

// Looking for one object on a field of that many pages, before any swipe.
constexpr double lookSeconds(int pages) {
  return kLookSeconds + kLookSecondsPerExtraPage * (pages - 1);
}
// Whether find n (1, 2, …) of a stage comes with a wrong tap just before it.
constexpr bool wrongTapBefore(int find) {
  return find >= kFirstWrongFind && (find - kFirstWrongFind) % kFindsPerWrongTap == 0;
}
constexpr int wrongTaps(int finds) {
  return finds < kFirstWrongFind ? 0 : 1 + (finds - kFirstWrongFind) / kFindsPerWrongTap;
}

// --- The skills the player has, and what they change.
struct Skills {
  std::array<int, 8> level{};  // A … H, 0 … 7
  rules::Learned learned(int skill) const {
    const int l = level[size_t(skill - 1)];
    if (l < 1 || l > 7) return std::nullopt;
    return rules::kSkillEffects[skill - 1][l - 1];
  }
  int startSeconds() const { return learned(rules::kSkillA).value_or(0); }
  int findSeconds() const { return rules::foundSeconds(0, learned(rules::kSkillB)); }
  int wrongTapPenalty() const { return -rules::wrongTapSeconds(learned(rules::kSkillC)); }
  int hitPoints(int kind) const { return int(std::ceil(rules::hitPointsInPlay(kind, learned(rules::kSkillG)))); }
};

// " A3 B1 C2": the skills learned, by letter and level.
inline std::string levelsText(const Skills& s) {
  std::string out;
  for (int k = 0; k < 8; ++k)
    if (s.level[size_t(k)] > 0) out += std::string(" ") + char('A' + k) + std::to_string(s.level[size_t(k)]);
  return out.empty() ? " none" : out;
}

// --- The economy: the upgrades in the order the player buys them, each as
// soon as the coins cover it: A first (time at the start of every stage), the
// cheap C (a lighter wrong tap), then B (time for every find), and from then
// on the cheap levels of G (obstacles with fewer hit points: the kings of the
// late zones) between the next levels of C and A.
struct Upgrade {
  int skill;  // 1 … 8
  int level;  // the level it reaches
};
inline constexpr Upgrade kUpgrades[] = {
    {rules::kSkillA, 1}, {rules::kSkillC, 1}, {rules::kSkillA, 2}, {rules::kSkillB, 1}, {rules::kSkillG, 1},
    {rules::kSkillC, 2}, {rules::kSkillG, 2}, {rules::kSkillA, 3}, {rules::kSkillG, 3}, {rules::kSkillC, 3},
    {rules::kSkillA, 4}, {rules::kSkillB, 2}, {rules::kSkillC, 4}, {rules::kSkillA, 5}, {rules::kSkillC, 5},
    {rules::kSkillA, 6}, {rules::kSkillB, 3}, {rules::kSkillC, 6}, {rules::kSkillA, 7}, {rules::kSkillC, 7},
};
inline constexpr int kUpgradeCount = int(sizeof kUpgrades / sizeof kUpgrades[0]);
inline constexpr int kZoneBonusCoins = 500;

// Coins for a stage won with that many finds and whole seconds left: a coin a
// find, then the reward, or the zone bonus instead on a zone's last stage
// (the first time; the player wins each stage once).
inline int stageCoins(int stage, int finds, int secondsLeft, const Skills& s) {
  const int perFind = rules::foundCoins(1, 0, s.learned(rules::kSkillD), std::nullopt);
  if (stage % rules::kStagesPerZone == 0) return finds * perFind + kZoneBonusCoins;
  return finds * perFind + rules::stageRewardCoins(std::max(0, secondsLeft), 1, s.learned(rules::kSkillE).value_or(0));
}

// The upgrade the player buys next: the first of kUpgrades its skills have
// not reached, or -1 when it has them all.
inline int nextUpgrade(const Skills& s) {
  for (int i = 0; i < kUpgradeCount; ++i)
    if (s.level[size_t(kUpgrades[i].skill - 1)] < kUpgrades[i].level) return i;
  return -1;
}
inline int upgradeCost(const Upgrade& u) {
  return rules::kSkillCosts[u.skill - 1][u.level - 1];
}

// What the player owns: coins and skills, from a fresh record on.
struct Wallet {
  int coins = keys::kDefaultCoins;
  Skills skills;
  Wallet() { spend(); }
  // Buys the next upgrades while the coins cover them.
  void spend() {
    for (int i = nextUpgrade(skills); i >= 0 && coins >= upgradeCost(kUpgrades[i]); i = nextUpgrade(skills)) {
      coins -= upgradeCost(kUpgrades[i]);
      skills.level[size_t(kUpgrades[i].skill - 1)] = kUpgrades[i].level;
    }
  }
  void earn(int c) {
    coins += c;
    spend();
  }
};

// --- One stage as the player meets it.
struct FieldObstacle {
  int page, slot, kind;
};
struct StageShape {
  int stage = 1;
  int pages = 1;
  std::vector<std::vector<int>> rounds;  // the counts of each round's targets, in play order
  std::vector<FieldObstacle> field;      // obstacles laid out on the used pages
  int roamingKind = 0, roamingDelay = 0;
  bool briefing = false;  // a briefing opens before play
  int finds() const {
    int n = 0;
    for (const auto& r : rounds)
      for (int c : r) n += c;
    return n;
  }
};

// Clock rules of the play scene the player meets.
constexpr double kBoardBlocksSeconds = 4.0;  // round 1's board swallows every tap
constexpr double kClockSetAt = 3.0;          // the clock is set to 60 s then
constexpr double kStartClock = 60.0;
constexpr double kBriefingSeconds = 1.0;    // one tap closes it
constexpr double kWinCheckSeconds = 1.0;    // a round is checked 1 s after its last find
constexpr double kRoamingComesAfter = 4.0;  // plus the stage's delay
constexpr int kObjectRows = 173;            // the random fill draws from these kinds

// Geometry of the field: slot centres 112 px apart in a row and 114 px apart
// in a column, pages 670 px apart; a plate's or king's tap area covers its own
// slot, a little's (112 px square) reaches the centres 56 px beside it.
constexpr double kPageStep = 670, kColumnStep = 112, kRowStep = 114, kLittleReach = 56, kOwnReach = 40;
constexpr double kSpread[rules::kLittlesPerKing][2] = {
    {112, 0},  {56, -112},   {-56, -112},  {-112, 0}, {-56, 112},  {56, 112},   {224, 0}, {168, -112}, {112, -224},
    {0, -224}, {-112, -224}, {-168, -112}, {-224, 0}, {-168, 112}, {-112, 224}, {0, 224}, {112, 224},  {168, 112}};

struct Outcome {
  double margin = 0;        // mean seconds left at the win (below 0: lost)
  double low = 0;           // the margin of the worst twentieth of the fields
  double worst = 0;         // the margin of the worst field
  double swipes = 0;        // mean swipes a stage
  double obstacleTaps = 0;  // mean taps on obstacles a stage
  int finds = 0, wrongTaps = 0;
};

namespace detail {
struct Rng {
  uint64_t s;
  explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x5EEDull) {}
  uint64_t next() {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int below(int n) { return n <= 0 ? 0 : int(next() % uint64_t(n)); }
};
struct Cover {
  double x, y, reach;
  int taps;
  double from;          // when it is there
  int king = -1;        // a little: the index of its king
  double until = 1e18;  // a king: when it fell (it spreads no more)
};
}  // namespace detail

// The player plays the stage on `trials` fields laid out at random as the play
// scene does; the time left at the win, averaged, and its worst twentieth.
inline Outcome play(const StageShape& st, const Skills& skills, int trials = 128) {
  using namespace detail;
  Outcome out;
  const int pages = std::clamp(st.pages, 1, rules::kMaxPages), slots = pages * kSlotsPerPage;
  std::vector<int> counts;  // every target of the stage, round by round
  std::vector<int> roundOf;
  for (size_t r = 0; r < st.rounds.size(); ++r)
    for (int c : st.rounds[r]) counts.push_back(std::clamp(c, 0, slots)), roundOf.push_back(int(r));
  int required = 0;
  for (int c : counts) required += c;
  out.finds = std::min(required, slots);
  out.wrongTaps = wrongTaps(out.finds);
  const double blockers = st.roamingKind ? skills.hitPoints(st.roamingKind) : 0;
  std::vector<double> margins;
  Rng rng(uint64_t(st.stage) * 7919u + uint64_t(required));
  std::vector<int> target(static_cast<size_t>(slots)), order(static_cast<size_t>(slots));
  // Worked on afresh by every field, made once.
  std::vector<std::vector<int>> wanted(st.rounds.size());
  std::vector<Cover> covers;
  std::vector<int> left;
  margins.reserve(size_t(std::max(1, trials)));
  // The obstacles stay where the layout puts them: what covers each slot is
  // worked out once.
  std::vector<Cover> laid;
  for (const auto& o : st.field) {
    if (o.page < 0 || o.page >= pages || o.slot < 0 || o.slot >= kSlotsPerPage || !rules::isObstacleKind(o.kind))
      continue;
    const double x = kPageStep * o.page + kColumnStep * (o.slot % 6), y = -kRowStep * (o.slot / 6);
    laid.push_back({x, y, rules::isLittle(o.kind) ? kLittleReach : kOwnReach, skills.hitPoints(o.kind), 0});
    if (rules::isKing(o.kind)) {
      const int king = int(laid.size()) - 1;
      for (int i = 0; i < rules::kLittlesPerKing; ++i)
        laid.push_back(
            {x + kSpread[i][0], y + kSpread[i][1], kLittleReach, 1, rules::spreadPeriod(o.kind) * (i + 1), king});
    }
  }
  std::vector<std::vector<int>> coveredBy(static_cast<size_t>(slots));
  for (int i = 0; i < slots; ++i) {
    const int p = i / kSlotsPerPage, s = i % kSlotsPerPage;
    const double x = kPageStep * p + kColumnStep * (s % 6), y = -kRowStep * (s / 6);
    for (size_t c = 0; c < laid.size(); ++c)
      if (std::fabs(laid[c].x - x) <= laid[c].reach &&
          std::fabs(laid[c].y - y) <= laid[c].reach + 2 * (kRowStep - kColumnStep))
        coveredBy[size_t(i)].push_back(int(c));
  }
  for (int trial = 0; trial < std::max(1, trials); ++trial) {
    // A stage lost by far on its first fields needs no more of them.
    if (trial == 8 && *std::max_element(margins.begin(), margins.end()) < -30) break;
    // Required objects on random slots, the rest a random kind: a stage's
    // target among them now and then.
    for (int i = 0; i < slots; ++i) order[size_t(i)] = i;
    for (int i = slots - 1; i > 0; --i) std::swap(order[size_t(i)], order[size_t(rng.below(i + 1))]);
    int placed = 0;
    for (size_t t = 0; t < counts.size(); ++t)
      for (int c = 0; c < counts[t] && placed < slots; ++c) target[size_t(order[size_t(placed++)])] = int(t);
    for (int i = placed; i < slots; ++i) {
      const int k = rng.below(kObjectRows);
      target[size_t(order[size_t(i)])] = k < int(counts.size()) ? k : -1;
    }
    // The slots each round looks among, in slot order: those holding one of
    // its targets. A find takes its slot out; the first cheapest is kept.
    for (auto& w : wanted) w.clear();
    for (int i = 0; i < slots; ++i)
      if (const int tg = target[size_t(i)]; tg >= 0) wanted[size_t(roundOf[size_t(tg)])].push_back(i);
    covers.assign(laid.begin(), laid.end());
    auto alive = [&](const Cover& c, double t) {
      if (c.taps <= 0 || c.from > t) return false;
      return c.king < 0 || covers[size_t(c.king)].until >= c.from;
    };
    left.assign(counts.begin(), counts.end());
    double t = kBoardBlocksSeconds + (st.briefing ? kBriefingSeconds : 0), penalty = 0;
    double swipes = 0, taps = 0;
    bool blockerCleared = blockers == 0;
    int page = 0, find = 0;
    // A field lost by more than a minute is lost: the rest is not played out.
    const double cutoff = kClockSetAt + kStartClock + skills.startSeconds() + skills.findSeconds() * out.finds + 60;
    for (size_t r = 0; r < st.rounds.size() && t < cutoff; ++r) {
      for (; t < cutoff;) {
        // The cheapest wanted object: swipes, then the taps of what covers it.
        int best = -1, bestSwipes = 0;
        size_t bestAt = 0;
        double bestCost = 1e18;
        std::vector<int>& look = wanted[r];
        for (size_t at = 0; at < look.size(); ++at) {
          const int i = look[at];
          if (left[size_t(target[size_t(i)])] <= 0) continue;
          const int p = i / kSlotsPerPage;
          int coverTaps = 0;
          for (int c : coveredBy[size_t(i)])
            if (alive(covers[size_t(c)], t)) coverTaps += covers[size_t(c)].taps;
          const double cost = kSwipeSeconds * std::abs(p - page) + kHitPointSeconds * coverTaps;
          if (cost < bestCost) bestCost = cost, best = i, bestAt = at, bestSwipes = std::abs(p - page);
          if (cost <= 0) break;  // nothing comes cheaper than an open object on the page in view
        }
        if (best < 0) break;
        look.erase(look.begin() + std::ptrdiff_t(bestAt));
        ++find;
        if (wrongTapBefore(find)) penalty += skills.wrongTapPenalty();
        t += lookSeconds(pages) + bestCost;
        swipes += bestSwipes;
        for (int i : coveredBy[size_t(best)])
          if (Cover& c = covers[size_t(i)]; alive(c, t)) {
            taps += c.taps;
            c.taps = 0;
            c.until = t;
          }
        page = best / kSlotsPerPage;
        --left[size_t(target[size_t(best)])];
        target[size_t(best)] = -1;
        // The roaming figure or door is cleared as soon as it comes.
        if (!blockerCleared && t >= kRoamingComesAfter + st.roamingDelay) {
          t += kHitPointSeconds * blockers;
          taps += blockers;
          blockerCleared = true;
        }
      }
      t += kWinCheckSeconds;
    }
    if (!blockerCleared) t += kHitPointSeconds * blockers, taps += blockers;
    const double clock = kClockSetAt + kStartClock + skills.startSeconds() + skills.findSeconds() * out.finds;
    margins.push_back(clock - penalty - t);
    out.swipes += swipes;
    out.obstacleTaps += taps;
  }
  const double n = double(margins.size());
  for (double m : margins) out.margin += m / n;
  out.swipes /= n;
  out.obstacleTaps /= n;
  std::sort(margins.begin(), margins.end());
  out.low = margins[size_t(margins.size() / 20)];
  out.worst = margins.front();
  return out;
}

}  // namespace modelplayer
