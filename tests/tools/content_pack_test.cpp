// The default content pack and its checker, run as the build runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "tools/common/csv_table.h"
#include "tools/common/resource_list.h"
#include "tools/common/stage_rules.h"

namespace fs = std::filesystem;

namespace {

// Drives the content checker, the generator and the font cutter through the shell, and judges them
// by exit status and by text found in their output. Tests that damage a pack work on a scratch
// copy: they change one or more files, run the checker on the copy and look for the expected
// message. Other tests read the built pack directly, or call the CSV, pattern, margin and clock
// code in process. The built pack is shared and read in place, so nothing here may write to it,
// and it must exist before these tests run.
const fs::path kBin = SILKHAND_BINARY_DIR;
const fs::path kPack = kBin / "content";

// The status is the exit code, or -1 when the command could not be started or did not exit
// normally. No test expects -1, so both show up as failures. The output holds stdout and stderr
// mixed.
struct CmdResult {
  int status;
  std::string output;
};

// The string goes to a shell, so callers can write '' for an empty argument, but a path with
// spaces would be split into several arguments. The redirection is appended here so that error
// messages are caught too.
CmdResult run(const std::string& command) {
  CmdResult r{-1, {}};
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
  // The pipe has been read to its end by now, so a command with much output cannot block on a full
  // pipe while pclose waits for it.
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// A missing or unreadable file gives an empty string and no error. Callers for whom that matters
// test for emptiness or size first.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces the whole file. The temporary stream closes at the end of the statement, so a checker
// started next sees the full content.
void writeAll(const fs::path& p, const std::string& s) {
  std::ofstream(p, std::ios::binary) << s;
}

// Scratch folders live in the build tree, one set per process, so that test
// runs of several builds side by side never meet.
fs::path scratch(const std::string& name) {
  fs::path d = kBin / "tools-test-scratch" / (std::to_string(getpid()) + "-" + name);
  // Makes the parent folder and leaves the returned path itself uncreated, so that callers can use
  // it for a file, a folder or the target of a copy. Callers who need a clean start remove it
  // first, since an earlier process may have had the same id.
  fs::create_directories(d.parent_path());
  return d;
}

// Replaces line n (1-based) of a file through f.
void editLine(const fs::path& p, int n, const std::function<std::string(const std::string&)>& f) {
  // The file is read into memory as a whole before anything is written, because the result goes
  // back to the same path. If n lies past the last line, f is not called and the lines stay as
  // they were. Each line written ends in a newline, even when the last one had none.
  std::istringstream in(readAll(p));
  std::string out, line;
  for (int i = 1; std::getline(in, line); ++i) {
    if (i == n) {
      std::string repl = f(line);
      // An empty string could not serve as this mark, since it is a valid replacement: a blank
      // line. Once a line is dropped, the ones after it move up by one.
      if (repl == "\x01") continue;  // drop the line
      line = repl;
    }
    out += line + "\n";
  }
  writeAll(p, out);
}

// Column numbers start at 0: setField("1,2,3", 1, "9") gives "1,9,3". The split is at each comma
// with no regard for quotes, and an empty field after a final comma is lost, so this suits plain
// numeric rows and not quoted text.
std::string setField(const std::string& line, int col, const std::string& value) {
  std::vector<std::string> f;
  std::stringstream ss(line);
  for (std::string x; std::getline(ss, x, ',');) f.push_back(x);
  // A column the line does not have throws here instead of silently leaving the line unchanged,
  // which would make a case test nothing.
  f.at(size_t(col)) = value;
  std::string out;
  for (size_t i = 0; i < f.size(); ++i) out += (i ? "," : "") + f[i];
  return out;
}

// Gives the object tables rows for the prize kinds, as packs once had them.
void appendPrizeRows(const fs::path& d, int n) {
  const char* rows[] = {"174,金幣,金币,Coins,27400,27401,27402,27403\n", "175,沙漏,沙漏,Hourglass,27501,27502,27503\n"};
  const char* exRows[] = {"174,コイン,코인,Münzen\n", "175,砂時計,모래시계,Sanduhr\n"};
  std::string object = readAll(d / "ObjectData.csv"), ex = readAll(d / "ObjectDataEx.csv");
  // Both tables grow by the same number of rows, so that the fault reported is the prize id and
  // not a mismatch between the two.
  for (int i = 0; i < n; ++i) object += rows[i], ex += exRows[i];
  writeAll(d / "ObjectData.csv", object);
  writeAll(d / "ObjectDataEx.csv", ex);
}

// Gives each test its own copy of the built pack to damage. Tests that run several cases must
// restore the copy between them themselves, since SetUp runs once per test.
class PackCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so a pack that was not built
    // gives this one message and not a row of misleading ones.
    ASSERT_TRUE(fs::exists(kPack / "StageData.csv")) << "build the content_pack target first";
    dir_ = scratch("pack");
    fs::remove_all(dir_);
    // Without a symlink option the copy follows links, so a file that is a link in the pack
    // becomes a plain file here and can be changed without touching its target.
    fs::copy(kPack, dir_, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Passes --no-decode and sets no time limit. Tests that plant unloadable pictures or values that
  // might hang the checker build their own command instead.
  CmdResult check() { return run((kBin / "silkhand-content-check").string() + " " + dir_.string() + " --no-decode"); }
  fs::path dir_;
};

}  // namespace

TEST(ContentPack, CheckerPassesOnTheBuiltPack) {
  CmdResult r = run((kBin / "silkhand-content-check").string() + " " + kPack.string());
  EXPECT_EQ(r.status, 0) << r.output;
  // The text searched for stops before the closing bracket, so the checker may add further figures
  // to its summary without breaking this test.
  EXPECT_NE(r.output.find("ok (900 stages, 173 object kinds"), std::string::npos) << r.output;
}

TEST(ContentPack, NamesDifferingOnlyInCaseAreTwoDifferentSounds) {
  std::string hit = readAll(kPack / "sound/HitMovingEnemy.wav"), broken = readAll(kPack / "sound/HitMovingEnemy.WAV");
  // A missing file reads as an empty string, so without these two checks one absent sound would
  // count as different from the other and the test would pass.
  ASSERT_FALSE(hit.empty());
  ASSERT_FALSE(broken.empty());
  EXPECT_NE(hit, broken);
}

TEST(ContentPack, EverySoundIsShortAndItsOwn) {
  std::set<std::string> seen;
  int count = 0;
  for (const auto& e : fs::directory_iterator(kPack / "sound")) {
    std::string bytes = readAll(e.path());
    // More than 44 bytes means that something follows the WAV header, and it keeps the unsigned
    // subtraction below from wrapping.
    ASSERT_GT(bytes.size(), 44u) << e.path();
    ASSERT_EQ(bytes.substr(0, 4), "RIFF");
    // Assumes 16-bit mono at 22050 samples a second, which is 44100 bytes a second. The limits of
    // 0.1 and 1.5 s then stand for 4410 and 66150 bytes after the header.
    double seconds = double(bytes.size() - 44) / (2 * 22050);
    EXPECT_GE(seconds, 0.1) << e.path();
    EXPECT_LE(seconds, 1.5) << e.path();
    // The set holds whole file contents, and insert reports false when the same bytes came from an
    // earlier file.
    EXPECT_TRUE(seen.insert(bytes).second) << e.path() << " sounds exactly like another effect";
    ++count;
  }
  // Guards against an empty or half-filled folder, in which the loop would find nothing to
  // complain about.
  EXPECT_EQ(count, 17);
}

TEST(ContentPack, GeneratorIsDeterministic) {
  fs::path a = scratch("gen-a"), b = scratch("gen-b");
  for (const auto& d : {a, b}) {
    // Each run starts without a folder, so files left from an earlier run cannot hide something
    // the generator failed to write.
    fs::remove_all(d);
    CmdResult r =
        run((kBin / "silkhand-contentgen").string() + " " + d.string() + " " + SILKHAND_SOURCE_DIR "/content");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("900 stages won by the player with 5 s or more left"), std::string::npos) << r.output;
  }
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(a)) {
    if (!e.is_regular_file()) continue;
    ++files;
    fs::path other = b / fs::relative(e.path(), a);
    // A file that is missing from b reads as empty, so it differs from any file in a that has
    // content.
    EXPECT_EQ(readAll(e.path()), readAll(other)) << fs::relative(e.path(), a);
  }
  // Two runs that wrote next to nothing would also agree, so a minimum number of files is asked
  // for.
  EXPECT_GT(files, 30);
  fs::remove_all(a);
  fs::remove_all(b);
}

