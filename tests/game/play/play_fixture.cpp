/*
 * Builds a throwaway game environment for each test, opens a play scene in it and drives that
 * scene frame by frame. SetUp resets the engine's global objects, points resources and settings at
 * a fresh folder and creates the player record. The test then writes its object and stage tables,
 * and startStage hands the record to the scene. From there the frame helpers advance the game,
 * while the find helpers read the scene on screen and need one to be open. TearDown takes it all
 * apart again.
 */
#include "tests/game/play/play_fixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/audio/audio.h"
#include "engine/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/input_commands.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/audio/null/audio_null.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/runner.h"
#include "engine/settings_store.h"
#include "engine/render/texture.h"
#include "game/data/GameData.h"
#include "game/play/PlayStart.h"
#include "game/ui/Dialog.h"

namespace fs = std::filesystem;

namespace playtest {

void PlayTest::SetUp() {
  eng::debuglog::setEcho(false);
  eng::Director::get().reset();
  eng::EventDispatcher::get().reset();
  eng::debuglog::clear();
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps two processes running the same test out of each other's files.
  dir = (fs::path(SILKHAND_BINARY_DIR) / "test-tmp" /
         (std::string(info->test_suite_name()) + "." + info->name() + "-" + std::to_string(::getpid())))
            .string();
  fs::remove_all(dir);
  fs::create_directories(dir + "/data");
  fs::create_directories(dir + "/content");
  eng::resources::setRoot(dir + "/content");
  eng::TextureCache::clear();
  eng::SettingsStore::open(dir + "/data");
  // gd() dereferences record_, so the record must exist before the language is set.
  record_ = std::make_unique<GameData>();
  gd().setLanguage("EN");
  eng::setAudio(std::make_unique<eng::NullAudio>());
  // A fixed seed makes the random draws repeat from run to run.
  eng::random::seed(1);
  eng::registerInputCommands();

  // What the scene shows and the runner taps on.
  for (const char* p :
       {"images/HelpBtnTime.png", "images/HelpBtnHint.png", "images/PauseBtn.png", "images/MoneyBG.png"})
    picture(p, 90, 90);
  picture("images/ObjectPic/10101.png");
  for (int id : {27400, 27401, 27402, 27403, 27501, 27502, 27503})
    picture("images/ObjectPic/" + std::to_string(id) + ".png");
  picture("images/MsgLayer/MsgLayer.png", 560, 420);
  picture("images/MsgLayer/CloseBtnEN.png", 200, 80);
  picture("images/MsgLayer/GoBtnEN.png", 200, 80);
  picture("images/MsgLayer/TitleEN.png", 300, 60);
  writeFile("EnemyLocationData.csv", "");
}

// The director is reset first, while the record handed to its scenes still exists; the folder goes
// last.
void PlayTest::TearDown() {
  eng::Director::get().reset();
  eng::EventDispatcher::get().reset();
  record_.reset();
  eng::TextureCache::clear();
  fs::remove_all(dir);
}

// Replaces an existing file. The stream is a temporary, so the text is flushed and closed before
// the method returns.
void PlayTest::writeFile(const std::string& name, const std::string& text) {
  auto path = fs::path(dir) / "content" / name;
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// An existing picture is kept, so the first size asked for wins and a later call with another size
// changes nothing.
std::string PlayTest::picture(const std::string& name, int w, int h) {
  auto path = fs::path(dir) / "content" / name;
  if (fs::exists(path)) return name;
  fs::create_directories(path.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 90, 140, 200, 255));
  IMG_SavePNG(s, path.string().c_str());
  SDL_FreeSurface(s);
  return name;
}

void PlayTest::writeObjects(int n) {
  std::vector<std::string> rows, ex;
  for (int id = 1; id <= n; ++id) {
    // Object 5 gets 10501 and 10502, object 6 gets 10601 and 10602; the line for object 6 below
    // then appends 10501 as its third picture.
    const int a = 10000 + 100 * id + 1, b = a + 1;
    std::string row = std::to_string(id) + ",物" + std::to_string(id) + ",物" + std::to_string(id) + ",Object " +
                      std::to_string(id) + "," + std::to_string(a) + "," + std::to_string(b);
    if (id == 6) row += ",10501";
    rows.push_back(row);
    ex.push_back(std::to_string(id) + ",JP" + std::to_string(id) + ",KO" + std::to_string(id) + ",DE" +
                 std::to_string(id));
  }
  writeObjectRows(rows, ex);
}

void PlayTest::writeObjectRows(const std::vector<std::string>& rows, const std::vector<std::string>& exRows) {
  std::string text, ex;
  for (const auto& r : rows) {
    text += r + "\n";
    // Every picture column gets a picture.
    std::stringstream ss(r);
    std::string f;
    // Cells are split at every comma, with no quoting. Counting from 0, pictures start at column
    // 4, after the id and three names.
    for (int c = 0; std::getline(ss, f, ','); ++c)
      if (c >= 4 && !f.empty()) picture("images/ObjectPic/" + f + ".png");
  }
  for (const auto& r : exRows) ex += r + "\n";
  writeFile("ObjectData.csv", text);
  writeFile("ObjectDataEx.csv", ex);
}

void PlayTest::writeStages(const std::map<int, StageDef>& stages) {
  // Rows carry no stage number, only their position, so gaps up to the largest key must be filled.
  // An empty map still gives one default stage.
  const int last = stages.empty() ? 1 : stages.rbegin()->first;
  std::string stage, enemy;
  for (int n = 1; n <= last; ++n) {
    StageDef def;
    def.targets = {{1, 1}};
    if (auto it = stages.find(n); it != stages.end()) def = it->second;
    // One cell for the pages plus 24 pairs of id and count; unused pairs stay 0 and targets past
    // the 24th are dropped.
    std::vector<int> row(49, 0);
    row[0] = def.pages;
    for (size_t i = 0; i < def.targets.size() && i < 24; ++i) {
      // Target index 3, the first of round 2, lands in columns 7 and 8, where findWrongSlot looks
      // for it.
      row[2 * i + 1] = def.targets[i].first;
      row[2 * i + 2] = def.targets[i].second;
    }
    for (size_t c = 0; c < row.size(); ++c) stage += (c ? "," : "") + std::to_string(row[c]);
    stage += "\n";
    for (size_t c = 0; c < def.enemy.size(); ++c) enemy += (c ? "," : "") + std::to_string(def.enemy[c]);
    enemy += "\n";
  }
  writeFile("StageData.csv", stage);
  writeFile("EnemyData.csv", enemy);
}

// A failed ASSERT leaves only this method; the calling test runs on unless it checks for the
// failure.
void PlayTest::startStage(int n, bool untilPlay) {
  std::string error;
  ASSERT_TRUE(startPlayScene(gd(), n, error)) << error;
  ASSERT_NE(gs(), nullptr);
  if (untilPlay) {
    ASSERT_TRUE(runUntilState(GameScene::kPlaying));
  }
}

void PlayTest::frames(int n) {
  for (int i = 0; i < n; ++i) eng::Director::get().tick(1.0 / 60.0);
}

void PlayTest::untilBoardGone() {
  // 300 frames are 5 s of game time, enough for the 4 s board. A scene that has gone also ends the
  // wait.
  for (int i = 0; i < 300 && gs() && ui::Dialog::anyShown(gs(), &ui::Dialog::holdsScreen); ++i) frames(1);
  ASSERT_FALSE(gs() && ui::Dialog::anyShown(gs(), &ui::Dialog::holdsScreen));
}

bool PlayTest::runUntilState(int state, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    // Tested before each tick, so a state already reached costs no frame; the return after the
    // loop covers the last tick.
    if (gs() && gs()->gameState == state) return true;
    frames(1);
  }
  return gs() && gs()->gameState == state;
}

