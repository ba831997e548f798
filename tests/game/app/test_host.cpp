// The host bridge: look-ups by class, name and signature, the desktop host with
// and without the sandbox store, the scripted host and the two native methods.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/main_queue.h"
#include "engine/platform.h"
#include "engine/runner.h"
#include "engine/settings_store.h"
#include "game/platform/AdmobHelper.h"
#include "game/platform/SDKInterfaceJNI.h"
#include "game/app/host_natives.h"
#include "game/data/GameData.h"
#include "game/platform/DesktopHost.h"
#include "game/platform/ScriptedHost.h"
#include "tests/engine/engine_fixture.h"

namespace {

class HostTest : public testutil::EngineTest {
 protected:
  // The record of the run: whatever the test opens gets it.
  GameData& gd() { return record_; }
  GameData record_;

  void SetUp() override {
    EngineTest::SetUp();
    eng::platform::clearAlerts();
    addHostScriptCommands();
    dataDir_ = (std::filesystem::path(SILKHAND_BINARY_DIR) / "test-tmp" /
                (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(::getpid())))
                   .string();
    std::filesystem::remove_all(dataDir_);
    eng::SettingsStore::open(dataDir_);
    gd().setLanguage("EN");
    setPurchaseListener(nativePaySuccess);
    creditPaymentsTo(&gd());
  }
  void TearDown() override {
    setHost(nullptr);
    creditPaymentsTo(nullptr);
    eng::platform::clearAlerts();
    std::filesystem::remove_all(dataDir_);
    EngineTest::TearDown();
  }
  // Coins credited since the last call, read back from the store on disk.
  int credited() {
    int now = eng::SettingsStore(dataDir_).getIntegerForKey("iUserCoin", 2000);
    int d = now - balance_;
    balance_ = now;
    return d;
  }
  ScriptedHost* useScripted(bool sandbox) {
    auto h = std::make_unique<ScriptedHost>(sandbox);
    auto* raw = h.get();
    setHost(std::move(h));
    return raw;
  }
  // Line by line: the runner stops a script after "quit", and an earlier test may have quit.
  bool runScript(const std::string& text, std::string& error) {
    std::vector<eng::ScriptLine> lines;
    if (!eng::Runner::get().parseScript(text, lines, error)) return false;
    for (const auto& l : lines) {
      if (!eng::Runner::get().runScript({l}, error)) return false;
    }
    return true;
  }
  std::string dataDir_;
  int balance_ = 2000;
};

TEST_F(HostTest, MissingMethodsAreSkippedWithADebugLine) {
  setHost(std::make_unique<DesktopHost>(false));
  struct Case {
    std::string className, method, signature;
  };
  const Case cases[] = {
      {AppActivityClassName, "NoSuchMethod", "()V"},
      {AppActivityClassName, "showAd", "()I"},                 // wrong signature
      {AppActivityClassName, "IsNewVersionAvailable", "()V"},  // wrong signature
      {"com/other/Activity", "showAd", "()V"},                 // wrong class
      {AppActivityClassName, "buy300Coins", "()V"},            // no purchases without the sandbox
      {AppActivityClassName, "showAd", ""},
  };
  for (const auto& c : cases) {
    eng::debuglog::clear();
    EXPECT_FALSE(host().call(c.className, c.method, c.signature).has_value()) << c.method;
    EXPECT_EQ(eng::debuglog::take(), (std::vector<std::string>{"host: no method " + c.className + "." + c.method + " " +
                                                               c.signature + "; call skipped"}));
  }
  EXPECT_EQ(credited(), 0);
  EXPECT_TRUE(eng::platform::pendingAlerts().empty());
  // The game's entries say the same for a missing method and do nothing else.
  eng::debuglog::clear();
  SDKInterfaceJNI::callJavaVoidVoid("NoSuchMethod");
  EXPECT_EQ(SDKInterfaceJNI::callJavaVoidInt("NoSuchQuery"), 0);
  EXPECT_FALSE(callActivityMethod("buy945Coins"));
  EXPECT_EQ(eng::debuglog::take().size(), 3u);
}

TEST_F(HostTest, DesktopHostLogsCallsAndAnswersZero) {
  setHost(std::make_unique<DesktopHost>(false));
  eng::debuglog::clear();
  EXPECT_EQ(host().call(AppActivityClassName, "LikeOnFB", "()V"), 0);
  EXPECT_EQ(SDKInterfaceJNI::callJavaVoidInt("IsNewVersionAvailable"), 0);
  EXPECT_TRUE(callActivityMethod("showUnityAds"));
  EXPECT_EQ(eng::debuglog::take(), (std::vector<std::string>{"host: LikeOnFB (nothing to do on the desktop)",
                                                             "host: IsNewVersionAvailable answers 0 on the desktop",
                                                             "host: showUnityAds (nothing to do on the desktop)"}));
}

TEST_F(HostTest, SandboxPurchasesCreditTheCoinsOnTheirButtons) {
  const std::map<std::string, int> packs = {{"buy300Coins", 3000},     {"buy945Coins", 9450},
                                            {"buy1725Coins", 17250},   {"buy3750Coins", 37500},
                                            {"buy12150Coins", 121500}, {"buy40500Coins", 405000}};
  for (bool scripted : {false, true}) {
    if (scripted)
      useScripted(true);
    else
      setHost(std::make_unique<DesktopHost>(true));
    for (const auto& [method, coins] : packs) {
      eng::platform::clearAlerts();
      EXPECT_TRUE(callActivityMethod(method)) << method;
      EXPECT_EQ(credited(), coins) << method;  // at once, exactly once
      ASSERT_EQ(eng::platform::pendingAlerts().size(), 1u) << method;
      EXPECT_EQ(eng::platform::pendingAlerts()[0].message, "Received " + std::to_string(coins) + " coins");
    }
    // Only the six packs are sold.
    EXPECT_FALSE(callActivityMethod("buy100Coins"));
    EXPECT_EQ(host().call(AppActivityClassName, "buy300Coins", "()I"), std::nullopt);
    EXPECT_EQ(credited(), 0);
  }
}

TEST_F(HostTest, ScriptedHostAnswersWhatTheScriptSetsAndRecordsEveryCall) {
  auto* h = useScripted(false);
  std::string error;
  EXPECT_EQ(SDKInterfaceJNI::callJavaVoidInt("IsNewVersionAvailable"), 0);
  ASSERT_TRUE(
      runScript("host IsNewVersionAvailable 2\nhost IsDownloadProjectHazel -1\nhost buy300Coins 0\n"
                "host showAd missing\n",
                error))
      << error;
  EXPECT_EQ(SDKInterfaceJNI::callJavaVoidInt("IsNewVersionAvailable"), 2);
  EXPECT_EQ(SDKInterfaceJNI::callJavaVoidInt("IsDownloadProjectHazel"), -1);
  EXPECT_EQ(SDKInterfaceJNI::callJavaVoidInt("IsDownloadProjectCedar"), 0);
  EXPECT_TRUE(callActivityMethod("buy300Coins"));  // exists now, but pays only through "pay"
  EXPECT_EQ(credited(), 0);
  AdmobHelper::showAd();  // taken away by the script
  AdmobHelper::hideAd();
  ASSERT_TRUE(runScript("pay 3000\npay 0\n", error)) << error;
  EXPECT_EQ(credited(), 3000);
  EXPECT_EQ(h->calls().size(), 7u);
  EXPECT_EQ(eng::Runner::get().dump()["hostCalls"].dump(),
            "["
            R"({"class":")" +
                AppActivityClassName +
                R"(","method":"IsNewVersionAvailable","signature":"()I","found":true,"result":0},)"
                R"({"class":")" +
                AppActivityClassName +
                R"(","method":"IsNewVersionAvailable","signature":"()I","found":true,"result":2},)"
                R"({"class":")" +
                AppActivityClassName +
                R"(","method":"IsDownloadProjectHazel","signature":"()I","found":true,"result":-1},)"
                R"({"class":")" +
                AppActivityClassName +
                R"(","method":"IsDownloadProjectCedar","signature":"()I","found":true,"result":0},)"
                R"({"class":")" +
                AppActivityClassName +
                R"(","method":"buy300Coins","signature":"()V","found":true},)"
                R"({"class":")" +
                AppActivityClassName +
                R"(","method":"showAd","signature":"()V","found":false},)"
                R"({"class":")" +
                AppActivityClassName + R"(","method":"hideAd","signature":"()V","found":true}])");
  EXPECT_EQ(eng::Runner::get().dump()["hostCalls"].size(), 7u);  // every call since the start
}

