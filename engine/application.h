// The application object the platform creates once per process. The backend or
// the headless runner calls these at the three moments of the process's life.
#pragma once

namespace eng {

class Application {
 public:
  Application();
  virtual ~Application();
  static Application* getInstance();
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;
};

}  // namespace eng