std::pair<int, int> PlayTest::findKind(int kind) const {
  for (int p = 0; p < gs()->pages(); ++p)
    for (int s = 0; s < GameScene::kSlots; ++s)
      if (gs()->getSlotKind(p, s) == kind) return {p, s};
  return {-1, -1};
}

std::pair<int, int> PlayTest::findWrongSlot() const {
  std::set<int> ids;
  const int r = gd().curRound();
  // Rounds count from 1: round 2, target 1 reads column 6 + 2 + 1 = 9.
  for (int t = 0; t < 3; ++t) ids.insert(gs()->getStageRow()[6 * (r - 1) + 2 * t + 1]);
  for (int p = 0; p < gs()->pages(); ++p) {
    for (int s = 0; s < GameScene::kSlots; ++s) {
      const int k = gs()->getSlotKind(p, s), pic = gs()->getSlotPicture(p, s);
      // Objects 5 and 6 share a picture; prizes are always a good tap.
      if (ids.count(k) || k == 5 || k == 6 || k >= 174) continue;
      if (pic >= 27400) continue;
      if (!gs()->objectButton(p, s)->isShown()) continue;
      return {p, s};
    }
  }
  // Callers must check for -1 before using the pair as page and slot.
  return {-1, -1};
}

eng::Vec2 PlayTest::screenPos(int page, int slot) const {
  // The scroll offset is read now, so the position is stale once the content scrolls.
  return GameScene::slotPosition(page, slot) + eng::Vec2(gs()->contentOffsetX(), 0);
}

void PlayTest::script(const std::string& text) {
  std::vector<eng::ScriptLine> lines;
  std::string error;
  // The whole text is parsed first, so a script with a bad line runs none of its steps.
  ASSERT_TRUE(eng::Runner::get().parseScript(text, lines, error)) << error;
  ASSERT_TRUE(eng::Runner::get().runScript(lines, error)) << error;
}

int PlayTest::coins() const {
  return gd().getUserCoin();
}

std::vector<std::string> PlayTest::effects() {
  return eng::audio().takeEffects();
}

}  // namespace playtest