// Arguments are checked while parsing, before anything runs, and the number in front of an error
// is the script line: the bare "pay" after "wait 1" is reported as 2. The value 99999999999 is
// refused because it does not fit a 32-bit int.
TEST_F(HostTest, ScriptCommandsCheckTheirArguments) {
  useScripted(false);
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"host IsNewVersionAvailable yes\n", "1: host: needs a whole number or 'missing', not 'yes'"},
      {"host IsNewVersionAvailable\n", "1: host takes 2 argument(s), not 1"},
      {"pay 1.5\n", "1: pay: needs a whole number of coins, not '1.5'"},
      {"pay 99999999999\n", "1: pay: needs a whole number of coins, not '99999999999'"},
      {"wait 1\npay\n", "2: pay takes 1 argument(s), not 0"},
  };
  for (const auto& c : cases) {
    std::vector<eng::ScriptLine> lines;
    std::string error;
    EXPECT_FALSE(eng::Runner::get().parseScript(c.script, lines, error)) << c.script;
    EXPECT_EQ(error, c.error);
  }
  // With a host that is not scripted, "host" fails when it runs.
  setHost(std::make_unique<DesktopHost>(false));
  std::string error;
  // This line parses well; the kind of host is looked at only when the command runs.
  EXPECT_FALSE(runScript("host showAd 1\n", error));
  EXPECT_EQ(error, "1: host: this run's host is not scripted");
}

