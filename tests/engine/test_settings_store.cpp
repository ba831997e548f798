// The settings store: values by key, durability across kills, and damaged files.
#include "engine/settings_store.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "engine/log.h"
#include "engine/runner.h"

namespace fs = std::filesystem;
using eng::SettingsStore;

namespace {

std::string freshDir(const std::string& name) {
  fs::path d = fs::path(SILKHAND_BINARY_DIR) / "test-tmp" / (name + "-" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d.string();
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Temporary files of unfinished flushes left in dir.
int tempFiles(const std::string& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir))
    n += eng::files::isTemporaryOf(e.path().filename().string(), "settings.json");
  return n;
}

int countLinesWith(const std::vector<std::string>& lines, const std::string& part) {
  int n = 0;
  for (auto& l : lines) n += l.find(part) != std::string::npos;
  return n;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::debuglog::setEcho(false);
    eng::debuglog::clear();
    dir = freshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string dir;
};

TEST_F(SettingsStoreTest, ValuesSurviveAReopenOnlyOnceFlushed) {
  {
    SettingsStore s(dir);
    EXPECT_FALSE(s.hasKey("iUserCoin"));
    EXPECT_EQ(s.getIntegerForKey("iUserCoin", 2000), 2000);
    EXPECT_EQ(s.getStringForKey("Language", "EN"), "EN");
    s.setIntegerForKey("iUserCoin", -42);
    s.setIntegerForKey("big", INT_MAX);
    s.setIntegerForKey("small", INT_MIN);
    s.setStringForKey("Language", "KO");
    s.setStringForKey("odd", "a \"quoted\"\nline \xE9\x87\x91");
    EXPECT_TRUE(s.flush());
    s.setIntegerForKey("unflushed", 1);
  }
  SettingsStore s(dir);
  EXPECT_EQ(s.getIntegerForKey("iUserCoin", 0), -42);
  EXPECT_EQ(s.getIntegerForKey("big", 0), INT_MAX);
  EXPECT_EQ(s.getIntegerForKey("small", 0), INT_MIN);
  EXPECT_EQ(s.getStringForKey("Language", ""), "KO");
  EXPECT_EQ(s.getStringForKey("odd", ""), "a \"quoted\"\nline \xE9\x87\x91");
  EXPECT_FALSE(s.hasKey("unflushed"));
  // A key of the other type reads as its default.
  EXPECT_EQ(s.getIntegerForKey("Language", 7), 7);
  EXPECT_EQ(s.getStringForKey("iUserCoin", "x"), "x");
  EXPECT_EQ(s.all().dump(),
            R"({"Language":"KO","big":2147483647,"iUserCoin":-42,"odd":"a \"quoted\"\nline 金","small":-2147483648})");
  EXPECT_TRUE(s.setAsidePath().empty());
  EXPECT_TRUE(eng::debuglog::take().empty());
}

TEST_F(SettingsStoreTest, ProcessWideStoreFollowsTheDataDirectory) {
  SettingsStore& a = SettingsStore::open(dir);
  EXPECT_EQ(&a, &SettingsStore::get());
  EXPECT_EQ(a.filePath(), dir + "/settings.json");
  a.setIntegerForKey("n", 3);
  a.flush();
  EXPECT_EQ(SettingsStore::open(dir).getIntegerForKey("n", 0), 3);
}

// Damaged files: each is set aside byte for byte, logged once, and the store
// starts empty; the next flush writes a new file beside it.
TEST_F(SettingsStoreTest, DamagedFileIsSetAsideNeverOverwritten) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"torn", R"({"iUserCoin": 12)"},
      {"garbage", std::string("\x00\xff\x13 not json", 13)},
      {"empty", ""},
      {"array", "[1, 2, 3]"},
      {"nested value", R"({"iUserCoin": {"a": 1}})"},
      {"fraction", R"({"iUserCoin": 1.5})"},
      {"out of int range", R"({"iUserCoin": 4294967296})"},
      {"bad utf-8", "{\"Language\": \"\xff\xfe\"}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = dir + "/settings.json";
    writeBytes(file, c.bytes);
    eng::debuglog::clear();
    {
      SettingsStore s(dir);
      EXPECT_EQ(s.getIntegerForKey("iUserCoin", 2000), 2000);
      EXPECT_TRUE(s.all().empty());
      EXPECT_EQ(s.setAsidePath(), file + ".corrupt-1");
      EXPECT_EQ(readBytes(file + ".corrupt-1"), c.bytes);
      EXPECT_EQ(countLinesWith(eng::debuglog::peek(), "set the unreadable file aside"), 1);
      s.setIntegerForKey("iUserCoin", 5);
      EXPECT_TRUE(s.flush());
    }
    EXPECT_EQ(readBytes(file + ".corrupt-1"), c.bytes);
    EXPECT_EQ(SettingsStore(dir).getIntegerForKey("iUserCoin", 0), 5);
  }
}