// The CJK faces in the pack are cut from the same sources to the same bytes:
// cutting one again gives the file the build made.
TEST(ContentPack, CjkFacesAreCutDeterministically) {
  const fs::path built = fs::path(SILKHAND_BINARY_DIR) / "cjk-fonts" / "NotoSansCJK-KR.otf";
  if (!fs::exists(built)) GTEST_SKIP() << "no CJK faces built";
  fs::path out = scratch("cjk-again");
  fs::remove_all(out);
  const std::string src = SILKHAND_SOURCE_DIR;
  // The arguments are the output folder first and then four source folders. To compare with the
  // built face they must match what the build passes.
  CmdResult r = run("/usr/bin/python3 " + src + "/tools/contentgen/subset_fonts.py --only NotoSansCJK-KR.otf " +
                    out.string() + " " + src + "/game " + src + "/engine " + src + "/content " + src + "/tools/paint");
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string again = readAll(out / "NotoSansCJK-KR.otf");
  EXPECT_GT(again.size(), 100000u);
  EXPECT_LT(again.size(), 2000000u) << "cut down, not the whole face";
  // Compared inside EXPECT_TRUE so that a failure prints the short message and not two binary
  // fonts.
  EXPECT_TRUE(again == readAll(built)) << "a second cut differs from the build's";
  EXPECT_FALSE(fs::exists(out / "NotoSansCJK-TC.otf")) << "--only cuts one face";
  fs::remove_all(out);
}