TEST_F(HostTest, AdmobHelperUsesTheActivityClassNamedByTheGlobal) {
  auto* h = useScripted(false);
  std::string saved = AppActivityClassName;
  AppActivityClassName = "org/example/OtherActivity";
  AdmobHelper::hideAd();
  // Put back before the assertions, because a failing ASSERT leaves the test at once and later
  // tests would see the changed class name.
  AppActivityClassName = saved;
  ASSERT_EQ(h->calls().size(), 1u);
  EXPECT_EQ(h->calls()[0].className, "org/example/OtherActivity");
  EXPECT_EQ(h->calls()[0].method, "hideAd");
  EXPECT_EQ(h->calls()[0].signature, "()V");
  EXPECT_TRUE(h->calls()[0].found);
}

TEST_F(HostTest, MessageBoxShowsThePlatformAlert) {
  MessageBox("Received 200 coins", "Message");
  ASSERT_EQ(eng::platform::pendingAlerts().size(), 1u);
  EXPECT_EQ(eng::platform::pendingAlerts()[0].message, "Received 200 coins");
  EXPECT_EQ(eng::platform::pendingAlerts()[0].title, "Message");
}

TEST_F(HostTest, PaySuccessCreditsTheCoinsAndTellsThePlayerInTheirLanguage) {
  struct Case {
    const char* language;
    int coins;
    const char* message;  // nullptr: no alert
    const char* title;
  };
  const Case cases[] = {
      {"TW", 3000, "恭喜獲得3000金幣", "訊息"},
      {"CN", 9450, "恭喜获得9450金币", "消息"},
      {"EN", 0, "Received 0 coins", "Message"},  // nothing credited, but still told
      {"JP", 17250, "17250コインをゲット！", "お知らせ"},
      {"KO", 121500, "121500코인을 받았어요!", "알림"},
      {"DE", 405000, "Du bekommst 405000 Münzen.", "Nachricht"},
      {"HK", 37500, nullptr, nullptr},
      {"NONE", 3000, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    eng::platform::clearAlerts();
    gd().setLanguage(c.language);
    nativePaySuccess(c.coins);
    EXPECT_EQ(credited(), c.coins) << c.language;  // stored and flushed at once
    if (!c.message) {
      EXPECT_TRUE(eng::platform::pendingAlerts().empty()) << c.language;
      continue;
    }
    ASSERT_EQ(eng::platform::pendingAlerts().size(), 1u) << c.language;
    EXPECT_EQ(eng::platform::pendingAlerts()[0].message, c.message);
    EXPECT_EQ(eng::platform::pendingAlerts()[0].title, c.title);
  }
}

// A host that keeps what the game tells it of stored purchases.
class StoredHost : public ScriptedHost {
 public:
  StoredHost() : ScriptedHost(false) {}
  void paymentsStored(long stored) override { told.push_back(stored); }
  std::vector<long> told;
};

int g_renames = 0;

TEST_F(HostTest, PaymentsFromHostThreadsAreCreditedTogetherWithOneFlushAndTheHostIsToldOnce) {
  auto owned = std::make_unique<StoredHost>();
  StoredHost* h = owned.get();
  setHost(std::move(owned));
  eng::mainqueue::clear();
  eng::mainqueue::claimMainThread();
  g_renames = 0;
  eng::SettingsStore::setFlushHook([](eng::SettingsStore::FlushStep step) {
    if (step == eng::SettingsStore::FlushStep::Renamed) ++g_renames;
  });

  // On the main thread a purchase is credited at once, with its own flush. The
  // count runs over the whole process, so the rest is measured from here.
  paymentArrived(7);
  EXPECT_EQ(credited(), 7);
  EXPECT_EQ(g_renames, 1);
  ASSERT_EQ(h->told.size(), 1u);
  const long before = h->told[0];
  EXPECT_EQ(eng::mainqueue::pending(), 0u);

  // 10,000 purchases of 2 coins from eight billing threads before a frame.
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([] {
      for (int i = 0; i < 1250; ++i) paymentArrived(2);
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(credited(), 0) << "nothing is credited before the frame";
  EXPECT_EQ(eng::mainqueue::pending(), 1u) << "the burst waits as one piece of work";
  EXPECT_EQ(h->told.size(), 1u);

  eng::platform::clearAlerts();
  eng::mainqueue::runPending();
  EXPECT_EQ(credited(), 20000);
  EXPECT_EQ(g_renames, 2) << "one flush for the burst";
  EXPECT_EQ(h->told, (std::vector<long>{before, before + 10000}));
  EXPECT_EQ(eng::platform::raisedAlerts().size(), 10000u) << "one alert each, as for a single purchase";
  eng::SettingsStore::setFlushHook(nullptr);
}

// While set, every fsync of this test program fails as on a failing disk (EIO);
// otherwise it is the system's.
bool g_fsyncFails = false;

}  // namespace

extern "C" int fsync(int fd) {
  if (g_fsyncFails) {
    errno = EIO;
    return -1;
  }
  static auto* real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
  return real(fd);
}

namespace {

// A disk that fails one step of a save, and mends.
struct FailingDisk {
  const char* what;
  const char* says;  // what the log line names
  void (*fail)(const std::string& dir);
  void (*mend)(const std::string& dir);
};

rlimit g_fileSize{};
void (*g_onTooLarge)(int) = nullptr;

const FailingDisk kFailingDisks[] = {
    {"the data folder gone", "open: No such file or directory",
     [](const std::string& dir) { std::filesystem::rename(dir, dir + ".away"); },
     [](const std::string& dir) { std::filesystem::rename(dir + ".away", dir); }},
    // No file may grow past a byte: every write fails (EFBIG) as on a full disk.
    {"a full disk", "write: File too large",
     [](const std::string&) {
       g_onTooLarge = ::signal(SIGXFSZ, SIG_IGN);
       ::getrlimit(RLIMIT_FSIZE, &g_fileSize);
       rlimit one = g_fileSize;
       one.rlim_cur = 1;
       ::setrlimit(RLIMIT_FSIZE, &one);
     },
     [](const std::string&) {
       ::setrlimit(RLIMIT_FSIZE, &g_fileSize);
       ::signal(SIGXFSZ, g_onTooLarge);
     }},
    {"a failing disk", "fsync: Input/output error", [](const std::string&) { g_fsyncFails = true; },
     [](const std::string&) { g_fsyncFails = false; }},
    // A folder under the record's name cannot be replaced by the new record.
    {"a folder where the record goes", "rename: Is a directory",
     [](const std::string& dir) {
       std::filesystem::rename(dir + "/settings.json", dir + "/record");
       std::filesystem::create_directories(dir + "/settings.json/inner");
     },
     [](const std::string& dir) {
       std::filesystem::remove_all(dir + "/settings.json");
       std::filesystem::rename(dir + "/record", dir + "/settings.json");
     }},
};

TEST_F(HostTest, PaymentsAFlushCannotStoreAreNotToldAndTheLogSaysWhatFailed) {
  auto owned = std::make_unique<StoredHost>();
  StoredHost* h = owned.get();
  setHost(std::move(owned));
  eng::mainqueue::clear();
  eng::mainqueue::claimMainThread();
  paymentArrived(1);
  ASSERT_EQ(h->told.size(), 1u);
  EXPECT_EQ(credited(), 1);
  const std::string file = dataDir_ + "/settings.json";
  for (const auto& disk : kFailingDisks) {
    SCOPED_TRACE(disk.what);
    const long before = h->told.back();
    const size_t tellings = h->told.size();
    const int balance = gd().getUserCoin();
    std::ifstream in(file, std::ios::binary);
    const std::string record((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    eng::debuglog::clear();
    disk.fail(dataDir_);
    // A purchase on the main thread, then a burst from a billing thread: two
    // flushes that fail. The host is told nothing; the coins are kept in memory.
    paymentArrived(7);
    std::thread([] {
      paymentArrived(2);
      paymentArrived(3);
    }).join();
    eng::mainqueue::runPending();
    EXPECT_EQ(h->told.size(), tellings);
    EXPECT_EQ(gd().getUserCoin(), balance + 12);
    int lines = 0;
    for (const auto& line : eng::debuglog::peek()) {
      if (line.find("could not save") == std::string::npos) continue;
      ++lines;
      EXPECT_NE(line.find(file), std::string::npos) << line;
      EXPECT_NE(line.find(disk.says), std::string::npos) << line;
    }
    EXPECT_EQ(lines, 1) << "one line for the run of failures";
    disk.mend(dataDir_);
    std::ifstream again(file, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), record)
        << "the record on disk is the one before";
    for (const auto& e : std::filesystem::directory_iterator(dataDir_))
      EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    // The next flush that lands holds the three, whatever made it (the music
    // switched off): the host is told then, not only at the next purchase.
    gd().setIsMusicOn(0);
    ASSERT_EQ(h->told.size(), tellings + 1);
    EXPECT_EQ(h->told.back(), before + 3);
    EXPECT_EQ(credited(), 12);
    gd().setIsMusicOn(1);
    paymentArrived(5);
    ASSERT_EQ(h->told.size(), tellings + 2) << "told once for each flush that stores purchases, not for the music";
    EXPECT_EQ(h->told.back(), before + 4);
    EXPECT_EQ(credited(), 5);
  }
}

}  // namespace
