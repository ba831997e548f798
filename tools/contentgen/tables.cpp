#include "tools/contentgen/tables.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

#include "game/data/Language.h"
#include "tools/common/stage_rules.h"

namespace contentgen {
namespace {

// Small deterministic generator: the pack must come out byte for byte the same.
struct Rng {
  uint64_t s;
  explicit Rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
  uint64_t next() {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }
  int range(int lo, int hi) { return lo + below(hi - lo + 1); }
  double unit() { return (next() >> 11) * (1.0 / 9007199254740992.0); }
};

// The kinds that have come by a stage, in the order they came (the table's
// debuts: the briefed kinds debut on their briefing stage, the others come in
// later zones without one).
std::vector<int> available(bool roaming, int stage) {
  std::vector<int> out;
  for (int k : content::debutOrder(roaming))
    if (rules::obstacleKind(k)->debut <= stage) out.push_back(k);
  return out;
}
// The stage the first of them comes on (the plank's 8, the policeman's 50).
int firstDebut(bool roaming) {
  const auto order = content::debutOrder(roaming);
  return order.empty() ? INT_MAX : rules::obstacleKind(order.front())->debut;
}

std::string csvField(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + "\"";
}

bool writeFile(const std::string& path, const std::string& text, std::string& error) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> f;
  size_t i = 0;
  for (;;) {
    size_t j = line.find('\t', i);
    f.push_back(line.substr(i, j == std::string::npos ? std::string::npos : j - i));
    if (j == std::string::npos) break;
    i = j + 1;
  }
  return f;
}

// What a stage is made of before its targets are chosen.
struct Plan {
  int pages = 1, rounds = 1, finds = 1;
  std::vector<int> field;  // obstacle kinds laid out on the field
  int roamingKind = 0, roamingDelay = 0;
  bool roamingKept = false;  // a briefing's or a boss stage's figure stays
};

// The stage of a plan: targets spread over the rounds, obstacles on distinct
// slots. The same plan always gives the same stage.
Stage build(int number, const Plan& plan, const std::vector<ObjectKind>& kinds) {
  using namespace content;
  Rng rng(static_cast<uint64_t>(number) * 31 + 7);
  Stage st;
  st.number = number;
  st.pages = plan.pages;
  st.roamingKind = plan.roamingKind;
  st.roamingDelay = plan.roamingDelay;
  const double g = (number - 1) / double(kStages - 1);
  std::vector<int> ids(kinds.size());
  std::iota(ids.begin(), ids.end(), 1);
  for (size_t i = ids.size(); i > 1; --i) std::swap(ids[i - 1], ids[size_t(rng.below(int(i)))]);
  // Targets of one stage never share a picture: a find counts for any target
  // that lists the picture it shows, so one target could use up the objects
  // placed for another.
  size_t nextId = 0;
  std::set<int> used;
  auto takeId = [&]() {
    while (nextId < ids.size()) {
      const auto& pics = kinds[size_t(ids[nextId] - 1)].pictures;
      bool clash = false;
      for (int p : pics) clash = clash || used.count(p);
      int id = ids[nextId++];
      if (clash) continue;
      used.insert(pics.begin(), pics.end());
      return id;
    }
    return 0;
  };
  const int maxTargets = g < 0.03 ? 2 : 3;
  st.rounds.assign(size_t(plan.rounds), {});
  for (auto& r : st.rounds) r.push_back({takeId(), 1});
  for (int left = plan.finds - plan.rounds, guard = 0; left > 0 && guard < 10000; ++guard) {
    auto& r = st.rounds[size_t(rng.below(plan.rounds))];
    if (int(r.size()) < maxTargets && rng.unit() < 0.45 && nextId < ids.size()) {
      if (int id = takeId()) {
        r.push_back({id, 1});
        --left;
      }
    } else {
      auto& t = r[size_t(rng.below(int(r.size())))];
      if (t.count < 9) {
        ++t.count;
        --left;
      }
    }
  }
  if (!plan.field.empty()) {
    st.layoutPages = st.pages;
    std::vector<int> slots(size_t(st.pages * kSlotsPerPage));
    std::iota(slots.begin(), slots.end(), 0);
    for (size_t i = slots.size(); i > 1; --i) std::swap(slots[i - 1], slots[size_t(rng.below(int(i)))]);
    for (size_t i = 0; i < plan.field.size() && i < slots.size(); ++i)
      st.grid[size_t(slots[i] / kSlotsPerPage)][size_t(slots[i] % kSlotsPerPage)] = plan.field[i];
  }
  return st;
}

// The stage with the most finds (up to those its place in the game asks for)
// that the player, with the skills it has by then, still wins with the wanted
// margin on its worst twentieth of fields and in time on the worst of all.
Stage design(int number, const std::vector<ObjectKind>& kinds, const modelplayer::Wallet& wallet) {
  using namespace content;
  Rng rng(static_cast<uint64_t>(number));
  Plan plan;
  const double g = (number - 1) / double(kStages - 1);  // 0 at stage 1, 1 at stage 900

  plan.pages = std::clamp(1 + int(std::floor(6 * std::pow(g, 0.7) + 0.35)), 1, kMaxPages);
  plan.rounds = std::clamp(1 + int(std::floor(7 * std::pow(g, 0.8) + 0.3)), 1, kMaxRounds);
  const int wantFinds = int(std::lround(4 + 18 * std::pow(g, 0.6))) + rng.range(0, 2);

  // Obstacles on the field.
  std::vector<int> forced;
  const auto intros = introductions();
  for (const auto& intro : intros)
    if (intro.stage == number && !intro.roaming) forced.assign(isKing(intro.kind) ? 1 : 3, intro.kind);
  if (number >= firstDebut(false)) {
    auto kinds = available(false, number);
    std::vector<int> small, kings;
    for (int k : kinds) (isKing(k) ? kings : small).push_back(k);
    int n = std::max(1, 2 + int(std::lround(10 * g)) + rng.range(-1, 1));
    const bool introducesKing = !forced.empty() && isKing(forced.front());
    if (!kings.empty() && !introducesKing && rng.unit() < 0.2 + 0.35 * g)
      plan.field.push_back(kings[rng.below(int(kings.size()))]);
    if (number >= 600 && !kings.empty() && rng.unit() < 0.25) plan.field.push_back(kings[rng.below(int(kings.size()))]);
    while (!small.empty() && int(plan.field.size()) < n) {
      // Newer kinds come up more often than the first plank.
      int i = std::max(rng.below(int(small.size())), rng.below(int(small.size())));
      plan.field.push_back(small[i]);
    }
  }
  // A roaming figure.
  for (const auto& intro : intros)
    if (intro.stage == number && intro.roaming) plan.roamingKind = intro.kind, plan.roamingKept = true;
  // After the first figure's own stage, a stage may bring one of those that have come.
  if (plan.roamingKind == 0 && number > firstDebut(true) && rng.unit() < 0.2 + 0.4 * g) {
    auto kinds = available(true, number);
    const int i = std::max(rng.below(int(kinds.size())), rng.below(int(kinds.size())));
    if (!kinds.empty()) plan.roamingKind = kinds[size_t(i)];
  }
  plan.roamingDelay = plan.roamingKind ? rng.range(0, 10) : 0;

  // Every tenth stage from zone 2 on is a boss stage with fewer rounds: one
  // ending in 10, 30, 50 ... brings the newest king, one ending in 20, 40 ...
  // (the zone's last stage among them) the newest roaming figure.
  if (number >= 100 && number % 10 == 0) {
    plan.rounds = std::min(plan.rounds, 3);
    if (number % 20 == 10) {
      int newest = 0;
      for (int k : available(false, number))
        if (isKing(k)) newest = k;
      if (newest) forced.push_back(newest);
    } else {
      // No figure has come yet when the table's first one comes later.
      if (auto kinds = available(true, number); !kinds.empty()) plan.roamingKind = kinds.back();
      plan.roamingDelay = rng.range(0, 4);
      plan.roamingKept = true;
    }
  }

  // Fit the stage into the clock with the margin the balance wants: fewer
  // finds first (down to a few a round), then the optional roaming figure,
  // field obstacles, rounds, pages, and the last finds.
  const double margin = wantedMargin(number);
  auto withForced = [&](Plan p) {
    p.field.insert(p.field.end(), forced.begin(), forced.end());
    return p;
  };
  // A plan fits when the worst twentieth of the fields leaves the wanted
  // margin and the worst field of all (where the last target of a round lies
  // under a king, or at the far end of the field) the least margin and a
  // guard more: the bot plays one field, and must win every stage in time.
  const double worstWanted = leastMargin(number) + kWorstFieldGuard;
  auto outcome = [&](const Plan& p) {
    const Stage st = build(number, withForced(p), kinds);
    return modelplayer::play(withBriefing(st.shape()), wallet.skills, kDesignFields);
  };
  auto fits = [&](const Plan& p) {
    const modelplayer::Outcome o = outcome(p);
    return o.low >= margin && o.worst >= worstWanted;
  };
  plan.finds = std::max(plan.rounds, wantFinds);
  const int fewFinds = std::max(plan.rounds, std::min(plan.finds, (3 * plan.rounds + 1) / 2));
  if (!fits(plan)) {
    // The most finds that fit, between a few a round and the wanted ones.
    int fit = fewFinds, over = plan.finds;
    while (over - fit > 1) {
      const int mid = (fit + over) / 2;
      plan.finds = mid;
      (fits(plan) ? fit : over) = mid;
    }
    plan.finds = fit;
  }
  for (int guard = 0; guard < 200 && !fits(plan); ++guard) {
    if (plan.roamingKind && !plan.roamingKept) {
      plan.roamingKind = plan.roamingDelay = 0;
    } else if (!plan.field.empty()) {
      auto costly = std::max_element(plan.field.begin(), plan.field.end(),
                                     [](int a, int b) { return hitPoints(a) < hitPoints(b); });
      plan.field.erase(costly);
    } else if (plan.rounds > 1) {
      --plan.rounds;
      plan.finds = std::max(plan.finds, plan.rounds);
    } else if (plan.pages > 1) {
      --plan.pages;
    } else if (plan.finds > plan.rounds) {
      --plan.finds;
    } else {
      break;  // one find on one page with only the forced obstacles: as good as it gets
    }
  }
  return build(number, withForced(plan), kinds);
}

}  // namespace

