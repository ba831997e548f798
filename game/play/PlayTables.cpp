/*
 * Reads a table file on each call and reuses the parsed copy as long as the bytes match those kept
 * beside it.
 */
#include "game/play/PlayTables.h"

#include <map>

#include "engine/resources.h"

namespace playtables {
namespace {
struct Entry {
  std::string bytes;
  std::shared_ptr<const HCSVFile> table;
};
// Keyed by content root and name: tests and tools switch roots.
std::map<std::string, Entry>& cache() {
  static auto* c = new std::map<std::string, Entry>();
  return *c;
}
}  // namespace

// A changed file gets a new table object, so screens holding the old pointer keep their rows. A
// missing file leaves the cache as it was.
std::shared_ptr<const HCSVFile> open(const std::string& fileName) {
  auto bytes = eng::resources::readFile(fileName);
  if (!bytes) return std::make_shared<const HCSVFile>(",");
  Entry& e = cache()[eng::resources::root() + "\n" + fileName];
  if (!e.table || e.bytes != *bytes) {
    auto table = std::make_shared<HCSVFile>(",");
    table->parseText(*bytes);
    e.table = std::move(table);
    e.bytes = std::move(*bytes);
  }
  return e.table;
}

void clear() {
  cache().clear();
}

}  // namespace playtables
