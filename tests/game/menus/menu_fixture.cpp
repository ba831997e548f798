/*
 * Builds a complete game run around each menu test and takes it down afterwards. SetUp resets the
 * engine's singletons, opens a settings store in a private folder, and hands the record owned by
 * app_ to the payments, the play scene and the menus. The helpers then read the running scene, or
 * drive it by runner scripts and hand-ticked frames. Whatever was given the record must be
 * released or pointed at a new one whenever app_ is replaced.
 */
#include "tests/game/menus/menu_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/audio/audio.h"
#include "engine/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/input_commands.h"
#include "engine/log.h"
#include "engine/audio/null/audio_null.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/runner.h"
#include "engine/settings_store.h"
#include "engine/render/texture.h"
#include "game/app/host_natives.h"
#include "game/data/GameData.h"
#include "game/menus/MenuStart.h"
#include "game/play/PlayStart.h"

namespace fs = std::filesystem;

namespace menutest {

void MenuTest::SetUp() {
  const fs::path pack = fs::path(SILKHAND_BINARY_DIR) / "content";
  if (!fs::exists(pack / "images" / "StartPageBG.jpg")) GTEST_SKIP() << "no content pack";
  eng::debuglog::setEcho(false);
  eng::Director::get().reset();
  eng::EventDispatcher::get().reset();
  eng::debuglog::clear();
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Test name and process id keep parallel runs out of each other's folders.
  dir = (fs::path(SILKHAND_BINARY_DIR) / "test-tmp" /
         (std::string(info->test_suite_name()) + "." + info->name() + "-" + std::to_string(::getpid())))
            .string();
  fs::remove_all(dir);
  fs::create_directories(dir);
  eng::resources::setRoot(pack.string());
  eng::TextureCache::clear();
  eng::SettingsStore::open(dir);
  app_ = std::make_unique<AppDelegate>();
  eng::setAudio(std::make_unique<eng::NullAudio>());
  eng::random::seed(1);
  eng::platform::setDesktopLanguage("");  // the device says "en" unless a test says otherwise
  auto h = std::make_unique<ScriptedHost>(false);
  // host_ only observes; the pointer must be read before the next line moves ownership away.
  host_ = h.get();
  setHost(std::move(h));
  setPurchaseListener(nativePaySuccess);
  creditPaymentsTo(&gd());
  eng::registerInputCommands();
  // Other tests install stand-ins of their own; these are the real screens.
  registerPlayScene(gd());
  registerMenus(gd());
}

// The scenes go first because they use the old record, which dies when app_ is reassigned. The
// registrations then repeat for the new record; store, host and audio stay.
void MenuTest::restartRun() {
  eng::Director::get().reset();
  app_ = std::make_unique<AppDelegate>();
  creditPaymentsTo(&gd());
  registerPlayScene(gd());
  registerMenus(gd());
}

void MenuTest::TearDown() {
  eng::Director::get().reset();
  eng::EventDispatcher::get().reset();
  setHost(nullptr);
  creditPaymentsTo(nullptr);
  app_.reset();
  eng::TextureCache::clear();
  // dir is still empty when SetUp skipped, since TearDown runs even then.
  if (!dir.empty()) fs::remove_all(dir);
}

eng::Node* MenuTest::screen() const {
  eng::Scene* s = eng::Director::get().getRunningScene();
  if (!s || s->getChildren().empty()) return nullptr;
  return s->getChildren().front().get();
}

std::string MenuTest::screenName() const {
  eng::Node* s = screen();
  return s ? s->className() : "";
}

eng::Node* MenuTest::find(const std::string& name) const {
  eng::Scene* s = eng::Director::get().getRunningScene();
  return s ? s->findNodeByName(name) : nullptr;
}

// A box at 100,200 sized 50 by 30 gives "125.0 215.0". A missing node fails the test but still
// yields coordinates that parse.
std::string MenuTest::at(const std::string& name) const {
  eng::Node* n = find(name);
  EXPECT_NE(n, nullptr) << name;
  if (!n) return "0 0";
  const eng::Rect b = n->getWorldBoundingBox();
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.1f %.1f", b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2);
  return buf;
}

void MenuTest::script(const std::string& text) {
  std::vector<eng::ScriptLine> lines;
  std::string error;
  ASSERT_TRUE(eng::Runner::get().parseScript(text, lines, error)) << error;
  ASSERT_TRUE(eng::Runner::get().runScript(lines, error)) << error;
}

// Game time advances by ticks, not by the clock: 40 frames are two thirds of a second.
void MenuTest::frames(int n) {
  for (int i = 0; i < n; ++i) eng::Director::get().tick(1.0 / 60.0);
}

std::vector<std::string> MenuTest::hostMethods() const {
  std::vector<std::string> out;
  for (const auto& c : host_->calls()) out.push_back(c.method);
  return out;
}

int MenuTest::count(const std::string& method) const {
  auto m = hostMethods();
  return static_cast<int>(std::count(m.begin(), m.end(), method));
}

}  // namespace menutest
