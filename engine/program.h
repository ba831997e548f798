// Who the engine runs for. The engine knows no game: the game says at start-up
// what the program is called and where its things live, and the runner, the
// settings store, the content search and the window take it from here.
#pragma once
#include <string>

namespace eng::program {

struct Identity {
  // In messages ("NAME: ..."), the usage text and the installed pack's folder (../share/NAME/content).
  std::string name = "engine";
  // The window's title.
  std::string title = "engine";
  // The settings store's folder under the XDG data home (NAME-data in the working folder when there is none).
  std::string dataFolder = "engine";
  // The environment variable that names the content pack.
  std::string contentVariable = "ENGINE_CONTENT";
  // The start scenes, as the usage text and the unknown-scene message list them.
  std::string scenes;
  // The manual page the usage text points to ("NAME(6)"; none when empty).
  std::string manualPage;
  // The scene a run without --start begins with (a recorded session names it).
  std::string firstScene;
};

void setIdentity(Identity identity);
const Identity& identity();

}  // namespace eng::program
