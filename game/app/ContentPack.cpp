#include "game/app/ContentPack.h"

#include <cstdio>
#include <cstdlib>

#include "engine/resources.h"
#include "engine/window/sdl/message_box.h"
#include "game/data/Language.h"
#include "game/data/Tables.h"

std::vector<std::string> requiredPackFiles() {
  std::vector<std::string> files = {tables::kStageDataFile, tables::kObjectDataFile, tables::kObjectDataExFile,
                                    tables::kEnemyDataFile, tables::kEnemyLocationDataFile,
                                    "images/StartPageBG.jpg"};
  for (const char* code : lang::kCodes) {
    files.push_back(std::string("images/GameNamePic") + code + ".png");
    files.push_back(std::string("images/StartBtn") + code + ".png");
  }
  return files;
}

bool locateContentPack(const eng::RunOptions& opts) {
  const auto places =
      eng::resources::packPlaces(opts.content, std::getenv("SILKHAND_CONTENT"), eng::resources::executableDirectory());
  const eng::resources::PackSearch found = eng::resources::findPack(places, requiredPackFiles());
  if (found.ok()) {
    eng::resources::setRoot(found.dir);
    return true;
  }
  const std::string message = found.message();
  std::fprintf(stderr, "silkhand: %s\n", message.c_str());
  // A player who started the game from a menu sees no terminal. Without a
  // display the box cannot open, and standard error has said it all.
  if (!opts.headless) eng::sdl::showErrorBox("Silkhand cannot start", message);
  return false;
}
