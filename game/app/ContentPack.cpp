#include "game/app/ContentPack.h"

#include <cstdio>
#include <cstdlib>

#include "engine/render/picture.h"
#include "engine/resources.h"
#include "engine/window/sdl/message_box.h"
#include "game/data/Language.h"
#include "game/data/Tables.h"

namespace {
// The title's background: the first picture every run shows.
constexpr const char* kTitlePicture = "images/StartPageBG.jpg";
}  // namespace

std::vector<std::string> requiredPackFiles() {
  std::vector<std::string> files = {tables::kStageDataFile, tables::kObjectDataFile,        tables::kObjectDataExFile,
                                    tables::kEnemyDataFile, tables::kEnemyLocationDataFile, kTitlePicture};
  for (const lang::Language& l : lang::languages()) {
    files.push_back(std::string("images/GameNamePic") + l.code + ".png");
    files.push_back(std::string("images/StartBtn") + l.code + ".png");
  }
  return files;
}

std::string unplayablePackFault() {
  HCSVFile stageFile, objectFile;
  stageFile.openFile(tables::kStageDataFile);
  objectFile.openFile(tables::kObjectDataFile);
  const tables::StageTable stages(stageFile);
  const tables::ObjectTable objects(objectFile, objectFile);
  // An object can be shown when one of its picture ids names a picture of the pack.
  bool object = false;
  for (int id = 1; id <= objects.objectCount() && !object; ++id)
    for (const auto& picture : objects.pictureIds(id))
      if (eng::resources::exists(tables::objectPicturePath(picture))) {
        object = true;
        break;
      }
  if (!object) return std::string(tables::kObjectDataFile) + " has no object row with a picture the pack holds";
  // A stage can be played when it has pages and a first target the object table holds.
  bool stage = false;
  for (int n = 1; n <= stageFile.getRows() && !stage; ++n)
    stage = stages.pages(n) >= 1 && stages.pages(n) <= rules::kMaxPages && stages.isTarget(n, 1, 0) &&
            stages.targetId(n, 1, 0) <= objects.objectCount();
  if (!stage)
    return std::string(tables::kStageDataFile) + " has no playable stage row (pages 1 to " +
           std::to_string(rules::kMaxPages) + " and a first target of an object in " + tables::kObjectDataFile + ")";
  const auto title = eng::resources::readFile(kTitlePicture);
  eng::DecodedPicture* decoded = title ? eng::picture::decode(kTitlePicture, *title) : nullptr;
  if (!decoded) return std::string(kTitlePicture) + " is not a picture the game can decode";
  eng::picture::release(decoded);
  return "";
}

bool locateContentPack(const eng::RunOptions& opts) {
  const auto places =
      eng::resources::packPlaces(opts.content, std::getenv("SILKHAND_CONTENT"), eng::resources::executableDirectory());
  const eng::resources::PackSearch found = eng::resources::findPack(places, requiredPackFiles());
  std::string message = found.message();
  if (found.ok()) {
    eng::resources::setRoot(found.dir);
    // Every file is there, but a damaged one must not start a game that shows
    // the title and then cannot open a stage.
    const std::string fault = unplayablePackFault();
    if (fault.empty()) return true;
    message = "the content pack in " + found.dir + " cannot be played: " + fault +
              ".\nMake the pack again (cmake --build build) or reinstall the game.";
  }
  std::fprintf(stderr, "silkhand: %s\n", message.c_str());
  // A player who started the game from a menu sees no terminal. Without a
  // display the box cannot open, and standard error has said it all.
  if (!opts.headless) eng::sdl::showErrorBox("Silkhand cannot start", message);
  return false;
}
