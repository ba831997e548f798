// The real headless game killed in its saves. It earns (a host purchase, a
// target found), spends (extra time) and changes its settings (music, sound,
// language) as fast as the script goes, and is killed with SIGKILL at seeded
// moments; every restart must find a whole record the game wrote: never a torn
// file, never one set aside, never a balance reset or gone back. Then the same
// on a full disk (every write fails), on a disk whose every fsync fails, and in
// a read-only data folder, where the game plays on and says once that it cannot
// save.
//
// SILKHAND_KILLS=N sets the number of kills (default 30; docs/testing.md has
// the long run).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const fs::path kGame = fs::path(SILKHAND_BINARY_DIR) / "silkhand";

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// What the game's disk does wrong.
struct Faults {
  long limitBytes = 0;      // > 0: no file may grow past it (a full disk: a write past it fails)
  bool fsyncFails = false;  // every fsync fails with EIO
};

// Starts the headless game on a disk with these faults.
pid_t startGame(const std::vector<std::string>& args, Faults faults = {}) {
  pid_t pid = ::fork();
  if (pid != 0) return pid;
  if (faults.limitBytes > 0) {
    ::signal(SIGXFSZ, SIG_IGN);  // kept across exec: the write fails instead of killing
    rlimit r{rlim_t(faults.limitBytes), rlim_t(faults.limitBytes)};
    ::setrlimit(RLIMIT_FSIZE, &r);
  }
  if (faults.fsyncFails) {
    ::setenv("LD_PRELOAD", SILKHAND_FSYNC_FAILS, 1);
    // The sanitizers' runtime then no longer comes first among the libraries, which is harmless here.
    const char* asan = std::getenv("ASAN_OPTIONS");
    ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":verify_asan_link_order=0").c_str(), 1);
  }
  int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, 1);
  ::dup2(null, 2);
  std::vector<std::string> all = {kGame.string(), "--headless"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

// A busy wait of n steps that the compiler keeps.
void spin(uint32_t n) {
  volatile uint32_t sink = 0;
  for (uint32_t i = 0; i < n; ++i) sink = i;
  (void)sink;
}

int waitGame(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

// What a restart finds in the data folder; whole is false for a torn or damaged file.
struct Record {
  bool whole = false;
  nlohmann::json values;
};

Record readRecord(const fs::path& data) {
  Record r;
  const fs::path file = data / "settings.json";
  if (!fs::exists(file)) return r;
  auto j = nlohmann::json::parse(readBytes(file), nullptr, false);
  r.whole = j.is_object();
  if (r.whole) r.values = j;
  return r;
}

int setAsideFiles(const fs::path& data) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(data))
    n += e.path().filename().string().find(".corrupt-") != std::string::npos;
  return n;
}

class KillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(SILKHAND_BINARY_DIR) / "content" / "StageData.csv")) GTEST_SKIP() << "no content pack";
    dir = fs::path(SILKHAND_BINARY_DIR) / "test-tmp" / ("kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // The title: settings open, music, sound and language switched, closed, coins paid in.
    std::ofstream(dir / "settings.txt") << "wait 0.5\n"
                                        << repeat(
                                               "tap 50 201\nwait 0.2\ntap 253 631\ntap 465 631\ntap 574 437\n"
                                               "tap 603 819\nwait 0.1\npay 1000\nwait 0.1\n",
                                               400);
    // A stage: extra time bought, coins paid in, targets tapped where they often are.
    std::ofstream(dir / "play.txt") << "wait 4\n"
                                    << repeat("tap 64 144\nwait 0.1\npay 1000\ntap 210 848\ntap 322 962\nwait 0.1\n",
                                              400);
  }
  void TearDown() override { fs::remove_all(dir); }
  static std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  }
  std::vector<std::string> args(int run) const {
    const bool play = run % 2;
    std::vector<std::string> a = {"--data-dir", (dir / "data").string(),
                                  "--seed",     std::to_string(run + 1),
                                  "--script",   (dir / (play ? "play.txt" : "settings.txt")).string()};
    if (play) a.insert(a.end(), {"--start", "stage:12"});
    return a;
  }
  fs::path dir;
};