// A damaged file keeps every key that reads right; each wrong one falls back to
// its default alone. The file is still set aside byte for byte, and the good
// keys are saved at once, so the next start finds them without the damage.
TEST_F(SettingsStoreTest, DamagedFileKeepsEveryGoodKey) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> lost;  // the keys that fall back
  };
  const std::string head = "{\"iUserCoin\": 31500, \"iUserStage\": 140, ";
  const Case cases[] = {
      {"a text where a number was", head + "\"iUserSkillALv\": true, \"Language\": \"KO\"}", {"iUserSkillALv"}},
      {"null", head + "\"iUserSkillALv\": null, \"Language\": \"KO\"}", {"iUserSkillALv"}},
      {"fraction", head + "\"iUserSkillALv\": 2.5, \"Language\": \"KO\"}", {"iUserSkillALv"}},
      {"out of range", head + "\"iUserSkillALv\": -9999999999, \"Language\": \"KO\"}", {"iUserSkillALv"}},
      {"nested", head + "\"iUserSkillALv\": {\"a\": [1, {\"b\": 2}]}, \"Language\": \"KO\"}", {"iUserSkillALv"}},
      {"bad utf-8 in a value", head + "\"iUserSkillALv\": \"\xff\xfe\", \"Language\": \"KO\"}", {"iUserSkillALv"}},
      {"bad utf-8 in a key", head + "\"iUser\xc3(\": 3, \"Language\": \"KO\"}", {"iUser\xc3("}},
      {"raw control character", head + "\"iUserSkillALv\": \"a\x01\", \"Language\": \"KO\"}", {"iUserSkillALv"}},
      {"torn after a number", head + "\"Language\": \"KO\", \"iUserSkillALv\": 4", {"iUserSkillALv"}},
      {"garbage after the object", head + "\"Language\": \"KO\"} trailing", {}},
      // Valid JSON that the reader cannot hold, first in the file: only its own member is lost.
      {"a number no double holds",
       "{\"iUserSkillALv\": 1e400, " + head.substr(1) + "\"Language\": \"KO\"}",
       {"iUserSkillALv"}},
      {"400 digits",
       "{\"iUserSkillALv\": " + std::string(400, '9') + ", " + head.substr(1) + "\"Language\": \"KO\"}",
       {"iUserSkillALv"}},
      {"a lone high surrogate",
       "{\"iUserSkillALv\": \"\\ud800\", " + head.substr(1) + "\"Language\": \"KO\"}",
       {"iUserSkillALv"}},
      {"a lone low surrogate in a key", "{\"x\\udc00\": 1, " + head.substr(1) + "\"Language\": \"KO\"}", {"x\\udc00"}},
      {"a high surrogate before a plain letter",
       "{\"iUserSkillALv\": \"\\ud83d\\u0041\", " + head.substr(1) + "\"Language\": \"KO\"}",
       {"iUserSkillALv"}},
      {"an escape that is not one",
       "{\"iUserSkillALv\": \"a\\qb\", " + head.substr(1) + "\"Language\": \"KO\"}",
       {"iUserSkillALv"}},
      {"a short \\u escape",
       "{\"iUserSkillALv\": \"\\u12\", " + head.substr(1) + "\"Language\": \"KO\"}",
       {"iUserSkillALv"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = dir + "/settings.json";
    writeBytes(file, c.bytes);
    eng::debuglog::clear();
    {
      SettingsStore s(dir);
      EXPECT_EQ(s.getIntegerForKey("iUserCoin", 2000), 31500);
      EXPECT_EQ(s.getIntegerForKey("iUserStage", 1), 140);
      EXPECT_EQ(s.getStringForKey("Language", ""), "KO");
      for (const auto& k : c.lost) EXPECT_FALSE(s.hasKey(k)) << k;
      EXPECT_EQ(s.getIntegerForKey("iUserSkillALv", 0), 0);
      EXPECT_EQ(s.setAsidePath(), file + ".corrupt-1");
      EXPECT_EQ(countLinesWith(eng::debuglog::peek(), "set the unreadable file aside"), 1);
    }
    EXPECT_EQ(readBytes(file + ".corrupt-1"), c.bytes);
    // Without a flush of its own, the next start reads the good keys from a whole file.
    SettingsStore again(dir);
    EXPECT_TRUE(again.setAsidePath().empty());
    EXPECT_EQ(again.getIntegerForKey("iUserCoin", 2000), 31500);
    EXPECT_FALSE(fs::exists(file + ".corrupt-2"));
  }
}

// Values that are almost right: a number the file ends in only once it is
// followed by something is whole; a number written as a text is that number;
// a text the game cannot read as a number is kept aside before a number
// replaces it; a file larger than the store reads is set aside unread.
TEST_F(SettingsStoreTest, ValuesThatAreAlmostRight) {
  const std::string file = dir + "/settings.json";
  struct Case {
    const char* what;
    std::string bytes;
    int stage;  // what iUserStage reads as (1: lost)
  };
  const Case torn[] = {
      {"torn after a comma", "{\"iUserCoin\": 31500, \"iUserStage\": 140,", 140},
      {"torn after a space", "{\"iUserCoin\": 31500, \"iUserStage\": 140 ", 140},
      {"torn inside the number", "{\"iUserCoin\": 31500, \"iUserStage\": 14", 1},
      {"torn inside a fraction", "{\"iUserCoin\": 31500, \"iUserStage\": 14.", 1},
  };
  for (const auto& c : torn) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    writeBytes(file, c.bytes);
    SettingsStore s(dir);
    EXPECT_EQ(s.getIntegerForKey("iUserCoin", 2000), 31500);
    EXPECT_EQ(s.getIntegerForKey("iUserStage", 1), c.stage);
    EXPECT_EQ(readBytes(file + ".corrupt-1"), c.bytes);
  }

  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string texts =
      "{\"iUserCoin\": \"5000\", \"iUserStage\": \"-12\", \"iUserChar\": \"two\", \"big\": \"99999999999\"}";
  writeBytes(file, texts);
  {
    SettingsStore s(dir);
    EXPECT_EQ(s.getIntegerForKey("iUserCoin", 2000), 5000);
    EXPECT_EQ(s.getIntegerForKey("iUserStage", 1), -12);
    EXPECT_EQ(s.getIntegerForKey("iUserChar", 1), 1);
    EXPECT_EQ(s.getIntegerForKey("big", 7), 7);
    // A text read as its number is replaced as any number is: nothing to keep.
    s.setIntegerForKey("iUserCoin", 5100);
    EXPECT_TRUE(s.flush());
    EXPECT_FALSE(fs::exists(file + ".corrupt-1"));
    // A text that reads as nothing is kept, once, before a number replaces it.
    s.setIntegerForKey("iUserChar", 3);
    s.setIntegerForKey("big", 4);
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(s.setAsidePath(), file + ".corrupt-1");
    EXPECT_FALSE(fs::exists(file + ".corrupt-2"));
  }
  EXPECT_NE(readBytes(file + ".corrupt-1").find("\"iUserChar\": \"two\""), std::string::npos);
  EXPECT_EQ(SettingsStore(dir).getIntegerForKey("iUserChar", 1), 3);

  // A number where a text is read is kept the same way.
  fs::remove_all(dir);
  fs::create_directories(dir);
  writeBytes(file, "{\"Language\": 5}");
  {
    SettingsStore s(dir);
    EXPECT_EQ(s.getStringForKey("Language", "EN"), "EN");
    s.setStringForKey("Language", "KO");
    EXPECT_TRUE(s.flush());
  }
  EXPECT_EQ(readBytes(file + ".corrupt-1"), "{\"Language\": 5}");

  // A sparse file of 4 GiB: set aside whole without being read.
  fs::remove_all(dir);
  fs::create_directories(dir);
  writeBytes(file, "{\"iUserCoin\": 9}");
  fs::resize_file(file, uintmax_t(4) << 30);
  {
    SettingsStore s(dir);
    EXPECT_EQ(s.setAsidePath(), file + ".corrupt-1");
    EXPECT_TRUE(s.all().empty());
    s.setIntegerForKey("iUserCoin", 10);
    EXPECT_TRUE(s.flush());
  }
  EXPECT_EQ(fs::file_size(file + ".corrupt-1"), uintmax_t(4) << 30);
  EXPECT_EQ(SettingsStore(dir).getIntegerForKey("iUserCoin", 0), 10);
}

