#include "game/platform/SDKInterfaceJNI.h"

#include "game/platform/HostBridge.h"

SDKInterfaceJNI* SDKInterfaceJNI::getInstance() {
  static auto* instance = new SDKInterfaceJNI();
  return instance;
}

void SDKInterfaceJNI::CallJavaVoidVoid(const std::string& name) { host().call(AppActivityClassName, name, "()V"); }

int SDKInterfaceJNI::CallJavaVoidInt(const std::string& name) {
  return host().call(AppActivityClassName, name, "()I").value_or(0);
}