// Each broken copy must fail and name the file and line of the fault.
TEST_F(PackCopy, CheckerNamesFileAndLineOfEachFault) {
  // Each case damages the copy through breakIt, and expected is a part of the output that must
  // then appear, with file and line where the checker gives them.
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> breakIt;
    std::string expected;
  };
  const std::string list = SILKHAND_SOURCE_DIR "/content/resources.txt";
  // Looked up at run time, so that adding or removing lines in the resource list does not break
  // the expected message of the missing sound.
  int hitMovingLine = 0;
  {
    std::ifstream in(list);
    std::string l;
    for (int n = 1; std::getline(in, l); ++n)
      if (l == "sound/HitMovingEnemy.WAV") hitMovingLine = n;
  }
  // Two object kinds that share a picture, if the object table has such a pair.
  std::pair<int, int> sharing{0, 0};
  {
    content::CsvTable objects;
    objects.openFile((dir_ / "ObjectData.csv").string());
    // Maps a picture id to the first object that uses it. Objects are numbered from 1, so row r
    // holds object r + 1, and picture ids start at column 4. An id repeated within one object's
    // own row does not count as sharing.
    std::map<std::string, int> owner;
    for (int r = 0; r < 173 && !sharing.first; ++r)
      for (int c = 4; c < objects.getColsFromRow(r); ++c)
        if (auto [it, fresh] = owner.emplace(objects.getData(r, c), r + 1); !fresh && it->second != r + 1)
          sharing = {it->second, r + 1};
  }
  // Line numbers count from 1 and columns from 0. In a stage row, column 0 holds the pages, and
  // pairs of object id and count follow from column 1, three pairs to a round: round 1 takes
  // columns 1 to 6, and round 2 starts at column 7.
  std::vector<Case> cases = {
      {"pages out of range",
       [](const fs::path& d) { editLine(d / "StageData.csv", 5, [](auto l) { return setField(l, 0, "9"); }); },
       "StageData.csv:5: column 0: pages must be 1 to 7"},
      {"prize as a target",
       [](const fs::path& d) { editLine(d / "StageData.csv", 10, [](auto l) { return setField(l, 1, "174"); }); },
       "StageData.csv:10: column 1: object id 174 is a prize"},
      {"an ordinary row 174 that the random fill can draw", [](const fs::path& d) { appendPrizeRows(d, 1); },
       "ObjectData.csv:174: the random fill draws object ids 1..174, which takes in the prize kinds"},
      {"the old prize rows 174 and 175", [](const fs::path& d) { appendPrizeRows(d, 2); },
       "ObjectData.csv:175: object 175 is an ordinary kind with a prize id"},
      {"counts beyond the field",
       [](const fs::path& d) {
         // One page has 42 slots, so a first count of 45 is too many whatever the other counts
         // are. The pages are set to 1 because the stage might otherwise have room for 45.
         editLine(d / "StageData.csv", 3, [](auto l) { return setField(setField(l, 0, "1"), 2, "45"); });
       },
       "StageData.csv:3: counts add up to"},
      {"missing object picture", [](const fs::path& d) { fs::remove(d / "images/ObjectPic/10101.png"); },
       "ObjectData.csv:1: picture images/ObjectPic/10101.png is missing"},
      {"picture column not a number",
       [](const fs::path& d) { editLine(d / "ObjectData.csv", 7, [](auto l) { return setField(l, 4, "x7"); }); },
       "ObjectData.csv:7: picture id \"x7\""},
      {"bad roaming kind",
       [](const fs::path& d) {
         // Column 0, which the pack leaves at 0 in the stages before the first obstacle, is set to
         // 1 along with the roaming kind, so that the row is one with obstacles.
         editLine(d / "EnemyData.csv", 60, [](auto l) { return setField(setField(l, 0, "1"), 3, "25"); });
       },
       "EnemyData.csv:60: column 3: roaming figure 25 is not an obstacle kind"},
      {"briefing without its obstacle",
       [](const fs::path& d) { editLine(d / "EnemyData.csv", 8, [](auto) { return std::string("0,0,0,0,0"); }); },
       "EnemyData.csv:8: the briefing of stage 8 introduces the wooden plank"},
      {"layout block cut short",
       [](const fs::path& d) { editLine(d / "EnemyLocationData.csv", 20, [](auto) { return std::string("\x01"); }); },
       "blocks of 8 lines expected"},
      {"missing named sound", [](const fs::path& d) { fs::remove(d / "sound/HitMovingEnemy.WAV"); },
       list + ":" + std::to_string(hitMovingLine) + ": "},
      {"missing obstacle frame", [](const fs::path& d) { fs::remove(d / "images/Enemy/Iron3.png"); },
       "ObstacleKinds.h:0: kind 3 (iron plate): "},
      {"layout without a button",
       [](const fs::path& d) {
         editLine(d / "images/animate/info_EN.csb", 1, [](auto l) { return l; });
         std::string s = readAll(d / "images/animate/info_EN.csb");
         // Replaces each occurrence, since one left over would still satisfy the checker. The 7 is
         // the length of the name with its two quotes. The loop ends because the new text does not
         // contain the old.
         for (size_t p; (p = s.find("\"NoBtn\"")) != std::string::npos;) s.replace(p, 7, "\"Other\"");
         writeAll(d / "images/animate/info_EN.csb", s);
       },
       "info_EN.csb:1: no node named NoBtn"},
  };
  // Whether two objects share a picture depends on the pack's own table. Without such a pair the
  // case is left out, as there would be nothing to report.
  if (sharing.first) {
    cases.push_back({"targets sharing a picture",
                     [sharing](const fs::path& d) {
                       // Makes the first two targets of stage 2 the sharing pair, one of each:
                       // columns 1 to 4 become first id, 1, second id, 1.
                       editLine(d / "StageData.csv", 2, [sharing](auto l) {
                         return setField(setField(setField(setField(l, 1, std::to_string(sharing.first)), 2, "1"), 3,
                                                  std::to_string(sharing.second)),
                                         4, "1");
                       });
                     },
                     "StageData.csv:2: targets " + std::to_string(sharing.first) + " and " +
                         std::to_string(sharing.second) + " share picture"});
  }
  // Taken before the first fault is made. Each case starts again from this copy, so that a message
  // can come only from its own fault and not from an earlier one. It lies beside dir_, where
  // TearDown does not reach it, so the test removes it at the end.
  const std::string pristine = dir_.string() + "-pristine";
  fs::remove_all(pristine);
  fs::copy(dir_, pristine, fs::copy_options::recursive);
  for (const auto& c : cases) {
    fs::remove_all(dir_);
    fs::copy(pristine, dir_, fs::copy_options::recursive);
    c.breakIt(dir_);
    CmdResult r = check();
    EXPECT_EQ(r.status, 1) << c.what << "\n" << r.output;
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.what << ": expected \"" << c.expected << "\" in\n"
                                                            << r.output;
  }
  fs::remove_all(pristine);
}

