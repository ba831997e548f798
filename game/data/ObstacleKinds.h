// The obstacle kinds, one row each: what a kind is (plate, smoke king, little,
// door or walker), its hit points and the skill that lowers them, the stage it
// first comes on, what it spreads, how it moves, its pictures, frames and
// sounds, and the painter's drawing of it. The obstacle, the play scene, the
// model player, the painter, the generator and the checker all read this one
// table and branch on a row's properties, never on kind numbers: a new kind is
// a row here, its pictures and its debut (a briefed kind: and its texts in
// game/play/EnemyDesLayer.cpp). Header-only: the content tools use it without
// the game library.
#pragma once
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/data/PlayRules.h"

namespace rules {

enum class ObstacleGroup {
  plate,   // sits over a slot until its few taps are used
  king,    // sits over a slot and spreads littles around itself
  little,  // what a king spreads: one hit point
  door,    // two halves that close over the field, the stage's roaming figure
  walker,  // a figure over the field, the stage's roaming figure
};

// How a walker moves: stands still, paces left and right, walks a diamond
// around its start, or wanders to fifty random places.
enum class Walk { none, stands, paces, diamond, wanders };

// Where a hit point bar sits: none, just above a king, above a walker's head.
enum class Bar { none, low, high };

// Numbered pictures "images/Enemy/" + stem + number, first … last, the
// number `digits` wide (0: as it comes): {"BSmoke", 1, 4} is BSmoke1 … BSmoke4,
// {"Ninja", 1, 8, 4} Ninja0001 … Ninja0008. Seconds a frame: delay.
struct Frames {
  const char* stem = nullptr;
  int first = 1, last = 0, digits = 0;
  float delay = 0.1f;

