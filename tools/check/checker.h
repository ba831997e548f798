// Validation of a content pack: the five tables, the layout files and every
// resource file the game opens by name.
#pragma once
#include <string>
#include <vector>

namespace contentcheck {

struct Options {
  std::string dir;
  std::string resourceList;      // text of the required-names list
  std::string resourceListName;  // how messages name it
  bool decode = true;            // also open pictures, sounds, music and fonts with SDL
};

struct Report {
  std::vector<std::string> errors;  // "FILE:LINE: message"
  int stages = 0, objects = 0, files = 0;
};

Report checkPack(const Options& options);

}  // namespace contentcheck