// Values that once aborted, hung or wrapped the checker, and layout files the
// engine refuses: each is reported with its file and line, quickly, and the
// check goes on to the end.
TEST_F(PackCopy, CheckerReportsHostileValuesAndGoesOn) {
  // Replaces the first occurrence in the English layout file. When the text is not there, the
  // ASSERT leaves just this lambda; the test goes on and the checker then runs on an undamaged
  // copy, so the case fails a second time.
  auto layout = [](const fs::path& d, const std::string& from, const std::string& to) {
    const fs::path f = d / "images/animate/info_EN.csb";
    std::string s = readAll(f);
    const size_t p = s.find(from);
    ASSERT_NE(p, std::string::npos) << from;
    s.replace(p, from.size(), to);
    writeAll(f, s);
  };
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> breakIt;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"node name a number", [&](const fs::path& d) { layout(d, "\"name\": \"NoBtn\"", "\"name\": 5"); },
       "info_EN.csb:1: a node name must be a text, not 5"},
      {"node name an array", [&](const fs::path& d) { layout(d, "\"name\": \"NoBtn\"", "\"name\": [1]"); },
       "info_EN.csb:1: a node name must be a text, not [1]"},
      {"node name null", [&](const fs::path& d) { layout(d, "\"name\": \"NoBtn\"", "\"name\": null"); },
       "info_EN.csb:1: a node name must be a text, not null"},
      {"picture outside the pack",
       [&](const fs::path& d) {
         layout(d, "\"name\": \"NoBtn\"", "\"name\": \"NoBtn\", \"image\": \"../../../../etc/passwd\"");
       },
       "uses ../../../../etc/passwd, which leaves the pack"},
      {"absolute picture",
       [&](const fs::path& d) { layout(d, "\"name\": \"NoBtn\"", "\"name\": \"NoBtn\", \"image\": \"/etc/passwd\""); },
       "uses /etc/passwd, which leaves the pack"},
      {"picture a number",
       [&](const fs::path& d) { layout(d, "\"name\": \"NoBtn\"", "\"name\": \"NoBtn\", \"image\": 7"); },
       "node NoBtn: 'image' must be a file name, not 7"},
      {"negative keyframe", [&](const fs::path& d) { layout(d, "\"frame\": 0", "\"frame\": -5"); },
       "needs a frame from 0 to 1000000"},
      {"keyframe 1e308", [&](const fs::path& d) { layout(d, "\"frame\": 0", "\"frame\": 1e308"); },
       "needs a frame from 0 to 1000000"},
      {"duration a text", [&](const fs::path& d) { layout(d, "\"duration\": 60", "\"duration\": \"60\""); },
       "info_EN.csb:1: 'duration' needs a whole number of frames from 0 to 1000000, not \"60\""},
      {"layout file a folder",
       [](const fs::path& d) {
         // The file has to go first, as a folder cannot be created under a name already taken.
         fs::remove(d / "images/animate/info_EN.csb");
         fs::create_directory(d / "images/animate/info_EN.csb");
       },
       "info_EN.csb cannot be read: not a regular file (a folder)"},
      {"obstacle pages of the largest int",
       [](const fs::path& d) {
         editLine(d / "EnemyData.csv", 1, [](auto) { return std::string("1,2147483647,8,0,0"); });
       },
       "EnemyData.csv:1: column 1: 2147483647 obstacle pages"},
      {"layout of the largest int",
       [](const fs::path& d) {
         editLine(d / "EnemyData.csv", 2, [](auto) { return std::string("1,1,2147483647,0,0"); });
       },
       "EnemyData.csv:2: column 2: layout 2147483647 is not in EnemyLocationData.csv"},
      {"counts of the largest int",
       [](const fs::path& d) {
         // The two counts are 2147483647 each and add up to 4294967294. A 32-bit int would wrap to
         // -2 and look harmless, so the exact total in the message shows that the sum is wider.
         // Column 3 gets an object id so that the second count belongs to a target.
         editLine(d / "StageData.csv", 3,
                  [](auto l) { return setField(setField(setField(l, 2, "2147483647"), 3, "7"), 4, "2147483647"); });
       },
       "StageData.csv:3: counts add up to 4294967294"},
  };
  const std::string pristine = dir_.string() + "-pristine";
  fs::remove_all(pristine);
  fs::copy(dir_, pristine, fs::copy_options::recursive);
  for (const auto& c : cases) {
    fs::remove_all(dir_);
    fs::copy(pristine, dir_, fs::copy_options::recursive);
    c.breakIt(dir_);
    // A check that hangs is cut short and fails here.
    CmdResult r =
        run("timeout 120 " + (kBin / "silkhand-content-check").string() + " " + dir_.string() + " --no-decode");
    // When the time limit is reached, timeout exits with 124, so a hanging check fails this
    // comparison.
    EXPECT_EQ(r.status, 1) << c.what << "\n" << r.output;
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.what << ": expected \"" << c.expected << "\" in\n"
                                                            << r.output;
    // The closing count of errors shows that the checker got past the bad value to its end and did
    // not stop at it.
    EXPECT_NE(r.output.find("error(s)"), std::string::npos) << c.what << ": the check did not finish\n" << r.output;
  }
  fs::remove_all(pristine);
}

