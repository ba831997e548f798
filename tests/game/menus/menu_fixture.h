// The navigation screens on the default content pack (real picture sizes, so
// taps land where a person's would), with a settings store in a fresh folder,
// the recording audio and the scripted host.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "game/app/AppDelegate.h"
#include "game/platform/ScriptedHost.h"

namespace menutest {

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The running screen (the layer inside the running scene), or null.
  eng::Node* screen() const;
  std::string screenName() const;
  template <class T>
  T* screenAs() const {
    return dynamic_cast<T*>(screen());
  }
  eng::Node* find(const std::string& name) const;
  // The centre of a named node on the screen, for tap.
  std::string at(const std::string& name) const;
  // A runner script, run as --script runs it.
  void script(const std::string& text);
  void frames(int n);
  // Host methods called so far, by name.
  std::vector<std::string> hostMethods() const;
  int count(const std::string& method) const;

  // The application of the run, as the program has one, and the record it owns:
  // the start scenes and the screens get it.
  GameData& gd() const { return app_->record(); }
  // A new start of the program on the same store: a fresh application and record
  // (the once-per-run markers clear) for the start scenes and screens.
  void restartRun();

  ScriptedHost* host_ = nullptr;
  std::string dir;
  std::unique_ptr<AppDelegate> app_;
};

}  // namespace menutest