  constexpr int count() const { return stem ? last - first + 1 : 0; }
};

struct ObstacleKind {
  int kind = 0;           // the number in EnemyLocationData.csv and EnemyData.csv
  const char* name = "";  // as the checker's messages name it
  ObstacleGroup group = ObstacleGroup::plate;
  int hitPoints = 1;         // before any skill
  int loweredBy = kSkillG;   // the skill that takes its percent off them, or 0
  int debut = 0;             // the stage it first comes on
  bool briefed = false;      // that stage opens a briefing on it
  int little = 0;            // a king: the kind it spreads
  float spreadEvery = 2.0f;  // a king: seconds from one little to the next
  int layer = 1;             // its z-order on the field (2: over the other obstacles)
  Walk walk = Walk::none;
  Bar bar = Bar::none;
  const char* picture = nullptr;  // its first picture ("images/Enemy/Wood1.png")
  const char* lower = nullptr;    // a door: the picture of its lower half
  float closing = 0;              // a door: seconds its halves take to close from fully open
  const char* hitSound = nullptr;
  const char* breakSound = nullptr;
  Frames normal = {};           // the loop while it is there (a little's once it has popped up)
  Frames hit = {};              // the frames after a tap, then the loop again
  Frames broken = {};           // the frames before it goes (plates, kings and littles)
  bool shakes = false;          // a plate swells for a moment at a tap
  const char* cracked[3] = {};  // a plate: the picture at 0, 1, 2 hit points left after a tap (none: unchanged)
  const char* art = "";         // the painter's drawing of it (tools/paint/obstacles.cpp)
};

namespace detail {
inline constexpr const char* kMovingHit = "sound/HitMovingEnemy.wav";
// A different file from the hit sound: resource names are case-sensitive.
inline constexpr const char* kMovingBreak = "sound/HitMovingEnemy.WAV";
inline constexpr const char* kSmokeHit = "sound/HitSmoke.wav";
inline constexpr const char* kSmokeBreak = "sound/SmokeBroken.wav";
inline constexpr const char* kGreenHit = "sound/HitGreenEnemy.WAV";
inline constexpr const char* kGreenBreak = "sound/GreenEnemyBroken.WAV";
inline constexpr const char* kYellowHit = "sound/HitYellowEnemy.wav";
inline constexpr const char* kDoor = "sound/HitDoor.WAV";
using Group = ObstacleGroup;

// The game's kinds: plates 1 … 3, smoke kings and their littles 4 … 19, doors
// 20 and 21, walkers 30 … 43.
// One kind a row, its fields wrapped by hand.
// clang-format off
inline constexpr ObstacleKind kObstacleKinds[] = {
    // Plates: skill G leaves their few hit points alone.
    {.kind = 1, .name = "wooden plank", .group = Group::plate, .hitPoints = 1, .loweredBy = 0, .debut = 8,
     .briefed = true, .picture = "images/Enemy/Wood1.png", .hitSound = "sound/HitWood.wav",
     .breakSound = "sound/HitWood.wav", .broken = {"Wood", 2, 5, 0, 0.05f}, .art = "wood"},
    {.kind = 2, .name = "stone", .group = Group::plate, .hitPoints = 2, .loweredBy = 0, .debut = 25, .briefed = true,
     .picture = "images/Enemy/Stone1.png", .hitSound = "sound/HitRock.wav", .breakSound = "sound/RockBroken.WAV",
     .broken = {"Stone", 3, 6, 0, 0.05f}, .shakes = true,
     .cracked = {"images/Enemy/Stone2.png", "images/Enemy/Stone2.png"}, .art = "stone"},
    {.kind = 3, .name = "iron plate", .group = Group::plate, .hitPoints = 3, .loweredBy = 0, .debut = 207,
     .briefed = true, .picture = "images/Enemy/Iron1.png", .hitSound = "sound/HitIron.wav",
     .breakSound = "sound/IronBroken.wav", .broken = {"Iron", 4, 7, 0, 0.05f}, .shakes = true,
     .cracked = {nullptr, "images/Enemy/Iron3.png", "images/Enemy/Iron2.png"}, .art = "iron"},
    // Smoke kings and the littles they spread.
    {.kind = 4, .name = "black smoke king", .group = Group::king, .hitPoints = 15, .debut = 38, .briefed = true,
     .little = 7, .layer = 2, .bar = Bar::low, .picture = "images/Enemy/BSmoke1.png", .hitSound = kSmokeHit,
     .breakSound = kSmokeBreak, .normal = {"BSmoke", 1, 4}, .hit = {"BSmoke", 5, 6}, .broken = {"BSmoke", 11, 15},
     .art = "black smoke"},
    {.kind = 5, .name = "black smoke king", .group = Group::king, .hitPoints = 20, .debut = 120, .little = 7,
     .layer = 2, .bar = Bar::low, .picture = "images/Enemy/BSmoke1.png", .hitSound = kSmokeHit,
     .breakSound = kSmokeBreak, .normal = {"BSmoke", 1, 4}, .hit = {"BSmoke", 5, 6}, .broken = {"BSmoke", 11, 15},
     .art = "black smoke"},
    {.kind = 6, .name = "black smoke king", .group = Group::king, .hitPoints = 25, .debut = 300, .little = 7,
     .layer = 2, .bar = Bar::low, .picture = "images/Enemy/BSmoke1.png", .hitSound = kSmokeHit,
     .breakSound = kSmokeBreak, .normal = {"BSmoke", 1, 4}, .hit = {"BSmoke", 5, 6}, .broken = {"BSmoke", 11, 15},
     .art = "black smoke"},
    {.kind = 7, .name = "black smoke", .group = Group::little, .hitPoints = 1, .debut = 45,
     .picture = "images/Enemy/BSmoke7.png", .hitSound = kSmokeHit, .breakSound = kSmokeBreak,
     .normal = {"BSmoke", 7, 10}, .broken = {"BSmoke", 11, 15}, .art = "black smoke"},
    {.kind = 8, .name = "green smoke king", .group = Group::king, .hitPoints = 18, .debut = 250, .little = 11,
     .bar = Bar::low, .picture = "images/Enemy/GSmoke1.png", .hitSound = kGreenHit, .breakSound = kGreenBreak,
     .normal = {"GSmoke", 1, 4}, .hit = {"GSmoke", 5, 6}, .broken = {"GSmoke", 11, 14}, .art = "green smoke"},
    {.kind = 9, .name = "green smoke king", .group = Group::king, .hitPoints = 22, .debut = 330, .little = 11,
     .bar = Bar::low, .picture = "images/Enemy/GSmoke1.png", .hitSound = kGreenHit, .breakSound = kGreenBreak,
     .normal = {"GSmoke", 1, 4}, .hit = {"GSmoke", 5, 6}, .broken = {"GSmoke", 11, 14}, .art = "green smoke"},
    {.kind = 10, .name = "green smoke king", .group = Group::king, .hitPoints = 30, .debut = 480, .little = 11,
     .bar = Bar::low, .picture = "images/Enemy/GSmoke1.png", .hitSound = kGreenHit, .breakSound = kGreenBreak,
     .normal = {"GSmoke", 1, 4}, .hit = {"GSmoke", 5, 6}, .broken = {"GSmoke", 11, 14}, .art = "green smoke"},
    {.kind = 11, .name = "green smoke", .group = Group::little, .hitPoints = 1, .debut = 260,
     .picture = "images/Enemy/GSmoke7.png", .hitSound = kGreenHit, .breakSound = kGreenBreak,
     .normal = {"GSmoke", 7, 10}, .broken = {"GSmoke", 11, 14}, .art = "green smoke"},
    {.kind = 12, .name = "purple monster king", .group = Group::king, .hitPoints = 20, .debut = 420, .little = 13,
     .bar = Bar::low, .picture = "images/Enemy/Pmonster_king_01.png", .hitSound = kGreenHit, .breakSound = kGreenBreak,
     .normal = {"Pmonster_king_", 1, 4, 2, 0.15f}, .hit = {"Pmonster_king_hit", 1, 2, 2},
     .broken = {"PmonsterBreak", 1, 4}, .art = "purple monster"},
    {.kind = 13, .name = "purple monster", .group = Group::little, .hitPoints = 1, .debut = 430,
     .picture = "images/Enemy/Pmonster0001.png", .hitSound = kGreenHit, .breakSound = kGreenBreak,
     .normal = {"Pmonster", 1, 4, 4}, .broken = {"PmonsterBreak", 1, 4}, .art = "purple monster"},
    {.kind = 14, .name = "thunder king", .group = Group::king, .hitPoints = 25, .debut = 550, .little = 15,
     .spreadEvery = 1.5f, .bar = Bar::low, .picture = "images/Enemy/thunder_king_01.png", .hitSound = kYellowHit,
     .breakSound = kYellowHit, .normal = {"thunder_king_", 1, 4, 2, 0.15f}, .hit = {"thunder_king_hit", 1, 2, 2},
     .broken = {"thunderbreak", 1, 4}, .art = "thunder"},
    {.kind = 15, .name = "thunder cloud", .group = Group::little, .hitPoints = 1, .debut = 560,
     .picture = "images/Enemy/thunder0001.png", .hitSound = kYellowHit, .breakSound = kYellowHit,
     .normal = {"thunder", 1, 4, 4, 0.15f}, .broken = {"thunderbreak", 1, 4}, .art = "thunder"},
    {.kind = 16, .name = "chain king", .group = Group::king, .hitPoints = 50, .debut = 700, .little = 17,
     .spreadEvery = 1.5f, .bar = Bar::low, .picture = "images/Enemy/chain_king_01.png", .hitSound = kGreenHit,
     .breakSound = kGreenBreak, .normal = {"chain_king_", 1, 4, 2}, .hit = {"chain_king_hit", 1, 2, 2},
     .broken = {"chain_kingbreak", 1, 4, 2}, .art = "chain"},
    {.kind = 17, .name = "chain", .group = Group::little, .hitPoints = 1, .debut = 710,
     .picture = "images/Enemy/chain01.png", .hitSound = kGreenHit, .breakSound = kGreenBreak,
     .normal = {"chain", 1, 4, 2}, .broken = {"chain_break", 1, 4, 2}, .art = "chain"},
    {.kind = 18, .name = "white smoke king", .group = Group::king, .hitPoints = 60, .debut = 800, .little = 19,
     .spreadEvery = 1.5f, .bar = Bar::low, .picture = "images/Enemy/wsmoke_king_01.png", .hitSound = kSmokeHit,
     .breakSound = kSmokeBreak, .normal = {"wsmoke_king_", 1, 4, 2}, .hit = {"wsmokew_king_hit", 1, 2, 2},
     .broken = {"wsmokebreak", 1, 5, 2}, .art = "white smoke"},
    {.kind = 19, .name = "white smoke", .group = Group::little, .hitPoints = 1, .debut = 810,
     .picture = "images/Enemy/wsmoke01.png", .hitSound = kSmokeHit, .breakSound = kSmokeBreak,
     .normal = {"wsmoke", 1, 4, 2}, .broken = {"wsmokebreak", 1, 5, 2}, .art = "white smoke"},
    // Doors: the halves close in `closing` seconds; a tap pushes them apart.
    {.kind = 20, .name = "wooden door", .group = Group::door, .hitPoints = 20, .debut = 106, .briefed = true,
     .picture = "images/Enemy/WoodDoor1.png", .lower = "images/Enemy/WoodDoor2.png", .closing = 20, .hitSound = kDoor,
     .breakSound = kDoor, .art = "wooden door"},
    {.kind = 21, .name = "iron door", .group = Group::door, .hitPoints = 40, .debut = 500,
     .picture = "images/Enemy/IronDoor1.png", .lower = "images/Enemy/IronDoor2.png", .closing = 15, .hitSound = kDoor,
     .breakSound = kDoor, .art = "iron door"},
    // Walkers: standing, pacing, walking a diamond or wandering.
    {.kind = 30, .name = "policeman", .group = Group::walker, .hitPoints = 20, .debut = 50, .briefed = true,
     .walk = Walk::stands, .bar = Bar::high, .picture = "images/Enemy/Police1.png", .hitSound = kMovingHit,
     .breakSound = kMovingBreak, .normal = {"Police", 1, 5}, .hit = {"Police", 6, 7}, .art = "police"},
    {.kind = 31, .name = "policeman", .group = Group::walker, .hitPoints = 25, .debut = 180, .walk = Walk::stands,
     .bar = Bar::high, .picture = "images/Enemy/Police1.png", .hitSound = kMovingHit, .breakSound = kMovingBreak,
     .normal = {"Police", 1, 5}, .hit = {"Police", 6, 7}, .art = "police"},
    {.kind = 32, .name = "policeman", .group = Group::walker, .hitPoints = 30, .debut = 350, .walk = Walk::stands,
     .bar = Bar::high, .picture = "images/Enemy/Police1.png", .hitSound = kMovingHit, .breakSound = kMovingBreak,
     .normal = {"Police", 1, 5}, .hit = {"Police", 6, 7}, .art = "police"},
    {.kind = 33, .name = "walking policeman", .group = Group::walker, .hitPoints = 25, .debut = 150,
     .walk = Walk::paces, .bar = Bar::high, .picture = "images/Enemy/policeB_01.png", .hitSound = kMovingHit,
     .breakSound = kMovingBreak, .normal = {"policeB_", 1, 4, 2, 0.15f}, .hit = {"policeB_", 5, 6, 2}, .art = "police"},
    {.kind = 34, .name = "walking policeman", .group = Group::walker, .hitPoints = 30, .debut = 380,
     .walk = Walk::paces, .bar = Bar::high, .picture = "images/Enemy/policeB_01.png", .hitSound = kMovingHit,
     .breakSound = kMovingBreak, .normal = {"policeB_", 1, 4, 2, 0.15f}, .hit = {"policeB_", 5, 6, 2}, .art = "police"},
    {.kind = 35, .name = "walking policeman", .group = Group::walker, .hitPoints = 35, .debut = 580,
     .walk = Walk::paces, .bar = Bar::high, .picture = "images/Enemy/policeB_01.png", .hitSound = kMovingHit,
     .breakSound = kMovingBreak, .normal = {"policeB_", 1, 4, 2, 0.15f}, .hit = {"policeB_", 5, 6, 2}, .art = "police"},
    {.kind = 36, .name = "ninja", .group = Group::walker, .hitPoints = 30, .debut = 320, .walk = Walk::diamond,
     .bar = Bar::high, .picture = "images/Enemy/Ninja0001.png", .hitSound = kMovingHit, .breakSound = kMovingBreak,
     .normal = {"Ninja", 1, 8, 4}, .hit = {"Ninja_hit", 1, 2}, .art = "ninja"},
    {.kind = 37, .name = "ninja", .group = Group::walker, .hitPoints = 35, .debut = 540, .walk = Walk::diamond,
     .bar = Bar::high, .picture = "images/Enemy/Ninja0001.png", .hitSound = kMovingHit, .breakSound = kMovingBreak,
     .normal = {"Ninja", 1, 8, 4}, .hit = {"Ninja_hit", 1, 2}, .art = "ninja"},
    {.kind = 38, .name = "ninja", .group = Group::walker, .hitPoints = 40, .debut = 680, .walk = Walk::diamond,
     .bar = Bar::high, .picture = "images/Enemy/Ninja0001.png", .hitSound = kMovingHit, .breakSound = kMovingBreak,
     .normal = {"Ninja", 1, 8, 4}, .hit = {"Ninja_hit", 1, 2}, .art = "ninja"},
    {.kind = 39, .name = "panda", .group = Group::walker, .hitPoints = 35, .debut = 450, .walk = Walk::paces,
     .bar = Bar::high, .picture = "images/Enemy/panda01.png", .hitSound = kMovingHit, .breakSound = kMovingBreak,
     .normal = {"panda", 1, 4, 2, 0.15f}, .hit = {"panda_hit", 1, 2}, .art = "panda"},
    {.kind = 40, .name = "wandering panda", .group = Group::walker, .hitPoints = 35, .debut = 520,
     .walk = Walk::wanders, .bar = Bar::high, .picture = "images/Enemy/panda01.png", .hitSound = kMovingHit,
     .breakSound = kMovingBreak, .normal = {"panda", 1, 4, 2, 0.15f}, .hit = {"panda_hit", 1, 2}, .art = "panda"},
    {.kind = 41, .name = "guard", .group = Group::walker, .hitPoints = 40, .debut = 600, .walk = Walk::paces,
     .bar = Bar::high, .picture = "images/Enemy/guard01.png", .hitSound = kMovingHit, .breakSound = kMovingBreak,
     .normal = {"guard", 1, 4, 2, 0.15f}, .hit = {"guard_hit", 1, 2}, .art = "guard"},
    {.kind = 42, .name = "wandering guard", .group = Group::walker, .hitPoints = 35, .debut = 650,
     .walk = Walk::wanders, .bar = Bar::high, .picture = "images/Enemy/guard01.png", .hitSound = kMovingHit,
     .breakSound = kMovingBreak, .normal = {"guard", 1, 4, 2, 0.15f}, .hit = {"guard_hit", 1, 2}, .art = "guard"},
    {.kind = 43, .name = "joker", .group = Group::walker, .hitPoints = 55, .debut = 850, .walk = Walk::stands,
     .bar = Bar::high, .picture = "images/Enemy/joker_01.png", .hitSound = kMovingHit, .breakSound = kMovingBreak,
     .normal = {"joker_", 1, 5, 2}, .hit = {"joker_hit", 1, 2}, .art = "joker"},
};
// clang-format on
}  // namespace detail
using detail::kObstacleKinds;

namespace detail {
inline std::span<const ObstacleKind> obstacleTable = kObstacleKinds;
}

// The kinds the game plays with: kObstacleKinds, and any a test has planted.
inline std::span<const ObstacleKind> obstacleKinds() {
  return detail::obstacleTable;
}
// The row of a kind, or null for a kind that does not exist.
inline const ObstacleKind* obstacleKind(int kind) {
  for (const ObstacleKind& k : obstacleKinds())
    if (k.kind == kind) return &k;
  return nullptr;
}

// While it lives, the game plays with its own kinds and these: how a test
// plants a kind that has no row in the table.
class PlantedKinds {
 public:
  explicit PlantedKinds(std::vector<ObstacleKind> more) : before_(detail::obstacleTable) {
    rows_.assign(before_.begin(), before_.end());
    rows_.insert(rows_.end(), more.begin(), more.end());
    detail::obstacleTable = rows_;
  }
  ~PlantedKinds() { detail::obstacleTable = before_; }
  PlantedKinds(const PlantedKinds&) = delete;
  PlantedKinds& operator=(const PlantedKinds&) = delete;