// Start-up removes the temporary files of unfinished flushes and nothing else.
TEST_F(SettingsStoreTest, StartUpRemovesOnlyItsOwnTemporaryFiles) {
  for (const char* name : {"settings.json.tmp-Ab12Cd", "settings.json.tmp-000000"}) writeBytes(dir + "/" + name, "{");
  const std::vector<std::string> kept = {"settings.json.tmp", "settings.json.tmp-notes.txt", "settings.json.tmpfoo",
                                         "settings.json.tmp-Ab12C!"};
  for (const auto& name : kept) writeBytes(dir + "/" + name, "mine");
  SettingsStore s(dir);
  EXPECT_EQ(tempFiles(dir), 0);
  for (const auto& name : kept) EXPECT_EQ(readBytes(dir + "/" + name), "mine") << name;
}

// Whatever sits under the store's names, the store never blocks on it, never
// writes through a symlink and never replaces a file it did not write.
TEST_F(SettingsStoreTest, StrangeFilesUnderTheStoresNames) {
  const std::string file = dir + "/settings.json";
  const std::string outside = dir + "/outside.txt";
  writeBytes(outside, "not the store's");

  // A FIFO: opening it for reading would wait for a writer forever.
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::alarm(30);  // a start that blocks ends here and fails the test
    SettingsStore s(dir);
    ::_exit(s.setAsidePath() == file + ".corrupt-1" ? 0 : 3);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(file + ".corrupt-1")));

  // A symlink in place of the file is moved aside, its target left alone.
  fs::create_symlink(outside, file);
  {
    SettingsStore s(dir);
    EXPECT_EQ(s.setAsidePath(), file + ".corrupt-2");
    EXPECT_TRUE(s.all().empty());
  }
  EXPECT_EQ(readBytes(outside), "not the store's");

  // Symlinks planted at the temporary name and at the next set-aside name.
  SettingsStore s(dir);
  fs::create_symlink(outside, file + ".tmp");
  s.setIntegerForKey("iUserCoin", 77);
  EXPECT_TRUE(s.flush());
  EXPECT_EQ(readBytes(outside), "not the store's");
  EXPECT_EQ(SettingsStore(dir).getIntegerForKey("iUserCoin", 0), 77);
  fs::create_symlink(outside, file + ".corrupt-3");
  writeBytes(file, "{\"iUserCoin\": 78, \"x\": [}");
  EXPECT_EQ(SettingsStore(dir).setAsidePath(), file + ".corrupt-4");
  EXPECT_EQ(readBytes(outside), "not the store's");
  EXPECT_EQ(tempFiles(dir), 0);
}