TEST_F(KillTest, EveryRestartFindsAWholeRecordTheGameWrote) {
  const int kills = std::getenv("SILKHAND_KILLS") ? std::atoi(std::getenv("SILKHAND_KILLS")) : 30;
  std::mt19937 rng(20261223);
  const fs::path data = dir / "data";
  long coins = 2000;
  int savedBefore = 0, records = 0;
  std::set<std::string> seen;
  for (int run = 0; run < kills; ++run) {
    SCOPED_TRACE(::testing::Message() << "kill " << run);
    const std::string before = readBytes(data / "settings.json");
    pid_t pid = startGame(args(run));
    // The moment: once the game has saved (the file is replaced), a seeded number of
    // further saves and a spin of a seeded length. A game that never saves is
    // killed after its run would have ended.
    const int saves = int(rng() % 6);
    int seenSaves = 0;
    ino_t last = 0;
    struct stat st {};
    if (::stat((data / "settings.json").c_str(), &st) == 0) last = st.st_ino;
    for (long polls = 0; seenSaves <= saves && polls < 20'000'000; ++polls) {
      if (::stat((data / "settings.json").c_str(), &st) == 0 && st.st_ino != last) {
        last = st.st_ino;
        ++seenSaves;
      }
      if (::waitpid(pid, nullptr, WNOHANG) == pid) {
        pid = 0;
        break;
      }
    }
    savedBefore += seenSaves > 0;
    spin(rng() % 2'000'000);
    if (pid) {
      ::kill(pid, SIGKILL);
      waitGame(pid);
    }
    const Record r = readRecord(data);
    ASSERT_TRUE(r.whole || (before.empty() && !fs::exists(data / "settings.json")))
        << readBytes(data / "settings.json");
    ASSERT_EQ(setAsideFiles(data), 0);
    if (!r.whole) continue;
    ++records;
    seen.insert(r.values.dump());
    const long now = r.values.value("iUserCoin", 2000L);
    ASSERT_GE(now, coins) << "the balance went back";
    coins = now;
    for (const char* k : {"isMusicOn", "isSoundOn"}) {
      if (r.values.contains(k)) {
        ASSERT_TRUE(r.values[k] == 0 || r.values[k] == 1) << k;
      }
    }
  }
  // The game saved before most kills, so the kills landed among saves.
  EXPECT_GT(savedBefore, kills / 2);
  EXPECT_GT(seen.size(), size_t(kills / 3));
  RecordProperty("kills", kills);
  RecordProperty("killsAfterASave", savedBefore);
  RecordProperty("distinctRecords", int(seen.size()));
  // A last start reads the record as it is: nothing set aside, no temporary file left.
  std::string out;
  pid_t pid = startGame({"--data-dir", data.string(), "--frames", "5"});
  EXPECT_EQ(WEXITSTATUS(waitGame(pid)), 0);
  EXPECT_EQ(setAsideFiles(data), 0);
  for (const auto& e : fs::directory_iterator(data))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(KillTest, FullDiskKeepsTheOldRecordWhole) {
  const fs::path data = dir / "data";
  std::ofstream(dir / "earn.txt") << "wait 0.5\npay 1000\nwait 0.1\n";
  waitGame(startGame({"--data-dir", data.string(), "--script", (dir / "earn.txt").string()}));
  pid_t pid = 0;
  const std::string record = readBytes(data / "settings.json");
  ASSERT_TRUE(readRecord(data).whole);
  // Every write fails past 16 bytes; runs to the end and killed half way.
  for (int run = 0; run < 6; ++run) {
    SCOPED_TRACE(run);
    pid = startGame(args(run), {16, false});
    if (run % 2) {
      spin(3'000'000u * uint32_t(run));
      ::kill(pid, SIGKILL);
    }
    waitGame(pid);
    EXPECT_EQ(readBytes(data / "settings.json"), record);
    EXPECT_EQ(setAsideFiles(data), 0);
  }
  // Room again: the next save lands.
  EXPECT_EQ(WEXITSTATUS(waitGame(startGame({"--data-dir", data.string(), "--script", (dir / "earn.txt").string()}))),
            0);
  EXPECT_NE(readBytes(data / "settings.json"), record);
  EXPECT_TRUE(readRecord(data).whole);
}

TEST_F(KillTest, FailingFsyncKeepsTheOldRecordWholeAndSaysOnce) {
  const fs::path data = dir / "data";
  std::ofstream(dir / "earn.txt") << "wait 0.5\npay 1000\nwait 0.1\n";
  waitGame(startGame({"--data-dir", data.string(), "--script", (dir / "earn.txt").string()}));
  const std::string record = readBytes(data / "settings.json");
  ASSERT_TRUE(readRecord(data).whole);
  auto nothingLeft = [&] {
    EXPECT_EQ(readBytes(data / "settings.json"), record);
    EXPECT_EQ(setAsideFiles(data), 0);
    for (const auto& e : fs::directory_iterator(data))
      EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  };
  // Every save is written and then fails to sync; runs to the end and killed half way.
  for (int run = 0; run < 4; ++run) {
    SCOPED_TRACE(run);
    pid_t pid = startGame(args(run), {0, true});
    if (run % 2) {
      spin(3'000'000u * uint32_t(run));
      ::kill(pid, SIGKILL);
    }
    waitGame(pid);
    nothingLeft();
  }
  // The game plays on with what it earned in memory, and says it once.
  std::ofstream(dir / "earn2.txt")
      << "wait 0.5\npay 1000\nwait 0.5\npay 1000\ntap 50 201\nwait 0.2\ntap 253 631\nwait 1\n";
  const fs::path dump = dir / "dump.json";
  const int status = waitGame(startGame(
      {"--data-dir", data.string(), "--script", (dir / "earn2.txt").string(), "--dump", dump.string()}, {0, true}));
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  auto d = nlohmann::json::parse(readBytes(dump));
  EXPECT_EQ(d["settings"]["iUserCoin"], nlohmann::json::parse(record)["iUserCoin"].get<int>() + 2000);
  int lines = 0;
  for (const auto& l : d["log"]) {
    const std::string line = l.get<std::string>();
    if (line.find("could not save") == std::string::npos) continue;
    ++lines;
    EXPECT_NE(line.find("fsync"), std::string::npos) << line;
  }
  EXPECT_EQ(lines, 1);
  nothingLeft();
  // A sound disk again: the next save lands.
  EXPECT_EQ(WEXITSTATUS(waitGame(startGame({"--data-dir", data.string(), "--script", (dir / "earn.txt").string()}))),
            0);
  EXPECT_NE(readBytes(data / "settings.json"), record);
  EXPECT_TRUE(readRecord(data).whole);
}

TEST_F(KillTest, ReadOnlyDataFolderPlaysOnAndSaysOnce) {
  const fs::path data = dir / "data";
  std::ofstream(data / "settings.json") << "{\"iUserCoin\": 5000, \"iUserStage\": 30}\n";
  const std::string record = readBytes(data / "settings.json");
  // Root writes through permissions: the folder is made immutable instead.
  const bool root = ::geteuid() == 0;
  const std::string lock = root ? "chattr +i " + data.string() + " 2>/dev/null" : "chmod 0555 " + data.string();
  const std::string unlock = root ? "chattr -i " + data.string() + " 2>/dev/null" : "chmod 0755 " + data.string();
  if (std::system(lock.c_str()) != 0) GTEST_SKIP() << "cannot make a folder read-only here";
  std::ofstream(dir / "earn2.txt")
      << "wait 0.5\npay 1000\nwait 0.5\npay 1000\ntap 50 201\nwait 0.2\ntap 253 631\nwait 1\n";
  std::string out;
  const fs::path dump = dir / "dump.json";
  pid_t pid =
      startGame({"--data-dir", data.string(), "--script", (dir / "earn2.txt").string(), "--dump", dump.string()});
  const int status = waitGame(pid);
  EXPECT_EQ(std::system(unlock.c_str()), 0) << "the folder stays read-only";
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  auto d = nlohmann::json::parse(readBytes(dump));
  EXPECT_EQ(d["settings"]["iUserCoin"], 7000);  // played on, in memory
  int lines = 0;
  for (const auto& l : d["log"]) lines += l.get<std::string>().find("could not save") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(readBytes(data / "settings.json"), record);
}

}  // namespace
