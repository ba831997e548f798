#include "game/platform/jni/jni_text.h"

#include "game/platform/utf16.h"

namespace jnitext {

std::string toUtf8(JNIEnv* env, jstring s) {
  if (!s) return "";
  std::u16string units(static_cast<size_t>(env->GetStringLength(s)), u'\0');
  static_assert(sizeof(jchar) == sizeof(char16_t));
  env->GetStringRegion(s, 0, static_cast<jsize>(units.size()), reinterpret_cast<jchar*>(units.data()));
  return hosttext::toUtf8(units);
}

jstring toJava(JNIEnv* env, const std::string& text) {
  std::u16string units = hosttext::toUtf16(text);
  return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string describe(JNIEnv* env, jthrowable thrown) {
  if (!thrown) return "an exception";
  std::string what = "an exception";
  jclass objectClass = env->FindClass("java/lang/Object");
  if (objectClass) {
    jmethodID toString = env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
    if (toString) {
      auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
      if (!env->ExceptionCheck() && text) what = toUtf8(env, text);
      if (text) env->DeleteLocalRef(text);
    }
    env->DeleteLocalRef(objectClass);
  }
  env->ExceptionClear();  // a toString that throws as well is not described
  return what;
}

void raise(JNIEnv* env, const char* className, const std::string& message) {
  if (env->ExceptionCheck()) return;  // one already on its way
  jclass c = env->FindClass(className);
  if (!c) return;  // NoClassDefFoundError is pending instead
  // Built from a Java string, not ThrowNew's modified UTF-8: the message may
  // hold a path in any script.
  jmethodID make = env->GetMethodID(c, "<init>", "(Ljava/lang/String;)V");
  jstring text = make ? toJava(env, message) : nullptr;
  jobject thrown = text ? env->NewObject(c, make, text) : nullptr;
  if (thrown) env->Throw(static_cast<jthrowable>(thrown));
  if (thrown) env->DeleteLocalRef(thrown);
  if (text) env->DeleteLocalRef(text);
  env->DeleteLocalRef(c);
}

}  // namespace jnitext
