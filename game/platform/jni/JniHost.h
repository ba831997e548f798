// The host of a run inside a Java VM (the Android activity, the Java tests):
// each host call is a static method of the named class, found by class, name
// and signature through JNI. The class (a global reference) and each method ID
// are looked up once and kept, so a call after the first is one JNI call. A
// method the class lacks is skipped with one debug line the first time and in
// silence after; an exception thrown by a host method is cleared and logged,
// never left pending for the game's next JNI call. Called on the main thread.
#pragma once
#include <jni.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/platform/HostBridge.h"

class JniHost : public HostBridge {
 public:
  // knownClass: a global reference to the host activity class found while the
  // library loaded (a thread started natively cannot find application classes
  // by name on Android), or null. The host keeps its own reference.
  JniHost(JavaVM* vm, jclass knownClass);
  ~JniHost() override;

  std::optional<int> call(const std::string& className, const std::string& method,
                          const std::string& signature) override;
  int callInt(const std::string& className, const std::string& method) override;
  // The activity's static paymentsStored (J)V, looked up once; a host without
  // it is told nothing (one log line).
  void paymentsStored(long stored) override;

 protected:
  bool hasMethod(const std::string& className, const std::string& method, const std::string& signature) const override;
  int invoke(const std::string& className, const std::string& method, const std::string& signature) override;

 private:
  // The two signatures of host methods; any other is never called.
  enum Kind { kVoid, kInt, kKinds };
  struct Method {
    bool looked[kKinds] = {false, false};
    jmethodID id[kKinds] = {nullptr, nullptr};  // null: the class has no such method
  };
  struct Class {
    std::string name;
    jclass ref = nullptr;  // global; null: no such class
    std::unordered_map<std::string, Method> methods;
  };

  JNIEnv* env() const;
  Class& findClass(JNIEnv* env, const std::string& className);
  // The method's ID, looked up (and a miss logged) the first time.
  jmethodID findMethod(JNIEnv* env, Class& c, const std::string& method, Kind kind, const std::string& signature);
  // Makes the call: false when the method is missing or the signature is not a
  // host method's; result is the answer (0 for "()V" and for a thrown exception).
  bool run(const std::string& className, const std::string& method, Kind kind, const std::string& signature,
           int& result);
  // Keeps the call just looked up as the recent one.
  void remember(Class& c, const std::string& method, Kind kind, jmethodID id);
  // Clears a pending exception; true (and one log line) when there was one.
  bool clearThrown(JNIEnv* env, const Class& c, const std::string& method, const std::string& signature);

  JavaVM* vm_;
  std::vector<std::unique_ptr<Class>> classes_;
  Class* lastClass_ = nullptr;  // every game call names the same class
  // The method of the last look-up.
  const std::string* lastName_ = nullptr;
  Method* lastMethod_ = nullptr;
  // The last call found, its names kept inline: a per-frame caller repeats a
  // call, and then this is all of the host it reads (the names' own buffers
  // on the heap cost a cache miss each after the VM's call).
  struct RecentCall {
    Class* cls = nullptr;
    jmethodID id = nullptr;
    Kind kind = kKinds;  // none yet
    size_t classSize = 0, methodSize = 0;
    char text[96];  // the class name, then the method name
  };
  RecentCall recent_;
  bool storedLooked_ = false;
  jmethodID storedId_ = nullptr;
};