// Fixes how rows are read: a byte order mark is dropped, blank lines make no row, CRLF ends a line
// like LF, a doubled quote inside quotes gives one quote, and text after a closing quote joins the
// same field.
TEST(ContentRules, CsvTableReadsLikeTheGame) {
  struct Case {
    std::string text;
    std::vector<std::vector<std::string>> rows;
  };
  // The literal with the byte order mark is split in two because a hex escape takes as many hex
  // digits as follow; joined, the 1 would become part of the last escape.
  const std::vector<Case> cases = {
      {"a,b\n", {{"a", "b"}}},
      {"a,,b\n", {{"a", "", "b"}}},
      {"a,b,\n", {{"a", "b", ""}}},
      {"\"x,y\"\n", {{"x,y"}}},
      {"\"say \"\"hi\"\"\"\n", {{"say \"hi\""}}},
      {"\"ab\"cd,e\n", {{"abcd", "e"}}},
      {"\xEF\xBB\xBF"
       "1,2\n\n\n3\n",
       {{"1", "2"}, {"3"}}},
      {"1,2\r\n3,4\r\n", {{"1", "2"}, {"3", "4"}}},
  };
  fs::path p = scratch("case.csv");
  for (const auto& c : cases) {
    writeAll(p, c.text);
    content::CsvTable t;
    ASSERT_TRUE(t.openFile(p.string()));
    // Asserted before the cells are compared, as a wrong row count would make the cell messages
    // pointless.
    ASSERT_EQ(t.getRows(), int(c.rows.size())) << c.text;
    for (size_t r = 0; r < c.rows.size(); ++r)
      for (size_t k = 0; k < c.rows[r].size(); ++k) EXPECT_EQ(t.getData(int(r), int(k)), c.rows[r][k]) << c.text;
  }
  writeAll(p, "first\n\nsecond\n");
  content::CsvTable t;
  t.openFile(p.string());
  EXPECT_EQ(t.lineOf(1), 3);  // messages name the file line, not the row
  writeAll(p, "1,Name,,x\n");
  content::CsvTable u;
  u.openFile(p.string());
  // Counting stops at the first empty field: "1,Name,,x" has 2 columns by this measure, although
  // an x comes later.
  EXPECT_EQ(u.getColsFromRow(0), 2);
  // Reading outside the table gives an empty string and no error, for a column too far as well as
  // for a negative row.
  EXPECT_EQ(u.getData(0, 99), "");
  EXPECT_EQ(u.getData(-1, 0), "");
  fs::remove(p);
}

TEST(ContentRules, PatternsExpandToEveryName) {
  struct Case {
    std::string pattern;
    std::vector<std::string> names;
  };
  // A number range keeps its leading zeros, so 0001..0003 gives 0001 and not 1. With two groups
  // the left one changes slowest: 1a, 1b, 2a, 2b. COUNTS takes its values from the second
  // argument, here 2 and 12, and a pattern without braces gives itself.
  const std::vector<Case> cases = {
      {"images/StartBtn{LANG}.png",
       {"images/StartBtnTW.png", "images/StartBtnCN.png", "images/StartBtnEN.png", "images/StartBtnJP.png",
        "images/StartBtnKO.png", "images/StartBtnDE.png"}},
      {"images/Enemy/Ninja{0001..0003}.png",
       {"images/Enemy/Ninja0001.png", "images/Enemy/Ninja0002.png", "images/Enemy/Ninja0003.png"}},
      {"images/Hit{1..2}{a,b}.png", {"images/Hit1a.png", "images/Hit1b.png", "images/Hit2a.png", "images/Hit2b.png"}},
      {"images/Number/w{COUNTS}.png", {"images/Number/w2.png", "images/Number/w12.png"}},
      {"sound/HitWood.wav", {"sound/HitWood.wav"}},
  };
  for (const auto& c : cases) EXPECT_EQ(content::expandPattern(c.pattern, {2, 12}), c.names) << c.pattern;
}

// Fields on which every field the player can meet costs the same: one page
// (no swipes), or every slot wanted, so that the order of finds is fixed.
modelplayer::StageShape shapeOf(int stage, int pages, std::vector<std::vector<int>> rounds,
                                std::vector<modelplayer::FieldObstacle> field = {}, int roaming = 0) {
  modelplayer::StageShape s;
  s.stage = stage;
  s.pages = pages;
  // Each inner list is one round and holds the count wanted of each target: {{9, 9, 9}, {9, 6}} is
  // 27 + 15 = 42 finds in two rounds.
  s.rounds = std::move(rounds);
  s.field = std::move(field);
  s.roamingKind = roaming;
  // Follows from the stage number, so the case that wants a briefing uses stage 8 and the others
  // stage 2.
  s.briefing = content::isBriefingStage(stage);
  return s;
}