int g_readFailures = 0;
int failSomeReads() {
  return g_readFailures-- > 0 ? EACCES : 0;
}

// A file that cannot be read for a moment (permissions, a busy disk) is not
// damaged: it is tried again, never set aside, never written over.
TEST_F(SettingsStoreTest, FileThatCannotBeReadForAMomentIsTriedAgain) {
  const std::string file = dir + "/settings.json";
  const std::string record = "{\n  \"iUserCoin\": 31500,\n  \"iUserStage\": 140\n}\n";
  writeBytes(file, record);
  SettingsStore::setReadHook(failSomeReads);

  g_readFailures = 2;  // a short moment: read on the next attempt at the start
  {
    SettingsStore s(dir);
    EXPECT_FALSE(s.waitingForFile());
    EXPECT_EQ(s.getIntegerForKey("iUserCoin", 2000), 31500);
  }

  g_readFailures = 10;  // longer: the store waits and plays from the defaults
  eng::debuglog::clear();
  {
    SettingsStore s(dir);
    EXPECT_TRUE(s.waitingForFile());
    EXPECT_TRUE(s.setAsidePath().empty());
    EXPECT_EQ(s.getIntegerForKey("iUserCoin", 2000), 2000);
    EXPECT_EQ(countLinesWith(eng::debuglog::peek(), "cannot read"), 1);
    s.setIntegerForKey("iUserCoin", 2100);
    for (int tries = 0; tries < 20 && g_readFailures > 0; ++tries) {
      EXPECT_FALSE(s.flush());
      EXPECT_EQ(readBytes(file), record);
    }
    ASSERT_LE(g_readFailures, 0);
    // Readable again: the record on disk comes back, and saves go on from it.
    s.setIntegerForKey("iUserStage", 141);
    EXPECT_TRUE(s.flush());
    EXPECT_FALSE(s.waitingForFile());
    EXPECT_EQ(s.getIntegerForKey("iUserCoin", 0), 31500);
    s.setIntegerForKey("iUserStage", 141);
    EXPECT_TRUE(s.flush());
  }
  SettingsStore::setReadHook(nullptr);
  SettingsStore s(dir);
  EXPECT_EQ(s.getIntegerForKey("iUserCoin", 0), 31500);
  EXPECT_EQ(s.getIntegerForKey("iUserStage", 0), 141);
  EXPECT_FALSE(fs::exists(file + ".corrupt-1"));
}

