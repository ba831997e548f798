// The JNI host's bookkeeping, against a small fake of the JNI function table
// (so that it runs under the sanitizers, which a real VM does not): the class
// and each method looked up once, a missing method logged once with its error
// cleared, a thrown exception cleared and logged every time, and nothing ever
// left pending. The real VM's side is tested by the JvmHost tests.
#include <gtest/gtest.h>
#include <jni.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "game/platform/SDKInterfaceJNI.h"
#include "game/platform/HostBridge.h"
#include "game/platform/jni/JniHost.h"

namespace {

// One fake VM for the whole test program: the JNI host keeps the calling
// thread's environment, which must stay the same object.
struct FakeJava {
  JNINativeInterface_ functions{};
  JNIEnv env{};
  JNIInvokeInterface_ vmFunctions{};
  JavaVM vm{};

  // What the host activity class has: method name + signature -> answer.
  std::map<std::string, int> methods;
  std::map<std::string, bool> throws;  // method name -> throws when called
  bool pending = false;
  int findClass = 0, methodLookups = 0, globalRefs = 0;
  std::vector<std::string> called;
  std::vector<std::string> misuse;  // JNI calls made with an exception pending

  static FakeJava& get();
  static jclass theClass() { return reinterpret_cast<jclass>(0x1000); }
  void check(const char* fn) {
    if (pending) misuse.push_back(fn);
  }
  void reset() {
    methods.clear();
    throws.clear();
    pending = false;
    findClass = methodLookups = globalRefs = 0;
    called.clear();
    misuse.clear();
  }
};

std::map<jmethodID, std::string>& ids() {
  static std::map<jmethodID, std::string> m;
  return m;
}

int invokeFake(jmethodID id) {
  FakeJava& f = FakeJava::get();
  const std::string& name = ids()[id];
  f.called.push_back(name);
  if (f.throws[name]) {
    f.pending = true;
    return 0;
  }
  return f.methods[name];
}

FakeJava& FakeJava::get() {
  static FakeJava* f = [] {
    auto* j = new FakeJava();
    j->env.functions = &j->functions;
    j->vm.functions = &j->vmFunctions;
    j->vmFunctions.GetEnv = [](JavaVM*, void** out, jint) {
      *out = &get().env;
      return jint(JNI_OK);
    };
    auto& t = j->functions;
    t.FindClass = [](JNIEnv*, const char* name) -> jclass {
      FakeJava& f = get();
      f.check("FindClass");
      if (std::string(name) == "java/lang/Object") return nullptr;  // describe() gets no text
      ++f.findClass;
      if (std::string(name) == AppActivityClassName) return theClass();
      f.pending = true;  // NoClassDefFoundError
      return nullptr;
    };
    t.NewGlobalRef = [](JNIEnv*, jobject o) -> jobject {
      get().check("NewGlobalRef");
      ++get().globalRefs;
      return o;
    };
    t.DeleteGlobalRef = [](JNIEnv*, jobject) { --get().globalRefs; };
    t.DeleteLocalRef = [](JNIEnv*, jobject) {};
    t.ExceptionClear = [](JNIEnv*) { get().pending = false; };
    t.ExceptionCheck = [](JNIEnv*) -> jboolean { return get().pending ? JNI_TRUE : JNI_FALSE; };
    t.ExceptionOccurred = [](JNIEnv*) -> jthrowable {
      return get().pending ? reinterpret_cast<jthrowable>(0x2000) : nullptr;
    };
    t.GetStaticMethodID = [](JNIEnv*, jclass, const char* name, const char* sig) -> jmethodID {
      FakeJava& f = get();
      f.check("GetStaticMethodID");
      ++f.methodLookups;
      std::string key = std::string(name) + sig;
      if (!f.methods.count(key)) {
        f.pending = true;  // NoSuchMethodError
        return nullptr;
      }
      auto id = reinterpret_cast<jmethodID>(0x3000 + std::hash<std::string>()(key) % 4096 * 8);
      ids()[id] = key;
      return id;
    };
    t.CallStaticIntMethodA = [](JNIEnv*, jclass, jmethodID id, const jvalue*) -> jint {
      get().check("CallStaticIntMethodA");
      return invokeFake(id);
    };
    t.CallStaticVoidMethodA = [](JNIEnv*, jclass, jmethodID id, const jvalue*) {
      get().check("CallStaticVoidMethodA");
      invokeFake(id);
    };
    return j;
  }();
  return *f;
}

class JniHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake().reset();
    eng::debuglog::setEcho(false);
    eng::debuglog::clear();
  }
  void TearDown() override {
    setHost(nullptr);
    EXPECT_EQ(fake().globalRefs, 0) << "the host lets go of its class";
    EXPECT_EQ(fake().misuse, std::vector<std::string>{}) << "JNI called with an exception pending";
    EXPECT_FALSE(fake().pending) << "an exception left pending";
  }
  FakeJava& fake() { return FakeJava::get(); }
  void useHost(bool classFromLoad) {
    setHost(std::make_unique<JniHost>(&fake().vm, classFromLoad ? FakeJava::theClass() : nullptr));
  }
  const std::string cls = AppActivityClassName;
};

