// The five stage, object and obstacle tables of the default pack.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/data/ModelPlayer.h"

namespace contentgen {

struct ObjectKind {
  int id = 0;
  std::vector<int> pictures;
  std::vector<std::string> names;  // one a language, in the order of lang::languages()
};

// Reads the object kinds table (kind id, picture ids separated by spaces, then
// one name a language in the order of lang::languages(), separated by tabs). Lines starting with '#'
// and a header line are skipped. Returns nothing if the file is missing.
std::vector<ObjectKind> readObjectKinds(const std::string& path, std::string& error);
// Stand-in kinds while no drawn object table exists: one picture each.
std::vector<ObjectKind> placeholderObjectKinds(int count);

struct Target {
  int id = 0;
  int count = 0;
};
struct Stage {
  int number = 0;
  int pages = 1;
  std::vector<std::vector<Target>> rounds;
  int layoutPages = 0;
  int roamingKind = 0;
  int roamingDelay = 0;
  std::array<std::array<int, 42>, 7> grid{};  // obstacle kind per page and slot
  // The stage as the player of game/data/ModelPlayer.h meets it.
  modelplayer::StageShape shape() const;
};

// Ids of targets come from 1 ... kinds.size(). Each stage is sized for the
// skills the player's coins have bought by the time it comes.
std::vector<Stage> designStages(const std::vector<ObjectKind>& kinds);

// Writes StageData.csv, ObjectData.csv, ObjectDataEx.csv, EnemyData.csv and
// EnemyLocationData.csv into dir.
bool writeTables(const std::string& dir, const std::vector<Stage>& stages, const std::vector<ObjectKind>& kinds,
                 std::string& error);

}  // namespace contentgen