modelplayer::StageShape Stage::shape() const {
  modelplayer::StageShape w;
  w.stage = number;
  w.pages = pages;
  for (const auto& r : rounds) {
    std::vector<int> counts;
    for (const auto& t : r) counts.push_back(t.count);
    w.rounds.push_back(counts);
  }
  for (int p = 0; p < layoutPages; ++p)
    for (int s = 0; s < content::kSlotsPerPage; ++s)
      if (int k = grid[size_t(p)][size_t(s)]) w.field.push_back({p, s, k});
  w.roamingKind = roamingKind;
  w.roamingDelay = roamingDelay;
  return w;
}

std::vector<ObjectKind> readObjectKinds(const std::string& path, std::string& error) {
  std::vector<ObjectKind> kinds;
  std::ifstream in(path, std::ios::binary);
  if (!in) return kinds;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    auto f = splitTabs(line);
    if (f[0].empty() || f[0].find_first_not_of("0123456789") != std::string::npos) continue;  // header
    const size_t columns = 2 + lang::languages().size();
    if (f.size() < columns) {
      error = path + ":" + std::to_string(lineNo) + ": expected " + std::to_string(columns) + " tab-separated columns";
      return {};
    }
    ObjectKind k;
    k.id = std::stoi(f[0]);
    std::istringstream pics(f[1]);
    for (int p; pics >> p;) k.pictures.push_back(p);
    k.names.assign(f.begin() + 2, f.begin() + std::ptrdiff_t(columns));
    if (k.pictures.empty()) {
      error = path + ":" + std::to_string(lineNo) + ": kind " + f[0] + " has no picture";
      return {};
    }
    kinds.push_back(k);
  }
  std::sort(kinds.begin(), kinds.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  for (size_t i = 0; i < kinds.size(); ++i)
    if (kinds[i].id != int(i) + 1) {
      error = path + ": kind ids must run 1, 2, 3 ... without gaps (missing " + std::to_string(i + 1) + ")";
      return {};
    }
  return kinds;
}

