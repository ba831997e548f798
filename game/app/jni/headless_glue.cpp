// The natives of com/silkhand/game/Headless: the headless runner driven from
// Java, for tests and tools. start takes the runner's own options, frames runs
// frames of exactly 1/60 s, tap taps in design coordinates, dump answers the
// runner's dump JSON and stop ends the run. The game's host is the JNI host
// over the host activity class. One run per process: the engine's services
// are process-wide. A start that is refused (a bad option, a --start the game
// refuses) leaves nothing running, so a good one may follow.
#include <dlfcn.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/main_queue.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/runner.h"
#include "engine/settings_store.h"
#include "game/app/AppDelegate.h"
#include "game/app/jni/jni_entry.h"
#include "game/app/startup.h"
#include "game/platform/jni/JniHost.h"
#include "game/platform/jni/jni_text.h"

namespace {

enum class Run { NotStarted, Running, Stopped };
Run g_run = Run::NotStarted;
std::unique_ptr<AppDelegate> g_app;

constexpr const char* kIllegalArgument = "java/lang/IllegalArgumentException";
constexpr const char* kIllegalState = "java/lang/IllegalStateException";

bool running(JNIEnv* env) {
  if (g_run != Run::Running) {
    jnitext::raise(env, kIllegalState, g_run == Run::NotStarted ? "Headless.start has not run" : "the run has stopped");
    return false;
  }
  // The game locks nothing: it is driven from the one thread that started it.
  if (!eng::mainqueue::onMainThread()) {
    jnitext::raise(env, kIllegalState, "Headless is driven from the thread that called start");
    return false;
  }
  return true;
}

// The game throws nothing by design; should anything escape, it reaches Java
// as an exception rather than unwinding through the VM.
// The program finds its pack beside itself; in a VM the program is java, so
// the library's pack is the one beside the library.
std::string packBesideLibrary() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&packBesideLibrary), &info) || !info.dli_fname) return "content";
  return (std::filesystem::path(info.dli_fname).parent_path() / "content").string();
}

void endRun() {
  eng::Director::get().reset();
  setHost(nullptr);
  g_app.reset();
}

template <typename F>
auto guarded(JNIEnv* env, F&& f, decltype(f()) fallback) -> decltype(f()) {
  try {
    return f();
  } catch (const std::exception& e) {
    jnitext::raise(env, "java/lang/RuntimeException", std::string("silkhand: ") + e.what());
  } catch (...) {
    jnitext::raise(env, "java/lang/RuntimeException", "silkhand: unknown failure");
  }
  return fallback;
}

void JNICALL start(JNIEnv* env, jclass, jobjectArray args) {
  guarded(
      env,
      [&] {
        if (g_run != Run::NotStarted) {
          jnitext::raise(env, kIllegalState, "one run per process: Headless.start has already run");
          return 0;
        }
        std::vector<std::string> words = {"silkhand", "--headless"};
        jsize n = args ? env->GetArrayLength(args) : 0;
        for (jsize i = 0; i < n; ++i) {
          auto s = static_cast<jstring>(env->GetObjectArrayElement(args, i));
          words.push_back(jnitext::toUtf8(env, s));
          if (s) env->DeleteLocalRef(s);
        }
        std::vector<char*> argv;
        for (auto& w : words) argv.push_back(w.data());
        registerProgram();
        eng::RunOptions& opts = eng::runOptions();
        opts = eng::RunOptions{};
        std::string error;
        if (!eng::parseOptions(int(argv.size()), argv.data(), opts, error)) {
          jnitext::raise(env, kIllegalArgument, error);
          return 0;
        }
        // The rest of the command line is what the Java side does itself.
        if (!opts.script.empty() || opts.frames >= 0 || !opts.dump.empty() || !opts.screenshot.empty() || opts.help) {
          jnitext::raise(env, kIllegalArgument,
                         "Headless.start takes --content, --data-dir, --seed, --device-language, --start and "
                         "--sandbox-store; scripts, frames, dumps and screenshots are its own calls");
          return 0;
        }
        // As the program's entry does.
        eng::resources::setRoot(opts.content.empty() ? packBesideLibrary() : opts.content);
        eng::random::seed(opts.seed);
        eng::debuglog::setEcho(false);
        g_app = std::make_unique<AppDelegate>();
        setupServices(opts, g_app->record());
        setHost(std::make_unique<JniHost>(jnientry::vm(), jnientry::activityClass()));
        eng::mainqueue::claimMainThread();
        g_run = Run::Running;
        g_app->applicationDidFinishLaunching();
        if (!opts.start.empty() && !eng::Runner::get().startScene(opts.start, error)) {
          // Refused: nothing is left running, and the process may start again.
          endRun();
          g_run = Run::NotStarted;
          jnitext::raise(env, kIllegalArgument, "--start " + opts.start + ": " + error);
        }
        return 0;
      },
      0);
}