TEST_F(SettingsStoreTest, SecondDamagedFileTakesANewName) {
  const std::string file = dir + "/settings.json";
  writeBytes(file, "first");
  SettingsStore{dir};
  writeBytes(file, "second");
  SettingsStore s(dir);
  EXPECT_EQ(s.setAsidePath(), file + ".corrupt-2");
  EXPECT_EQ(readBytes(file + ".corrupt-1"), "first");
  EXPECT_EQ(readBytes(file + ".corrupt-2"), "second");
}

TEST_F(SettingsStoreTest, UnreadableFileIsSetAside) {
  // A folder where the file should be cannot be read as one.
  fs::create_directories(dir + "/settings.json/inner");
  SettingsStore s(dir);
  EXPECT_TRUE(fs::is_directory(dir + "/settings.json.corrupt-1/inner"));
  s.setIntegerForKey("a", 1);
  EXPECT_TRUE(s.flush());
  EXPECT_EQ(SettingsStore(dir).getIntegerForKey("a", 0), 1);
}

TEST_F(SettingsStoreTest, FailedSaveIsLoggedOnceAndKeepsTheValues) {
  SettingsStore s(dir);
  fs::remove_all(dir);
  writeBytes(dir, "a file where the folder was");
  eng::debuglog::clear();
  s.setIntegerForKey("a", 1);
  EXPECT_FALSE(s.flush());
  EXPECT_FALSE(s.flush());
  EXPECT_EQ(countLinesWith(eng::debuglog::peek(), "could not save"), 1);
  EXPECT_EQ(s.getIntegerForKey("a", 0), 1);
  fs::remove(dir);
}

int g_saves = 0;

TEST_F(SettingsStoreTest, SavedListenerHearsOnlyTheFlushesThatLand) {
  SettingsStore s(dir);
  g_saves = 0;
  SettingsStore::setSavedListener([] { ++g_saves; });
  s.setIntegerForKey("a", 1);
  EXPECT_TRUE(s.flush());
  EXPECT_EQ(g_saves, 1);
  // A file where the folder was: the flushes fail and are not heard.
  fs::remove_all(dir);
  writeBytes(dir, "a file where the folder was");
  EXPECT_FALSE(s.flush());
  EXPECT_FALSE(s.flush());
  EXPECT_EQ(g_saves, 1);
  fs::remove(dir);
  fs::create_directories(dir);
  EXPECT_TRUE(s.flush());
  EXPECT_EQ(g_saves, 2);
  SettingsStore::setSavedListener(nullptr);
}

// --- Kills

// Writes generation g: every key holds g, so a torn or mixed store shows.
void writeGeneration(SettingsStore& s, int g) {
  for (int k = 0; k < 40; ++k) s.setIntegerForKey("k" + std::to_string(k), g);
  // Large enough that a flush takes several writes.
  s.setStringForKey("blob", std::string(12000, static_cast<char>('a' + g % 26)));
}

// The generation the store in dir holds, or -1 when it is not one whole generation.
int readGeneration(const std::string& dir) {
  SettingsStore s(dir);
  if (!s.setAsidePath().empty()) return -1;
  int g = s.getIntegerForKey("k0", -1);
  for (int k = 0; k < 40; ++k)
    if (s.getIntegerForKey("k" + std::to_string(k), -2) != g) return -1;
  if (s.getStringForKey("blob", "") != std::string(12000, static_cast<char>('a' + g % 26))) return -1;
  return g;
}

