// The application object: sets up the view and the frame rate and opens the
// first scene. Going to the background only stops the frame loop.
#pragma once
#include "engine/application.h"

class AppDelegate : public eng::Application {
 public:
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};