std::vector<ObjectKind> placeholderObjectKinds(int count) {
  std::vector<ObjectKind> kinds;
  for (int i = 1; i <= count; ++i) {
    ObjectKind k;
    k.id = i;
    k.pictures = {10000 + 100 * i + 1};
    std::string n = std::to_string(i);
    k.names = {"物品" + n, "物品" + n, "Item " + n, "アイテム" + n, "아이템 " + n, "Gegenstand " + n};
    for (size_t l = lang::kCount; l < lang::languages().size(); ++l) k.names.push_back(lang::languages()[l].code + n);
    kinds.push_back(k);
  }
  return kinds;
}

std::vector<Stage> designStages(const std::vector<ObjectKind>& kinds) {
  std::vector<Stage> stages;
  modelplayer::Wallet wallet;
  for (int s = 1; s <= content::kStages; ++s) {
    stages.push_back(design(s, kinds, wallet));
    wallet = content::playNext(stages.back().shape(), wallet).after;
  }
  return stages;
}

bool writeTables(const std::string& dir, const std::vector<Stage>& stages, const std::vector<ObjectKind>& kinds,
                 std::string& error) {
  using namespace content;
  std::ostringstream stage, enemy, layout, object, objectEx;
  for (const auto& st : stages) {
    stage << st.pages;
    for (int r = 0; r < kMaxRounds; ++r)
      for (int t = 0; t < 3; ++t) {
        Target tg;
        if (r < int(st.rounds.size()) && t < int(st.rounds[size_t(r)].size())) tg = st.rounds[size_t(r)][size_t(t)];
        stage << ',' << tg.id << ',' << tg.count;
      }
    stage << '\n';
    bool any = st.layoutPages > 0 || st.roamingKind > 0;
    enemy << (any ? 1 : 0) << ',' << st.layoutPages << ',' << (st.layoutPages > 0 ? st.number : 0) << ','
          << st.roamingKind << ',' << st.roamingDelay << '\n';
    // One block per stage, so layout L belongs to stage L.
    layout << "layout " << st.number << '\n';
    for (int g = 0; g < 7; ++g) {
      for (int p = 0; p < kMaxPages; ++p)
        for (int k = 0; k < 6; ++k) layout << (p || k ? "," : "") << st.grid[size_t(p)][size_t(6 * g + k)];
      layout << '\n';
    }
  }
  if (int(kinds.size()) > kCoinStackId - 1) {
    error = "at most 173 ordinary object kinds fit below the coin stack";
    return false;
  }
  // Each language's name goes to the table and column its row names.
  auto names = [](const ObjectKind& k, lang::NameTable table) {
    std::map<int, std::string> byColumn;
    for (size_t l = 0; l < lang::languages().size() && l < k.names.size(); ++l)
      if (lang::languages()[l].objectNames.table == table)
        byColumn[lang::languages()[l].objectNames.column] = k.names[l];
    std::string out;
    for (int c = 1; !byColumn.empty() && c <= byColumn.rbegin()->first; ++c) out += ',' + csvField(byColumn[c]);
    return out;
  };
  auto row = [&](int id, const ObjectKind& k) {
    object << id << names(k, lang::NameTable::ObjectData);
    for (int p : k.pictures) object << ',' << p;
    object << '\n';
    objectEx << id << names(k, lang::NameTable::ObjectDataEx) << '\n';
  };
  for (const auto& k : kinds) row(k.id, k);
  // Rows up to 173 that the kinds table does not fill reuse kind 1. The prize
  // kinds 174 and 175 get no rows: their pictures are fixed, and the random
  // fill draws ordinary kinds from 1 to the number of rows.
  for (int id = int(kinds.size()) + 1; id < kCoinStackId; ++id) row(id, kinds.front());
  return writeFile(dir + "/StageData.csv", stage.str(), error) &&
         writeFile(dir + "/EnemyData.csv", enemy.str(), error) &&
         writeFile(dir + "/EnemyLocationData.csv", layout.str(), error) &&
         writeFile(dir + "/ObjectData.csv", object.str(), error) &&
         writeFile(dir + "/ObjectDataEx.csv", objectEx.str(), error);
}

}  // namespace contentgen