 private:
  std::span<const ObstacleKind> before_;
  std::vector<ObstacleKind> rows_;
};

// --- Briefings. The debut of a briefed row opens a briefing in its first
// round; briefed rows that share a debut share that one briefing, which shows
// the first of them (in the table's order) on its card.
// The briefed rows that debut on the stage, in the table's order: none, no briefing.
inline std::vector<const ObstacleKind*> briefedOn(int stage) {
  std::vector<const ObstacleKind*> out;
  for (const ObstacleKind& k : obstacleKinds())
    if (k.briefed && k.debut == stage) out.push_back(&k);
  return out;
}
inline bool isBriefingStage(int stage) {
  return !briefedOn(stage).empty();
}
// The stages that open a briefing, each once, in order.
inline std::vector<int> briefingStages() {
  std::vector<int> out;
  for (const ObstacleKind& k : obstacleKinds()) {
    if (!k.briefed) continue;
    auto at = out.begin();
    while (at != out.end() && *at < k.debut) ++at;
    if (at == out.end() || *at != k.debut) out.insert(at, k.debut);
  }
  return out;
}
// The card of a stage's briefing: "images/EnemyDes/" + stage + ".png".
inline std::string briefingCard(int stage) {
  return "images/EnemyDes/" + std::to_string(stage) + ".png";
}

// --- Questions on the rows.
inline bool isObstacleKind(int k) {
  return obstacleKind(k) != nullptr;
}
inline bool isIn(int k, ObstacleGroup g) {
  const ObstacleKind* o = obstacleKind(k);
  return o && o->group == g;
}
inline bool isPlate(int k) {
  return isIn(k, ObstacleGroup::plate);
}
inline bool isKing(int k) {
  return isIn(k, ObstacleGroup::king);
}
inline bool isLittle(int k) {
  return isIn(k, ObstacleGroup::little);
}
inline bool isDoor(int k) {
  return isIn(k, ObstacleGroup::door);
}
inline bool isWalker(int k) {
  return isIn(k, ObstacleGroup::walker);
}
// Walkers that stand still: the standing policemen and the joker.
inline bool isStanding(int k) {
  const ObstacleKind* o = obstacleKind(k);
  return o && o->group == ObstacleGroup::walker && o->walk == Walk::stands;
}
// Doors and walkers come as a stage's roaming figure, the others lie on the field.
inline bool isRoaming(const ObstacleKind& k) {
  return k.group == ObstacleGroup::door || k.group == ObstacleGroup::walker;
}
// The little kind a king spreads, or 0.
inline int littleKindOf(int king) {
  const ObstacleKind* o = obstacleKind(king);
  return o && o->group == ObstacleGroup::king ? o->little : 0;
}
// A king spreads this many littles (one hit point each) around itself at most.
inline constexpr int kLittlesPerKing = 18;
// Seconds from one little of a king to the next.
inline double spreadPeriod(int king) {
  const ObstacleKind* o = obstacleKind(king);
  return o ? o->spreadEvery : 0;
}
// Hit points before any skill; 0 for a kind that does not exist.
inline int hitPoints(int k) {
  const ObstacleKind* o = obstacleKind(k);
  return o ? o->hitPoints : 0;
}
// Hit points in play: skill G takes its percent off the kinds it lowers (all
// but the plates), never below one.
inline float hitPointsInPlay(int k, Learned skillG) {
  const ObstacleKind* o = obstacleKind(k);
  float hp = float(o ? o->hitPoints : 0);
  if (skillG && o && o->loweredBy == kSkillG) hp = hp * float(100 - *skillG) / 100.0f;
  return hp < 1 ? 1 : hp;
}

// Every picture name of the frames, in order.
inline std::vector<std::string> frameNames(const Frames& f) {
  std::vector<std::string> out;
  for (int i = f.first; f.stem && i <= f.last; ++i) {
    std::string n = std::to_string(i);
    while (int(n.size()) < f.digits) n = "0" + n;
    out.push_back(std::string("images/Enemy/") + f.stem + n + ".png");
  }
  return out;
}
// Every picture the kind shows, each once: the first, a door's lower half,
// a plate's cracked ones, the loop, the hit and the break frames.
inline std::vector<std::string> pictureNames(const ObstacleKind& k) {
  std::vector<std::string> out;
  auto add = [&](const std::string& n) {
    for (const auto& o : out)
      if (o == n) return;
    out.push_back(n);
  };
  if (k.picture) add(k.picture);
  if (k.lower) add(k.lower);
  for (int left = 2; left >= 0; --left)
    if (k.cracked[left]) add(k.cracked[left]);
  for (const Frames* f : {&k.normal, &k.hit, &k.broken})
    for (const auto& n : frameNames(*f)) add(n);
  return out;
}
// Every sound the kind plays, each once.
inline std::vector<std::string> soundNames(const ObstacleKind& k) {
  std::vector<std::string> out;
  for (const char* s : {k.hitSound, k.breakSound})
    if (s && (out.empty() || out.front() != s)) out.push_back(s);
  return out;
}

}  // namespace rules
