/*
 * Builds one JSON object per dump from the player record's current values, followed by the results
 * of callbacks kept by name in one process-wide list.
 */
#include "game/data/GameDump.h"

#include <nlohmann/json.hpp>

#include <utility>
#include <vector>

#include "engine/runner.h"
#include "game/data/GameData.h"

namespace gamedump {
namespace {
using Members = std::vector<std::pair<std::string, std::function<nlohmann::ordered_json()>>>;
Members& members() {
  // Never deleted, so the list stays usable while other static objects are destroyed at exit.
  static auto* m = new Members();
  return *m;
}
}  // namespace

void registerWithRunner(const GameData& data) {
  // Holds a reference, so the record must outlive every dump.
  eng::Runner::get().addDumpSection("game", [&data] { return section(data); });
}

void addMember(const std::string& name, std::function<nlohmann::ordered_json()> fn) {
  for (auto& m : members()) {
    if (m.first == name) {
      // Replacing keeps the member's place in the output order.
      m.second = std::move(fn);
      return;
    }
  }
  members().emplace_back(name, std::move(fn));
}

void removeMember(const std::string& name) {
  auto& m = members();
  for (auto it = m.begin(); it != m.end(); ++it) {
    if (it->first == name) {
      m.erase(it);
      return;
    }
  }
}

nlohmann::ordered_json section(const GameData& data) {
  nlohmann::ordered_json j;
  j["curZone"] = data.curZone();
  j["curStage"] = data.curStage();
  j["curRound"] = data.curRound();
  j["language"] = data.language();
  // A copy: a member may add or remove members while it is built.
  Members copy = members();
  // A member removed during this loop is still called, so what it captured must still be alive.
  for (auto& [name, fn] : copy) {
    auto v = fn();
    if (!v.is_null()) j[name] = std::move(v);
  }
  return j;
}

}  // namespace gamedump