int g_killAtStep = 0;
int g_stepPipe = -1;
void killAtStep(SettingsStore::FlushStep step) {
  if (--g_killAtStep != 0) return;
  int kind = static_cast<int>(step);
  if (::write(g_stepPipe, &kind, sizeof kind) != static_cast<ssize_t>(sizeof kind)) ::_exit(1);
  ::raise(SIGKILL);
}

TEST_F(SettingsStoreTest, KillAtEveryStepOfAFlushLeavesOldOrNew) {
  std::set<int> kindsKilled;
  bool finished = false;
  for (int stepNo = 1; !finished && stepNo < 50; ++stepNo) {
    SCOPED_TRACE(stepNo);
    {
      SettingsStore s(dir);
      writeGeneration(s, 1);
      ASSERT_TRUE(s.flush());
    }
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      g_stepPipe = fds[1];
      g_killAtStep = stepNo;
      SettingsStore::setFlushHook(killAtStep);
      SettingsStore s(dir);
      writeGeneration(s, 2);
      s.flush();
      ::_exit(0);
    }
    ::close(fds[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    int kind = -1;
    bool killed = ::read(fds[0], &kind, sizeof kind) == static_cast<ssize_t>(sizeof kind);
    ::close(fds[0]);
    ASSERT_EQ(killed, WIFSIGNALED(status));
    // Before the rename the old store stands; from the rename on, the new one.
    int expected = !killed || kind == static_cast<int>(SettingsStore::FlushStep::Renamed) ? 2 : 1;
    EXPECT_EQ(readGeneration(dir), expected) << "killed after step kind " << kind;
    if (killed) kindsKilled.insert(kind);
    finished = !killed;
  }
  EXPECT_TRUE(finished);
  // Opened, several writes, synced and renamed were all hit.
  EXPECT_EQ(kindsKilled.size(), 4u);
  EXPECT_EQ(tempFiles(dir), 0);
}

TEST_F(SettingsStoreTest, RandomKillsOfAWriterAlwaysLeaveAWholeStore) {
  {
    SettingsStore s(dir);
    writeGeneration(s, 0);
    ASSERT_TRUE(s.flush());
  }
  std::mt19937 rng(20261223);
  int landedAfterAck = 0, tornTemp = 0;
  int base = 0;
  for (int round = 0; round < 200; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(fds[0]);
      SettingsStore s(dir);
      for (int g = base + 1;; ++g) {
        writeGeneration(s, g);
        s.flush();
        if (::write(fds[1], &g, sizeof g) != static_cast<ssize_t>(sizeof g)) ::_exit(1);
      }
    }
    ::close(fds[1]);
    // The moment: after a number of completed flushes, then a spin of a random length.
    int acks = static_cast<int>(rng() % 3);
    int lastAck = base;
    for (int i = 0; i < acks; ++i) {
      int g = 0;
      // A failed read still ends in the kill below: the writer never stops by itself.
      if (::read(fds[0], &g, sizeof g) != static_cast<ssize_t>(sizeof g)) break;
      lastAck = g;
    }
    volatile uint32_t sink = 0;
    for (uint32_t spin = rng() % 400000; spin > 0; --spin) sink = spin;
    (void)sink;
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    for (int g = 0; ::read(fds[0], &g, sizeof g) == static_cast<ssize_t>(sizeof g);) lastAck = g;
    ::close(fds[0]);
    tornTemp += tempFiles(dir) > 0;
    int g = readGeneration(dir);
    ASSERT_TRUE(g == lastAck || g == lastAck + 1)
        << "round " << round << ": read generation " << g << " after acknowledged " << lastAck;
    landedAfterAck += g == lastAck + 1;
    base = g;
  }
  EXPECT_FALSE(fs::exists(dir + "/settings.json.corrupt-1"));
  RecordProperty("killsAfterRenameBeforeAck", landedAfterAck);
  RecordProperty("killsWithAHalfWrittenTemp", tornTemp);
}

TEST_F(SettingsStoreTest, DumpSectionShowsTheWholeStore) {
  SettingsStore::open(dir).setIntegerForKey("iUserCoin", 9);
  SettingsStore::registerWithRunner();
  auto d = eng::Runner::get().dump();
  ASSERT_TRUE(d.contains("settings"));
  EXPECT_EQ(d["settings"]["iUserCoin"], 9);
}

}  // namespace