TEST(ContentRules, PlayerCountsTheClockRules) {
  using modelplayer::StageShape;
  struct Case {
    const char* what;
    StageShape stage;
    std::array<int, 8> skills;
    double margin;
  };
  // Seconds to spot one object, on a field of one page and of two.
  const double look1 = 2.0, look2 = 2.25;
  // Each margin is the clock minus what the play costs, written out as a sum. The first is 63 - (4
  // + 9 * 2 + 1) = 40 s. Ten finds bring one wrong tap of 8 s: 63 - 8 - (4 + 20 + 1) = 30. With
  // the skills, 10 s are added to the clock, 10 finds pay 1 s each and the wrong tap costs 6: 63 +
  // 10 + 10 - 6 - 25 = 52. A margin may be negative: 29 finds give 63 - 16 - 64 = -17.
  const Case cases[] = {
      {"board block, 9 finds and one win check", shapeOf(2, 1, {{3, 3, 3}}), {}, 63 - (4 + 9 * look1 + 1)},
      {"each round waits for its win check", shapeOf(2, 1, {{3}, {3}, {3}}), {}, 63 - (4 + 9 * look1 + 3)},
      {"a briefing takes a tap", shapeOf(8, 1, {{3, 3, 3}}), {}, 63 - (1 + 4 + 9 * look1 + 1)},
      {"the 10th find comes with a wrong tap", shapeOf(2, 1, {{5, 5}}), {}, 63 - 8 - (4 + 10 * look1 + 1)},
      {"the 29th find with a second", shapeOf(2, 1, {{9, 9, 9}, {2}}), {}, 63 - 16 - (4 + 29 * look1 + 2)},
      {"skill A adds to the clock, B pays each find, C eases the wrong tap",
       shapeOf(2, 1, {{5, 5}}),
       {2, 1, 2},
       63 + 10 + 10 - 6 - (4 + 10 * look1 + 1)},
      {"a roaming policeman of 20 points is tapped down",
       shapeOf(2, 1, {{3}}, {}, 30),
       {},
       63 - (4 + 3 * look1 + 1 + 20 * 0.33)},
      {"a plank over a wanted object costs its tap",
       shapeOf(2, 1, {{9, 9, 9}, {9, 6}}, {{0, 40, 1}}),
       {},
       63 - 16 - (4 + 42 * look1 + 0.33 + 2)},
      {"an iron plate its three",
       shapeOf(2, 1, {{9, 9, 9}, {9, 6}}, {{0, 40, 3}}),
       {},
       63 - 16 - (4 + 42 * look1 + 0.99 + 2)},
      {"the second page is a swipe away", shapeOf(2, 2, {{9, 9, 9}, {9, 9, 9}, {9, 9, 9}, {3}}), {0, 7}, 0},
  };
  for (const auto& c : cases) {
    modelplayer::Skills skills;
    skills.level = c.skills;
    const modelplayer::Outcome o = modelplayer::play(c.stage, skills);
    // With one page the order of finds changes nothing, so margin and low must both equal the
    // figure in the table. For two pages the table's margin is a placeholder and is not read.
    if (c.stage.pages == 1) {
      EXPECT_NEAR(o.margin, c.margin, 1e-9) << c.what;
      EXPECT_NEAR(o.low, c.margin, 1e-9) << c.what;
      EXPECT_EQ(o.swipes, 0) << c.what;
    } else {
      // 84 finds on two pages, in four rounds, with B7's 7 s a find to stay
      // in time: 42 of the finds on each page come in some order; at least
      // one swipe, each a page.
      EXPECT_GE(o.swipes, 1) << c.what;
      // The number of swipes is not fixed, so the one the player reports goes into the sum: 63 +
      // 588 - 32 - (4 + 189 + 4) = 422, less 0.65 for each swipe. One swipe would leave 421.35.
      EXPECT_NEAR(o.margin, 63 + 7 * 84 - 32 - (4 + 84 * look2 + 4 + 0.65 * o.swipes), 1e-6) << c.what;
    }
  }
  // The margin the balance asks for: 20 s through zone 3, 5 s after.
  EXPECT_EQ(content::leastMargin(300), 20);
  EXPECT_EQ(content::leastMargin(301), 5);
  // What the generator aims for stays at least 2 s above what is required, in each of the 900
  // stages.
  for (int s = 1; s <= 900; ++s) EXPECT_GE(content::wantedMargin(s), content::leastMargin(s) + 2) << s;
}