void JNICALL frames(JNIEnv* env, jclass, jint n) {
  if (!running(env)) return;
  if (n < 0) {
    jnitext::raise(env, kIllegalArgument, "frames needs a whole number >= 0, not " + std::to_string(n));
    return;
  }
  guarded(
      env,
      [&] {
        eng::Runner::get().runFrames(n);
        return 0;
      },
      0);
}

void JNICALL tap(JNIEnv* env, jclass, jfloat x, jfloat y) {
  if (!running(env)) return;
  guarded(
      env,
      [&] {
        // Through the runner's own tap, so that a tap here is a script's tap.
        char xs[32], ys[32];
        std::snprintf(xs, sizeof xs, "%.9g", double(x));
        std::snprintf(ys, sizeof ys, "%.9g", double(y));
        std::vector<eng::ScriptLine> line{{0, "tap", {xs, ys}}};
        std::string error;
        if (!eng::Runner::get().runScript(line, error)) jnitext::raise(env, kIllegalState, error);
        return 0;
      },
      0);
}

jstring JNICALL dump(JNIEnv* env, jclass) {
  if (!running(env)) return nullptr;
  // Bytes that are not UTF-8 (a path, a log line) become U+FFFD rather than a throw.
  return guarded(
      env,
      [&] {
        return jnitext::toJava(env,
                               eng::Runner::get().dump().dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
      },
      static_cast<jstring>(nullptr));
}

void JNICALL stop(JNIEnv* env, jclass) {
  if (g_run != Run::Running) return;  // stopping twice is harmless
  if (!running(env)) return;
  guarded(
      env,
      [&] {
        endRun();
        g_run = Run::Stopped;
        return 0;
      },
      0);
}

}  // namespace

std::string jnientry::registerHeadless(JNIEnv* env) {
  jclass c = env->FindClass("com/silkhand/game/Headless");
  if (!c) {
    env->ExceptionClear();  // a host without the glue: nothing to say
    return "";
  }
  static const JNINativeMethod natives[] = {
      {const_cast<char*>("start"), const_cast<char*>("([Ljava/lang/String;)V"), reinterpret_cast<void*>(start)},
      {const_cast<char*>("frames"), const_cast<char*>("(I)V"), reinterpret_cast<void*>(frames)},
      {const_cast<char*>("tap"), const_cast<char*>("(FF)V"), reinterpret_cast<void*>(tap)},
      {const_cast<char*>("dump"), const_cast<char*>("()Ljava/lang/String;"), reinterpret_cast<void*>(dump)},
      {const_cast<char*>("stop"), const_cast<char*>("()V"), reinterpret_cast<void*>(stop)},
  };
  std::string result = "registered";
  if (env->RegisterNatives(c, natives, 5) != JNI_OK) {
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    result = "found, but its natives could not be registered (" +
             (thrown ? jnitext::describe(env, thrown) : std::string("no exception")) + ")";
    if (thrown) env->DeleteLocalRef(thrown);
  }
  env->DeleteLocalRef(c);
  return result;
}
