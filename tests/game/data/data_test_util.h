// A settings store and content root of its own for each data test.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/settings_store.h"
#include "game/data/GameData.h"

class DataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::debuglog::setEcho(false);
    eng::debuglog::clear();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = (std::filesystem::path(SILKHAND_BINARY_DIR) / "test-tmp" /
           (std::string(info->test_suite_name()) + "." + info->name() + "-" + std::to_string(::getpid())))
              .string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/data");
    std::filesystem::create_directories(dir + "/content");
    oldRoot = eng::resources::root();
    eng::resources::setRoot(dir + "/content");
    restart();
  }
  void TearDown() override {
    record_.reset();
    eng::resources::setRoot(oldRoot);
    std::filesystem::remove_all(dir);
  }
  // A new start of the program: the record is built again over the stored state.
  void restart() {
    record_.reset();
    eng::SettingsStore::open(dir + "/data");
    record_ = std::make_unique<GameData>();
  }
  // What a separate reader of the file on disk sees (proves a flush happened).
  eng::SettingsStore onDisk() { return eng::SettingsStore(dir + "/data"); }
  void writeContent(const std::string& name, const std::string& bytes) {
    std::ofstream(dir + "/content/" + name, std::ios::binary) << bytes;
  }
  GameData& gd() { return *record_; }

  std::string dir, oldRoot;
  std::unique_ptr<GameData> record_;
};
