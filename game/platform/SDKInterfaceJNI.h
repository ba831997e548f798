// The game's calls to the host activity by method name (see game/platform/HostBridge.h).
// It keeps no state of its own: two static calls on the host of the run.
#pragma once
#include <string>

class SDKInterfaceJNI {
 public:
  // Calls the "()V" method; skipped when the host has none.
  static void callJavaVoidVoid(const std::string& name);
  // Calls the "()I" method and returns its answer; 0 when the host has none.
  static int callJavaVoidInt(const std::string& name);

  SDKInterfaceJNI() = delete;
};
