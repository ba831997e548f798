// The files a run is given by name, and the data folder two copies of the game
// are given at once, seen from the real program.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/cli.h"

namespace fs = std::filesystem;
using testutil::runSilkhand;

namespace {

class DataFolderCli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("silkhand-datafolder-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string at(const std::string& name) const { return (dir / name).string(); }
  std::string script(const std::string& name, const std::string& text) const {
    std::ofstream(at(name), std::ios::binary) << text;
    return at(name);
  }
  // The coins the record in data holds (the fresh record's 2000 when it has none).
  int coins(const std::string& data) const {
    std::ifstream in(data + "/settings.json");
    if (!in) return 2000;
    auto j = nlohmann::json::parse(in, nullptr, false);
    return j.is_object() && j.contains("iUserCoin") ? j["iUserCoin"].get<int>() : 2000;
  }
  fs::path dir;
};

// A FIFO, a device or a link to one given as a script, a dump or a
// screenshot ends the run at once with a message; so does an empty name and a
// data folder that cannot be made. Before, a FIFO hung the run and /dev/zero
// was read until the memory ran out.
TEST_F(DataFolderCli, NamedFilesOfTheWrongKindEndTheRunAtOnce) {
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", at("zero"));
  std::ofstream(at("file")) << "x";
  const std::string data = " --data-dir " + at("data");
  struct Case {
    std::string args;
    int status;
    std::string says;
  };
  const Case cases[] = {
      {"--script " + at("fifo"), 2, "cannot read script " + at("fifo") + ": not a regular file (a FIFO)"},
      {"--script /dev/zero", 2, "cannot read script /dev/zero: not a regular file (a character device)"},
      {"--script /dev/urandom", 2, "not a regular file (a character device)"},
      {"--script " + at("zero"), 2, "not a regular file (a character device)"},
      {"--script ''", 2, "option --script needs a name, not an empty one"},
      {"--content ''", 2, "option --content needs a name, not an empty one"},
      {"--dump " + at("fifo"), 1, "cannot write dump " + at("fifo") + ": not a regular file (a FIFO)"},
      {"--dump /dev/full", 1, "cannot write dump /dev/full: not a regular file (a character device)"},
      {"--script " + script("dump.txt", "wait 0.1\ndump " + at("fifo") + "\n"), 1,
       "dump.txt:2: dump: cannot write dump"},
      {"--screenshot " + at("fifo"), 1, "cannot write " + at("fifo") + ": not a regular file (a FIFO)"},
      {"--frames 1 --data-dir " + at("file") + "/data", 1, "cannot use the data folder " + at("file") + "/data"},
      {"--script " + script("store.txt", "store {\"iUserCoin\":99999999999}\n"), 2,
       "store.txt:1: store: \"iUserCoin\" needs a whole number from -2147483648 to 2147483647, not 99999999999"},
      {"--script " + script("huge.txt", "store {\"iUserCoin\":18446744073709551615}\n"), 2, "not 18446744073709551615"},
      {"--script " + script("hex.txt", "wait 0x1p2\n"), 2, "hex.txt:1: wait: needs a number of seconds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    std::string out;
    EXPECT_EQ(runSilkhand(c.args + (c.args.find("--data-dir") == std::string::npos ? data : ""), out), c.status);
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
  }
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(at("fifo"))));
  // A bad line of a megabyte is named, not echoed whole.
  std::string out;
  EXPECT_EQ(runSilkhand("--script " + script("long.txt", "wait 1\n" + std::string(1 << 20, 'x') + "\n") + data, out),
            2);
  EXPECT_NE(out.find("long.txt:2: unknown command 'xxx"), std::string::npos);
  EXPECT_LT(out.size(), 1000u);
}

// One copy of the game at a time keeps a data folder. A second copy started
// meanwhile says so and ends with status 1 before it takes anything in, so no
// purchase of either is ever lost; before, the record ended at 2007 or 2200.
TEST_F(DataFolderCli, TwoCopiesOnOneDataFolderLoseNoPurchase) {
  const std::string a = script("a.txt", "wait 0.2\npay 100\nwait 0.5\npay 100\nwait 0.5\n");
  const std::string b = script("b.txt", "wait 0.2\npay 7\nwait 0.5\n");
  const std::string data = at("held");
  // A copy that holds the folder: the other one is refused and nothing changes.
  fs::create_directories(data);
  const int lock = ::open((data + "/settings.lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);
  std::string out;
  EXPECT_EQ(runSilkhand("--data-dir " + data + " --script " + b, out), 1);
  EXPECT_NE(out.find("another copy of silkhand is using the data folder " + data), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(data + "/settings.json"));
  ::close(lock);
  EXPECT_EQ(runSilkhand("--data-dir " + data + " --script " + b, out), 0) << out;
  EXPECT_EQ(coins(data), 2007);

  // Both at once, a few times: whichever ran kept all it bought.
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    const std::string shared = at("shared-" + std::to_string(round));
    int statusA = -1, statusB = -1;
    std::string outA, outB;
    std::thread first([&] { statusA = runSilkhand("--data-dir " + shared + " --script " + a, outA); });
    std::thread second([&] { statusB = runSilkhand("--data-dir " + shared + " --script " + b, outB); });
    first.join();
    second.join();
    for (const auto& [status, said] : {std::pair{statusA, outA}, std::pair{statusB, outB}}) {
      EXPECT_TRUE(status == 0 || (status == 1 && said.find("another copy") != std::string::npos)) << status << said;
    }
    EXPECT_EQ(coins(shared), 2000 + (statusA == 0 ? 200 : 0) + (statusB == 0 ? 7 : 0));
    // The one that was refused, run again after, adds its purchase to the other's.
    if (statusA != 0) {
      EXPECT_EQ(runSilkhand("--data-dir " + shared + " --script " + a, outA), 0) << outA;
    }
    if (statusB != 0) {
      EXPECT_EQ(runSilkhand("--data-dir " + shared + " --script " + b, outB), 0) << outB;
    }
    EXPECT_EQ(coins(shared), 2207);
  }
}

}  // namespace
