// Validation of a content pack: the five tables, the layout files and every
// resource file the game opens by name.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace contentcheck {

struct Options {
  std::string dir;
  std::string resourceList;      // text of the required-names list
  std::string resourceListName;  // how messages name it
  bool decode = true;            // also open pictures, sounds, music and fonts with the game's decoders
  std::string sources;           // the game's sources: when given, every text is measured against its box
  // Also look for the pictures, sounds and briefing cards of the obstacle kinds (game/data/ObstacleKinds.h).
  bool kindFiles = true;
};

struct Report {
  std::vector<std::string> errors;  // "FILE:LINE: message"
  std::vector<std::string> notes;   // "FILE:LINE: note: ..." (what a library said of a file it loaded)
  int stages = 0, objects = 0, files = 0;
};

// The files the checks read whole, by their names in the pack: the five tables
// and the layout files. A name that is not here is a missing file.
using PackTexts = std::map<std::string, std::string>;
// Those of them that are in the folder, read from it.
PackTexts readPackTexts(const std::string& dir);
// The checks over texts already read; every other file is looked for in options.dir.
Report checkPack(const Options& options, const PackTexts& texts);
// The same with the texts read from options.dir first.
Report checkPack(const Options& options);

}  // namespace contentcheck
