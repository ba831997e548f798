#include "game/platform/jni/JniHost.h"

#include "engine/log.h"
#include "game/platform/jni/jni_text.h"

JniHost::JniHost(JavaVM* vm, jclass knownClass) : vm_(vm) {
  JNIEnv* e = env();
  if (!knownClass || !e) return;
  auto c = std::make_unique<Class>();
  c->name = AppActivityClassName;
  c->ref = static_cast<jclass>(e->NewGlobalRef(knownClass));
  classes_.push_back(std::move(c));
}

JniHost::~JniHost() {
  JNIEnv* e = env();
  if (!e) return;  // the VM is going away; it takes the references with it
  for (auto& c : classes_) {
    if (c->ref) e->DeleteGlobalRef(c->ref);
  }
}

namespace {
// A thread's environment never changes while it is attached.
thread_local JNIEnv* t_env = nullptr;
thread_local JavaVM* t_vm = nullptr;
}  // namespace

JNIEnv* JniHost::env() const {
  if (t_vm == vm_ && t_env) return t_env;
  JNIEnv* e = nullptr;
  if (vm_->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6) != JNI_OK) {
    // The game's main thread started natively: attach it once; it stays attached.
    if (vm_->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&e), nullptr) != JNI_OK) return nullptr;
  }
  t_vm = vm_;
  t_env = e;
  return e;
}

JniHost::Class& JniHost::findClass(JNIEnv* e, const std::string& className) {
  if (lastClass_ && lastClass_->name == className) return *lastClass_;
  lastMethod_ = nullptr;  // it belongs to the last class
  for (auto& c : classes_) {
    if (c->name == className) return *(lastClass_ = c.get());
  }
  auto c = std::make_unique<Class>();
  c->name = className;
  if (jclass local = e->FindClass(className.c_str())) {
    c->ref = static_cast<jclass>(e->NewGlobalRef(local));
    e->DeleteLocalRef(local);
  } else {
    e->ExceptionClear();  // NoClassDefFoundError: every method of it is missing
  }
  classes_.push_back(std::move(c));
  return *(lastClass_ = classes_.back().get());
}

jmethodID JniHost::findMethod(JNIEnv* e, Class& c, const std::string& method, Kind kind,
                              const std::string& signature) {
  Method* hit = lastMethod_ && &c == lastClass_ && *lastName_ == method ? lastMethod_ : nullptr;
  if (!hit) {
    auto it = c.methods.try_emplace(method).first;
    hit = &it->second;
    lastName_ = &it->first;  // nodes of the map stay put
    lastMethod_ = hit;
  }
  Method& m = *hit;
  if (m.looked[kind]) return m.id[kind];
  m.looked[kind] = true;
  if (c.ref) {
    m.id[kind] = e->GetStaticMethodID(c.ref, method.c_str(), signature.c_str());
    if (!m.id[kind]) e->ExceptionClear();  // NoSuchMethodError
  }
  if (!m.id[kind]) {
    eng::log("host: no method %s.%s %s; call skipped", c.name.c_str(), method.c_str(), signature.c_str());
  }
  return m.id[kind];
}

bool JniHost::clearThrown(JNIEnv* e, const Class& c, const std::string& method, const std::string& signature) {
  if (!e->ExceptionCheck()) return false;
  jthrowable thrown = e->ExceptionOccurred();
  e->ExceptionClear();
  std::string what = jnitext::describe(e, thrown);
  e->DeleteLocalRef(thrown);
  eng::log("host: %s.%s %s threw %s; cleared", c.name.c_str(), method.c_str(), signature.c_str(), what.c_str());
  return true;
}

namespace {
bool isSignature(const std::string& s, char result) {
  return s.size() == 3 && s[0] == '(' && s[1] == ')' && s[2] == result;
}
}  // namespace

std::optional<int> JniHost::call(const std::string& className, const std::string& method,
                                 const std::string& signature) {
  JNIEnv* e = env();
  if (!e) {
    eng::log("host: no Java VM thread for %s; call skipped", method.c_str());
    return std::nullopt;
  }
  const Kind kind = isSignature(signature, 'I') ? kInt : isSignature(signature, 'V') ? kVoid : kKinds;
  Class& c = findClass(e, className);
  if (kind == kKinds) {
    // Only methods without arguments are host methods.
    eng::log("host: %s.%s %s is not a host method signature; call skipped", c.name.c_str(), method.c_str(),
             signature.c_str());
    return std::nullopt;
  }
  jmethodID id = findMethod(e, c, method, kind, signature);
  if (!id) return std::nullopt;
  int result = 0;
  if (kind == kInt) result = e->CallStaticIntMethod(c.ref, id);
  else e->CallStaticVoidMethod(c.ref, id);
  if (clearThrown(e, c, method, signature)) return 0;
  return result;
}

bool JniHost::hasMethod(const std::string& className, const std::string& method,
                        const std::string& signature) const {
  JNIEnv* e = env();
  const Kind kind = isSignature(signature, 'I') ? kInt : isSignature(signature, 'V') ? kVoid : kKinds;
  if (!e || kind == kKinds) return false;
  auto* self = const_cast<JniHost*>(this);  // the cache fills on first use
  return self->findMethod(e, self->findClass(e, className), method, kind, signature) != nullptr;
}

int JniHost::invoke(const std::string& className, const std::string& method, const std::string& signature) {
  return call(className, method, signature).value_or(0);
}