TEST(ContentPack, StagesRiseZoneByZoneAndUseEveryObstacle) {
  content::CsvTable stage, enemy, layout;
  ASSERT_TRUE(stage.openFile((kPack / "StageData.csv").string()));
  ASSERT_TRUE(enemy.openFile((kPack / "EnemyData.csv").string()));
  ASSERT_TRUE(layout.openFile((kPack / "EnemyLocationData.csv").string()));
  using content::toInt;
  EXPECT_EQ(toInt(stage.getData(0, 0)), 1);  // stage 1: one page
  EXPECT_EQ(toInt(stage.getData(0, 7)), 0);  // and one round
  std::set<int> kinds;
  // Obstacles start from -1 so that a first zone without any would still pass the strict
  // comparison; pages and rounds start from 0, so the first zone must have some.
  double lastPages = 0, lastRounds = 0, lastObstacles = -1;
  for (int z = 0; z < content::kZones; ++z) {
    double pages = 0, rounds = 0, obstacles = 0;
    // A zone is 100 stages, and row r is stage r + 1: z = 2 covers rows 200 to 299, stages 201 to
    // 300.
    for (int r = z * 100; r < z * 100 + 100; ++r) {
      pages += toInt(stage.getData(r, 0));
      // The first target id of a round is in column 6 * (round - 1) + 1, so 1, 7 and so on up to
      // 43 for round 8. A 0 there ends the rounds of that stage.
      for (int round = 1; round <= 8 && toInt(stage.getData(r, 6 * (round - 1) + 1)) != 0; ++round) rounds += 1;
      if (int kind = toInt(enemy.getData(r, 3))) kinds.insert(kind);
      // Layouts count from 1, and each fills 8 rows of the layout table. Layout 1 is read from
      // rows 1 to 7 and layout 2 from rows 9 to 15; the first row of each block is passed over. A
      // layout of 0 means none.
      if (int l = toInt(enemy.getData(r, 2)); l > 0)
        for (int g = 0; g < 7; ++g)
          for (int c = 0; c < layout.fieldCount(8 * l - 7 + g); ++c)
            if (int kind = toInt(layout.getData(8 * l - 7 + g, c))) kinds.insert(kind), obstacles += 1;
    }
    EXPECT_GT(pages, lastPages) << "zone " << z + 1;
    EXPECT_GT(rounds, lastRounds) << "zone " << z + 1;
    EXPECT_GT(obstacles, lastObstacles) << "zone " << z + 1;
    lastPages = pages, lastRounds = rounds, lastObstacles = obstacles;
  }
  for (int k = 1; k <= 43; ++k) {
    // The numbers from 1 to 43 have gaps, 25 among them, and those cannot be asked for.
    if (!content::isObstacleKind(k)) continue;
    EXPECT_TRUE(kinds.count(k)) << "obstacle kind " << k << " never appears";
  }
  for (int r = 0; r < 7; ++r)
    EXPECT_EQ(toInt(enemy.getData(r, 0)), 0) << "stage " << r + 1 << " comes before the first obstacle";
}

namespace {

// Files that are not files, and files that lie: the checker names each with
// the file and goes on, never aborting on a link loop (it once threw), never
// waiting on a FIFO or reading /dev/zero without end (it once hung), never
// asking a decoder for the 40 GB a PNG header claims; and it refuses what the
// game refuses (extra stage columns, an opacity of 1e308), with what a
// library printed on the file's own line.
TEST_F(PackCopy, CheckerNamesFilesThatAreNotFilesAndNeverHangs) {
  const fs::path d = dir_;
  // The old entry must go before make runs: mkfifo and create_symlink both fail on a name that
  // exists. remove_all is used because one of the entries is a folder.
  auto replace = [](const fs::path& p, const std::function<void(const fs::path&)>& make) {
    fs::remove_all(p);
    make(p);
  };
  auto fifo = [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); };
  auto zero = [](const fs::path& p) { fs::create_symlink("/dev/zero", p); };
  // The link's target is its own bare name, which is resolved in the link's folder, so it leads
  // back to itself.
  auto loop = [](const fs::path& p) { fs::create_symlink(p.filename(), p); };
  auto bigPng = [](const fs::path& p) {
    // A whole header (signature, IHDR with its CRC) that claims 100,000 x 100,000 pixels.
    std::string png = "\x89PNG\r\n\x1a\n";
    const unsigned char ihdr[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 1, 0x86, 0xA0, 0, 1, 0x86, 0xA0, 8, 6, 0, 0, 0};
    // The length is given because the array contains zero bytes, at which a plain C string would
    // end.
    png.append(reinterpret_cast<const char*>(ihdr), sizeof ihdr);
    png += std::string(4, '\0') + std::string(64, '\0');
    writeAll(p, png);
  };
  struct Case {
    const char* what;
    std::string file;
    std::function<void(const fs::path&)> make;
    std::string expected;
  };
  // Tables and named files: the checks that need the tables stop, the rest go on.
  const std::vector<Case> files = {
      {"a FIFO as a table", "StageData.csv", fifo,
       "StageData.csv:0: table cannot be read: not a regular file (a FIFO)"},
      {"a link loop as a table", "ObjectDataEx.csv", loop,
       "ObjectDataEx.csv:0: table cannot be read: not a regular file (a symbolic link that leads nowhere, or a loop)"},
      {"/dev/zero as a table", "EnemyData.csv", zero,
       "EnemyData.csv:0: table cannot be read: not a regular file (a character device)"},
      {"a FIFO as a layout", "images/animate/info_EN.csb", fifo,
       "info_EN.csb cannot be read: not a regular file (a FIFO)"},
      {"/dev/zero as a layout", "images/animate/info_JP.csb", zero,
       "info_JP.csb cannot be read: not a regular file (a character device)"},
      {"/dev/zero as a picture", "images/StartPageBG.jpg", zero,
       "StartPageBG.jpg cannot be read: not a regular file (a character device)"},
      {"a link loop as a folder", "images/MsgLayer", loop, "images/MsgLayer/"},
  };
  // These faults are all made at once and looked for in a single run, which shows that none of
  // them keeps the checker from reporting the others.
  for (const auto& c : files) replace(d / c.file, c.make);
  // Run without --no-decode, so that the picture files are opened by the decoders as well.
  CmdResult r = run("timeout 60 " + (kBin / "silkhand-content-check").string() + " " + d.string());
  EXPECT_EQ(r.status, 1) << r.output;
  for (const auto& c : files)
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.what << ": expected \"" << c.expected << "\" in\n"
                                                            << r.output;
  EXPECT_NE(r.output.find("error(s)"), std::string::npos) << "the check did not finish\n" << r.output;

