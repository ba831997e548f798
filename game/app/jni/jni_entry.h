// What the library keeps from its load into a Java VM (JNI_OnLoad, in
// jni_entry.cpp): the VM, the host activity class, and the natives it
// registered. The two natives of the host activity class hand their work to
// the main thread: run at once when called there, else posted to the
// main-thread queue for the start of the next frame.
#pragma once
#include <jni.h>

#include <string>

namespace jnientry {

// The VM the library was loaded into; null before JNI_OnLoad.
JavaVM* vm();
// A global reference to the host activity class, or null when the loading
// class loader does not know it (a tool that uses only the headless glue).
jclass activityClass();

// Registers the natives of com/silkhand/game/Headless (headless_glue.cpp):
// "registered", "" when the class is not there, or what failed; no exception
// is left pending.
std::string registerHeadless(JNIEnv* env);

}  // namespace jnientry
