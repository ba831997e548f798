// The store prompts on an engine test scene: a fresh settings store, a scripted
// host whose calls are recorded, a wall clock the test moves, and taps through
// the real dispatcher.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/event_dispatcher.h"
#include "engine/platform.h"
#include "engine/settings_store.h"
#include "game/data/GameData.h"
#include "game/platform/ScriptedHost.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/phone_host.h"

namespace storetest {

class PromptTest : public testutil::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::EventDispatcher::get().reset();
    eng::platform::clearAlerts();
    dataDir = (std::filesystem::path(SILKHAND_BINARY_DIR) / "test-tmp" /
               (std::string("prompts-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                std::to_string(::getpid())))
                  .string();
    std::filesystem::remove_all(dataDir);
    eng::SettingsStore::open(dataDir);
    record_ = std::make_unique<GameData>();
    gd().setLanguage("EN");
    auto h = std::make_unique<ScriptedHost>(false);
    host = h.get();
    // The prompts as a phone runs them; the desktop's messages have tests of their own.
    testutil::actAsPhone(*host);
    setHost(std::move(h));
    setNow(2000000000);
  }
  void TearDown() override {
    eng::EventDispatcher::get().reset();
    setHost(nullptr);
    eng::platform::clearAlerts();
    eng::platform::useSystemClock();
    record_.reset();
    std::filesystem::remove_all(dataDir);
    EngineTest::TearDown();
  }

  GameData& gd() const { return *record_; }
  std::unique_ptr<GameData> record_;

  // The wall clock reads `seconds`; calendar time in UTC.
  void setNow(int64_t seconds) {
    now = seconds;
    eng::platform::setClockForTesting([this] { return now; }, 0);
  }
  void tap(eng::Vec2 at) { tap(at, at); }
  // A finger that goes down at one point and up at another.
  void tap(eng::Vec2 down, eng::Vec2 up) {
    eng::EventDispatcher::get().touchBegan(0, down);
    eng::EventDispatcher::get().touchMoved(0, up);
    eng::EventDispatcher::get().touchEnded(0, up);
  }
  // Host methods called since the last look, by name.
  std::vector<std::string> hostCalls() {
    std::vector<std::string> out;
    for (size_t i = seenCalls; i < host->calls().size(); ++i) out.push_back(host->calls()[i].method);
    seenCalls = host->calls().size();
    return out;
  }
  std::vector<std::string> alertMessages() const {
    std::vector<std::string> out;
    for (const auto& a : eng::platform::raisedAlerts()) out.push_back(a.message);
    return out;
  }
  int storedCoins() const { return eng::SettingsStore(dataDir).getIntegerForKey("iUserCoin", 2000); }
  int stored(const std::string& key) const { return eng::SettingsStore(dataDir).getIntegerForKey(key, 0); }

  std::string dataDir;
  ScriptedHost* host = nullptr;
  size_t seenCalls = 0;
  int64_t now = 0;
};

}  // namespace storetest
