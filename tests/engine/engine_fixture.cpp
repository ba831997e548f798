/*
 * Gives each engine test its own director state, scene and content folder. SetUp resets the
 * director and changes the root before it runs the new scene, and TearDown lets go of the scene
 * before it resets the director and clears the textures. writePicture writes below the current
 * root, so freshContentRoot has to come first.
 */
#include "tests/engine/engine_fixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/render/texture.h"

namespace fs = std::filesystem;

namespace testutil {

std::string freshContentRoot() {
  static int counter = 0;
  // The process id keeps parallel runs apart, the counter the folders of one run.
  auto dir =
      fs::temp_directory_path() / ("silkhand-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  fs::remove_all(dir);
  fs::create_directories(dir);
  eng::resources::setRoot(dir.string());
  // Textures loaded under the former root must not carry over.
  eng::TextureCache::clear();
  return dir.string();
}

std::string writePicture(const std::string& name, int w, int h) {
  auto path = fs::path(eng::resources::root()) / name;
  fs::create_directories(path.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
  IMG_SavePNG(s, path.string().c_str());
  SDL_FreeSurface(s);
  return name;
}

void EngineTest::SetUp() {
  eng::debuglog::setEcho(false);
  eng::debuglog::clear();
  eng::Director::get().reset();
  freshContentRoot();
  scene_ = eng::Scene::create();
  eng::Director::get().runWithScene(scene_);
}

void EngineTest::TearDown() {
  scene_.reset();
  eng::Director::get().reset();
  eng::TextureCache::clear();
}

void EngineTest::frames(int n) {
  for (int i = 0; i < n; ++i) eng::Director::get().tick(1.0 / 60.0);
}

}  // namespace testutil