TEST_F(JniHostTest, LooksTheClassAndEachMethodUpOnce) {
  for (bool fromLoad : {true, false}) {
    fake().reset();
    fake().methods = {{"IsNewVersionAvailable()I", 7}, {"showAd()V", 0}};
    useHost(fromLoad);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(SDKInterfaceJNI::callJavaVoidInt("IsNewVersionAvailable"), 7);
      EXPECT_EQ(host().call(cls, "showAd", "()V"), 0);
    }
    EXPECT_EQ(fake().findClass, fromLoad ? 0 : 1) << "the class from the library's load is used as it is";
    EXPECT_EQ(fake().methodLookups, 2);
    EXPECT_EQ(fake().called.size(), 6u);
    EXPECT_TRUE(eng::debuglog::take().empty());
    setHost(nullptr);
  }
}

// A repeated call is taken from the host's last call without a look-up: it
// must be recognised by the names' text, not by the strings' place in memory.
TEST_F(JniHostTest, ARepeatedCallIsKnownByItsNamesNotByWhereTheyAre) {
  fake().methods = {{"IsDownloadProjectMaple()I", 1}, {"IsDownloadProjectRowan()I", 2}};
  useHost(true);
  std::string name = "IsDownloadProjectMaple";
  EXPECT_EQ(host().callInt(AppActivityClassName, name), 1);
  name.replace(17, 5, "Rowan");  // the same buffer, as long
  EXPECT_EQ(host().callInt(AppActivityClassName, name), 2);
  EXPECT_EQ(host().callInt(AppActivityClassName, name), 2);
  EXPECT_EQ(fake().methodLookups, 2);

  std::string other = cls;
  other.back() = 'Z';
  AppActivityClassName = other;  // another class in the same buffer
  EXPECT_EQ(host().callInt(AppActivityClassName, name), 2);
  EXPECT_EQ(fake().findClass, 1) << "the other class is looked up";
  AppActivityClassName = cls;
  EXPECT_EQ(host().callInt(AppActivityClassName, name), 2);
  EXPECT_EQ(fake().findClass, 1);
  EXPECT_EQ(fake().called, (std::vector<std::string>{"IsDownloadProjectMaple()I", "IsDownloadProjectRowan()I",
                                                     "IsDownloadProjectRowan()I", "IsDownloadProjectRowan()I",
                                                     "IsDownloadProjectRowan()I"}));
}

TEST_F(JniHostTest, MissingMethodsAndClassesAreSkippedWithOneLineEach) {
  fake().methods = {{"showAd()V", 0}};
  useHost(true);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(SDKInterfaceJNI::callJavaVoidInt("IsDownloadProjectMaple"), 0);
    EXPECT_FALSE(host().call(cls, "showAd", "()I").has_value()) << "a wrong signature is a missing method";
    EXPECT_FALSE(host().call("com/other/Missing", "showAd", "()V").has_value());
  }
  EXPECT_EQ(eng::debuglog::take(),
            (std::vector<std::string>{"host: no method " + cls + ".IsDownloadProjectMaple ()I; call skipped",
                                      "host: no method " + cls + ".showAd ()I; call skipped",
                                      "host: no method com/other/Missing.showAd ()V; call skipped"}));
  EXPECT_EQ(fake().methodLookups, 2) << "a miss is remembered, and a missing class asks nothing";
  EXPECT_EQ(fake().findClass, 1) << "only the missing class is looked for, once";
  EXPECT_TRUE(fake().called.empty());
}

TEST_F(JniHostTest, ThrownExceptionsAreClearedAndLoggedEachTime) {
  fake().methods = {{"IsNewVersionAvailable()I", 1}, {"OpenBaha()V", 0}};
  fake().throws = {{"IsNewVersionAvailable()I", true}, {"OpenBaha()V", true}};
  useHost(true);
  EXPECT_EQ(SDKInterfaceJNI::callJavaVoidInt("IsNewVersionAvailable"), 0);
  EXPECT_TRUE(callActivityMethod("OpenBaha")) << "found and called, though it threw";
  EXPECT_EQ(SDKInterfaceJNI::callJavaVoidInt("IsNewVersionAvailable"), 0);
  EXPECT_EQ(eng::debuglog::take(),
            (std::vector<std::string>{"host: " + cls + ".IsNewVersionAvailable ()I threw an exception; cleared",
                                      "host: " + cls + ".OpenBaha ()V threw an exception; cleared",
                                      "host: " + cls + ".IsNewVersionAvailable ()I threw an exception; cleared"}));
  fake().throws.clear();
  EXPECT_EQ(SDKInterfaceJNI::callJavaVoidInt("IsNewVersionAvailable"), 1);
}

}  // namespace
