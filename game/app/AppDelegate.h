// The application object: owns the player record of the run, sets up the view
// and the frame rate and opens the first scene. Going to the background only
// stops the frame loop.
#pragma once
#include "engine/application.h"
#include "game/data/GameData.h"

class AppDelegate : public eng::Application {
 public:
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;

  // The record every screen of the run is handed (setupServices gives it to the start scenes).
  GameData& record() { return record_; }

 private:
  GameData record_;
};
