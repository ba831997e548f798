// The content pack the benchmarks of the game's screens read: build/content,
// beside the game and one folder up from the benchmarks.
#pragma once
#include <filesystem>

#include "engine/log.h"
#include "engine/resources.h"

namespace benchpack {

// Silences the debug echo and reads pictures and tables from the pack; gives its folder.
inline std::filesystem::path open() {
  eng::debuglog::setEcho(false);
  const std::filesystem::path pack =
      std::filesystem::path(eng::resources::defaultRoot()).parent_path().parent_path() / "content";
  eng::resources::setRoot(pack.string());
  return pack;
}

}  // namespace benchpack