  // Tables whole, pictures and values that lie.
  fs::remove_all(d);
  fs::copy(kPack, d, fs::copy_options::recursive);
  // Makers that need the original picture read it from kPack, because replace has already removed
  // the one in the copy by then. The stage row has 49 columns, one for pages and 8 rounds of 6, so
  // 100000 more commas make 100049.
  const std::vector<Case> lies = {
      {"a FIFO as an object picture", "images/ObjectPic/10101.png", fifo,
       "10101.png cannot be read: not a regular file (a FIFO)"},
      {"a header of 100000 x 100000", "images/ObjectPic/10102.png", bigPng,
       "10102.png:0: not a picture the game can load: its header claims 100000 x 100000 pixels, more than the game takes"},
      {"a picture cut short", "images/ObjectPic/10201.png",
       [](const fs::path& p) { writeAll(p, readAll(kPack / "images/ObjectPic/10201.png").substr(0, 300)); },
       "10201.png:0: not a picture the game can load: Error reading the PNG file. (libpng error:"},
      {"an SVG picture", "images/ObjectPic/10202.png",
       [](const fs::path& p) { writeAll(p, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\"/>"); },
       "10202.png:0: not a picture the game can load: not PNG, JPEG, BMP or WebP"},
      {"100000 extra stage columns", "StageData.csv",
       [](const fs::path& p) { editLine(p, 3, [](const std::string& l) { return l + std::string(100000, ','); }); },
       "StageData.csv:3: stage 3: 49 columns expected, found 100049"},
      {"an opacity of 1e308", "images/animate/info_EN.csb",
       [](const fs::path& p) {
         std::string s = readAll(p);
         // The 14 is the length of the text searched for, and the first match is the one replaced.
         // If it were absent, replace would throw and the test would fail.
         s.replace(s.find("\"value\": 255.0"), 14, "\"value\": 1e308");
         writeAll(p, s);
       },
       "info_EN.csb:1: node info_bg: a keyframe of 'opacity' at frame 10 has a value the game refuses: 1e+308"},
  };
  for (const auto& c : lies) {
    // The makers for the table and the layout edit what is there, so the file must stay in place.
    // The others write a new entry and go through replace.
    if (c.file == "StageData.csv" || c.file.find(".csb") != std::string::npos)
      c.make(d / c.file);
    else
      replace(d / c.file, c.make);
  }
  // A link to a whole file is followed, as the installed pack's fonts are links to the system's.
  const fs::path font = d / "fonts" / "ACHEWB_.TTF", real = d.parent_path() / (d.filename().string() + "-real.ttf");
  fs::remove(real);
  // The font is moved out of the pack and a link left under its old name, so the checker has to
  // follow the link to find it.
  fs::rename(font, real);
  fs::create_symlink(real, font);
  r = run("timeout 120 " + (kBin / "silkhand-content-check").string() + " " + d.string());
  // Lies outside dir_, so TearDown would leave it behind. It is removed before the checks on the
  // output, once the checker no longer needs it.
  fs::remove(real);
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_EQ(r.output.find("ACHEWB_.TTF"), std::string::npos) << "a link to a font is a font\n" << r.output;
  for (const auto& c : lies)
    EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.what << ": expected \"" << c.expected << "\" in\n"
                                                            << r.output;
  // Every line the libraries printed went into a FILE:LINE line.
  std::istringstream lines(r.output);
  // A line passes if it starts with a path without spaces, a colon, a number and a colon, or with
  // the checker's own name. Anything else is text a library printed by itself. The build folder's
  // path must therefore contain no spaces.
  for (std::string line; std::getline(lines, line);)
    EXPECT_TRUE(std::regex_search(line, std::regex("^[^ ]+:[0-9]+: ")) ||
                line.rfind("silkhand-content-check: ", 0) == 0)
        << line;
}

// The command line: one folder, known options; a file or a missing path is
// one line, not one for every file it lacks.
TEST(ContentCheckCli, OneFolderAndKnownOptionsOnly) {
  const std::string check = (kBin / "silkhand-content-check").string();
  const fs::path file = scratch("not-a-folder");
  writeAll(file, "x");
  struct Case {
    std::string args;
    int status;
    std::string says;
  };
  // Status 1 means that the path given is not a usable folder, status 2 that the command line
  // itself is wrong. The pair of quotes reaches the checker as one empty argument, because the
  // shell reads it.
  const Case cases[] = {
      {file.string(), 1, file.string() + ":0: not a folder: not a content pack's folder"},
      {(file.string() + "-missing"), 1, file.string() + "-missing:0: not a folder: no such folder"},
      {kPack.string() + " --no-decod", 2, "unknown option '--no-decod'"},
      {"--bogus " + kPack.string(), 2, "unknown option '--bogus'"},
      {kPack.string() + " " + kPack.string(), 2, "one folder only"},
      {"''", 2, "an empty folder name"},
  };
  for (const auto& c : cases) {
    CmdResult r = run(check + " " + c.args);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    // At most three lines of output are allowed. A checker that went on without the folder would
    // print one for each file it missed.
    EXPECT_LT(std::count(r.output.begin(), r.output.end(), '\n'), 4) << c.args << "\n" << r.output;
  }
  fs::remove(file);
}

}  // namespace
