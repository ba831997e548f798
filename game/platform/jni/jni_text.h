// Texts across JNI: Java strings read and made as UTF-16 (never through JNI's
// modified UTF-8, which splits emoji), a thrown exception described for the
// log, and exceptions raised for the Java caller of a native.
#pragma once
#include <jni.h>

#include <string>

namespace jnitext {

// The string's text in UTF-8; "" for null.
std::string toUtf8(JNIEnv* env, jstring s);
// A new local Java string with the text (malformed UTF-8 shows as U+FFFD);
// null only when the VM is out of memory (an OutOfMemoryError is then pending).
jstring toJava(JNIEnv* env, const std::string& text);
// "java.lang.IllegalStateException: message" (the throwable's toString); leaves
// no exception pending.
std::string describe(JNIEnv* env, jthrowable thrown);
// Raises a new exception of the class ("java/lang/IllegalArgumentException")
// for the native's Java caller.
void raise(JNIEnv* env, const char* className, const std::string& message);

}  // namespace jnitext
