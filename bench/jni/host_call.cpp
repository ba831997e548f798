// One host call through the JNI host (a cached "()I" method, as the title's
// version check makes it) against the same call made with plain JNI from C++:
// the static method ID looked up once, CallStaticIntMethod (or its array form),
// ExceptionCheck. All call the same empty Java method in a VM this program creates.
#include <benchmark/benchmark.h>
#include <jni.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/log.h"
#include "game/platform/SDKInterfaceJNI.h"
#include "game/platform/HostBridge.h"
#include "game/platform/jni/JniHost.h"

namespace {

JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;
jclass g_activity = nullptr;

bool startVm() {
  std::string classPath = std::string("-Djava.class.path=") + SILKHAND_BENCH_CLASSES;
  JavaVMOption options[1];
  options[0].optionString = classPath.data();
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = 1;
  args.options = options;
  if (JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&g_env), &args) != JNI_OK) return false;
  jclass local = g_env->FindClass("com/silkhand/game/AppActivity");
  if (!local) return false;
  g_activity = static_cast<jclass>(g_env->NewGlobalRef(local));
  g_env->DeleteLocalRef(local);
  return true;
}

void BM_PlainJniStaticCall(benchmark::State& state) {
  jmethodID id = g_env->GetStaticMethodID(g_activity, "IsNewVersionAvailable", "()I");
  for (auto _ : state) {
    jint r = g_env->CallStaticIntMethod(g_activity, id);
    if (g_env->ExceptionCheck()) g_env->ExceptionClear();
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_PlainJniStaticCall);

// The same with the array form of the call, which the JNI host makes: it
// packs no va_list.
void BM_PlainJniStaticCallArrayForm(benchmark::State& state) {
  jmethodID id = g_env->GetStaticMethodID(g_activity, "IsNewVersionAvailable", "()I");
  const jvalue none[1] = {};
  for (auto _ : state) {
    jint r = g_env->CallStaticIntMethodA(g_activity, id, none);
    if (g_env->ExceptionCheck()) g_env->ExceptionClear();
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_PlainJniStaticCallArrayForm);

// The game's entry, as StartScene calls it.
void BM_HostCallThroughJniHost(benchmark::State& state) {
  const std::string name = "IsNewVersionAvailable";
  SDKInterfaceJNI::callJavaVoidInt(name);  // the first call looks it up
  for (auto _ : state) benchmark::DoNotOptimize(SDKInterfaceJNI::callJavaVoidInt(name));
}
BENCHMARK(BM_HostCallThroughJniHost);

}  // namespace

int main(int argc, char** argv) {
  eng::debuglog::setEcho(false);
  if (!startVm()) {
    std::fprintf(stderr, "bench_jni_host_call: cannot start a Java VM on %s\n", SILKHAND_BENCH_CLASSES);
    return 1;
  }
  setHost(std::make_unique<JniHost>(g_vm, g_activity));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  setHost(nullptr);
  return 0;
}
