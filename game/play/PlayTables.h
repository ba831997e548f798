// The five stage, object and obstacle tables as the play screens read them.
//
// The tables are large (the obstacle layouts alone are half a megabyte) and a
// play scene is built for every stage started from the map and every restart,
// so each screen gets a shared, read-only copy of the parsed table. The file is
// read again every time and compared with what was parsed: a changed file is
// parsed again, so a screen always sees the file as it is when it is built.
#pragma once
#include <memory>
#include <string>

#include "game/data/HCSVFile.h"

namespace playtables {

// The table in the content file; an empty table (and one log line) when the file is missing.
std::shared_ptr<const HCSVFile> open(const std::string& fileName);
// Forgets every parsed table.
void clear();

}  // namespace playtables
