// The library's entry from a Java VM and the two natives of the host activity
// class.
#include "game/app/jni/jni_entry.h"

#include <cstdio>
#include <exception>
#include <functional>
#include <string>

#include "engine/main_queue.h"
#include "game/app/host_natives.h"
#include "game/platform/HostBridge.h"
#include "game/platform/jni/jni_text.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace {

JavaVM* g_vm = nullptr;
jclass g_activity = nullptr;

// The native entry's one line for the platform log, under the tag "main".
void entryLine(const char* text) {
#ifdef __ANDROID__
  __android_log_write(ANDROID_LOG_DEBUG, "main", text);
#else
  std::fprintf(stderr, "D/main: %s\n", text);
#endif
}

// Host calls come on the main thread (inside a host call or between frames)
// and run at once; a host thread's call waits for the next frame.
void onMain(std::function<void()> work) {
  if (eng::mainqueue::onMainThread())
    work();
  else
    eng::mainqueue::post(std::move(work));
}

void JNICALL nativePaySuccessJni(JNIEnv*, jclass, jint coins) {
  try {
    paymentArrived(coins);
  } catch (const std::exception&) {
    // Out of memory while posting: nothing may cross into the VM.
  }
}

void JNICALL messageBoxJni(JNIEnv* env, jclass, jstring message, jstring title) {
  try {
    onMain([m = jnitext::toUtf8(env, message), t = jnitext::toUtf8(env, title)] { MessageBox(m, t); });
  } catch (const std::exception&) {
  }
}

// What registering failed on: the pending exception described and cleared.
std::string failure(JNIEnv* env) {
  jthrowable thrown = env->ExceptionOccurred();
  if (!thrown) return "no exception";
  env->ExceptionClear();
  std::string what = jnitext::describe(env, thrown);
  env->DeleteLocalRef(thrown);
  return what;
}

// "natives registered", or what failed: the class is missing, or it does not
// declare the natives as the library has them.
std::string registerActivity(JNIEnv* env) {
  jclass c = env->FindClass(AppActivityClassName.c_str());
  if (!c) return "not found (" + failure(env) + ")";
  static const JNINativeMethod natives[] = {
      {const_cast<char*>("nativePaySuccess"), const_cast<char*>("(I)V"), reinterpret_cast<void*>(nativePaySuccessJni)},
      {const_cast<char*>("MessageBox"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
       reinterpret_cast<void*>(messageBoxJni)},
  };
  std::string result = "natives registered";
  if (env->RegisterNatives(c, natives, 2) != JNI_OK)
    result =
        "found, but its natives nativePaySuccess (I)V and MessageBox (Ljava/lang/String;Ljava/lang/String;)V "
        "could not be registered (" +
        failure(env) + ")";
  g_activity = static_cast<jclass>(env->NewGlobalRef(c));
  env->DeleteLocalRef(c);
  return result;
}

}  // namespace

namespace jnientry {
JavaVM* vm() {
  return g_vm;
}
jclass activityClass() {
  return g_activity;
}
}  // namespace jnientry

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  g_vm = vm;
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  const std::string activity = registerActivity(env);
  const std::string headless = jnientry::registerHeadless(env);
  std::string line = "silkhand native library loaded; host activity " + AppActivityClassName + " " + activity +
                     (headless.empty() ? "" : "; headless glue " + headless);
  entryLine(line.c_str());
  return JNI_VERSION_1_6;
}
