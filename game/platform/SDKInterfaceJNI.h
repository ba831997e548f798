// The game's calls to the host activity by method name (see game/platform/HostBridge.h).
// An empty process-wide singleton: it keeps no state of its own.
#pragma once
#include <string>

class SDKInterfaceJNI {
 public:
  static SDKInterfaceJNI* getInstance();
  // Calls the "()V" method; skipped when the host has none.
  void callJavaVoidVoid(const std::string& name);
  // Calls the "()I" method and returns its answer; 0 when the host has none.
  int callJavaVoidInt(const std::string& name);

 private:
  SDKInterfaceJNI() = default;
};
