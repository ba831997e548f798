#include "game/platform/jni/JniHost.h"

#include <cstdint>
#include <cstring>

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

jmethodID JniHost::findMethod(JNIEnv* e, Class& c, const std::string& method, Kind kind, const std::string& signature) {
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
// The text equals the n bytes at p, compared inline in words: names are 20 to
// 30 bytes, and a memcmp call would cost as much as the rest of the fast path.
bool sameText(const std::string& text, const char* p, size_t n) {
  if (n != text.size()) return false;
  const char* q = text.data();
  if (n < 8) return std::memcmp(p, q, n) == 0;
  auto word = [](const char* at) {
    uint64_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
  };
  uint64_t differ = word(p + n - 8) ^ word(q + n - 8);  // the tail, overlapping the last word
  for (size_t i = 0; i + 8 <= n; i += 8) differ |= word(p + i) ^ word(q + i);
  return differ == 0;
}

bool isSignature(const std::string& s, char result) {
  return s.size() == 3 && s[0] == '(' && s[1] == ')' && s[2] == result;
}
}  // namespace

void JniHost::remember(Class& c, const std::string& method, Kind kind, jmethodID id) {
  if (c.name.size() + method.size() > sizeof recent_.text) return;  // no host method is named so long
  recent_.cls = &c;
  recent_.id = id;
  recent_.kind = kind;
  recent_.classSize = c.name.size();
  recent_.methodSize = method.size();
  std::memcpy(recent_.text, c.name.data(), c.name.size());
  std::memcpy(recent_.text + c.name.size(), method.data(), method.size());
}

bool JniHost::run(const std::string& className, const std::string& method, Kind kind, const std::string& signature,
                  int& result) {
  result = 0;
  JNIEnv* e = t_vm == vm_ && t_env ? t_env : env();
  if (!e) {
    eng::log("host: no Java VM thread for %s; call skipped", method.c_str());
    return false;
  }
  if (kind == kKinds) {
    // Only methods without arguments are host methods.
    eng::log("host: %s.%s %s is not a host method signature; call skipped", className.c_str(), method.c_str(),
             signature.c_str());
    return false;
  }
  // A caller mostly repeats the last call: check it by content here, before the tables.
  const RecentCall& r = recent_;
  Class* c;
  jmethodID id;
  if (r.kind == kind && sameText(className, r.text, r.classSize) &&
      sameText(method, r.text + r.classSize, r.methodSize)) {
    c = r.cls;
    id = r.id;
  } else {
    c = &findClass(e, className);
    id = findMethod(e, *c, method, kind, signature);
    if (!id) return false;
    remember(*c, method, kind, id);
  }
  // The array form: the "..." form packs a va_list for no arguments, a tenth
  // of the call's own cost.
  static const jvalue kNoArguments[1] = {};
  if (kind == kInt)
    result = e->CallStaticIntMethodA(c->ref, id, kNoArguments);
  else
    e->CallStaticVoidMethodA(c->ref, id, kNoArguments);
  if (e->ExceptionCheck() && clearThrown(e, *c, method, signature)) result = 0;
  return true;
}

std::optional<int> JniHost::call(const std::string& className, const std::string& method,
                                 const std::string& signature) {
  const Kind kind = isSignature(signature, 'I') ? kInt : isSignature(signature, 'V') ? kVoid : kKinds;
  int result;
  if (!run(className, method, kind, signature, result)) return std::nullopt;
  return result;
}

// Returns in a register: a std::optional<int> comes back through memory, which
// here costs a tenth of the JNI call itself.
int JniHost::callInt(const std::string& className, const std::string& method) {
  static const std::string intSignature = "()I";
  int result;
  run(className, method, kInt, intSignature, result);
  return result;
}

bool JniHost::hasMethod(const std::string& className, const std::string& method, const std::string& signature) const {
  JNIEnv* e = env();
  const Kind kind = isSignature(signature, 'I') ? kInt : isSignature(signature, 'V') ? kVoid : kKinds;
  if (!e || kind == kKinds) return false;
  auto* self = const_cast<JniHost*>(this);  // the cache fills on first use
  return self->findMethod(e, self->findClass(e, className), method, kind, signature) != nullptr;
}

int JniHost::invoke(const std::string& className, const std::string& method, const std::string& signature) {
  return call(className, method, signature).value_or(0);
}

void JniHost::paymentsStored(long stored) {
  static const std::string method = "paymentsStored", signature = "(J)V";
  JNIEnv* e = env();
  if (!e) return;
  Class& c = findClass(e, AppActivityClassName);
  if (!storedLooked_) {
    storedLooked_ = true;
    if (c.ref) storedId_ = e->GetStaticMethodID(c.ref, method.c_str(), signature.c_str());
    if (!storedId_) {
      e->ExceptionClear();  // NoSuchMethodError
      eng::log("host: no method %s.%s %s; the host is not told when a purchase is stored", c.name.c_str(),
               method.c_str(), signature.c_str());
    }
  }
  if (!storedId_) return;
  jvalue count[1];
  count[0].j = jlong(stored);
  e->CallStaticVoidMethodA(c.ref, storedId_, count);
  clearThrown(e, c, method, signature);
}
