#include "game/platform/SDKInterfaceJNI.h"

#include "game/platform/HostBridge.h"

namespace {
// Made once: next to a JNI call, making the string would be a fair part of a call's cost.
const std::string kVoidSignature = "()V";
}  // namespace

void SDKInterfaceJNI::callJavaVoidVoid(const std::string& name) {
  host().call(AppActivityClassName, name, kVoidSignature);
}

int SDKInterfaceJNI::callJavaVoidInt(const std::string& name) {
  return host().callInt(AppActivityClassName, name);
}
