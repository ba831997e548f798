// Fuzzes the content checker on a pack made from the input: cut at "%%" lines
// into the five tables and a layout file (images/animate/info_EN.csb). The
// check may find any number of faults, but it must not crash, hang or overflow,
// and every message names a file and a line.
//
// An input that starts with '!' is a pack on disk whose files may be of the
// wrong kind: the next three bytes give each of the six files and the picture
// images/ObjectPic/1.png (which the seventh part fills) a kind, three bits
// each: a file, a link to a file, a FIFO, a link to /dev/zero, a link to
// itself, a sparse file of 1 GB, or a folder. The checker reads that folder
// itself and decodes what it finds; it must name every table that is not a
// file it can read, and wait on none of them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

#include "engine/audio/sound_file.h"
#include "engine/log.h"
#include "engine/text/font_face.h"
#include "fuzz/fuzz_support.h"
#include "tools/check/checker.h"

using fuzzsupport::check;
namespace fs = std::filesystem;

namespace {

const char* const kFiles[] = {"StageData.csv",         "ObjectData.csv",        "ObjectDataEx.csv",
                              "EnemyData.csv",         "EnemyLocationData.csv", "images/animate/info_EN.csb",
                              "images/ObjectPic/1.png"};
constexpr size_t kTexts = 6;

enum Kind { File, AlsoFile, LinkToFile, Fifo, LinkToZero, LinkToItself, Sparse, Folder };

// A file the pack lacks is named by the list that asks for it: the resource
// list (the layout file) or the obstacle kinds' table (their pictures and sounds).
bool namedByAList(const std::string& e) {
  return e.rfind("resources.txt:", 0) == 0 || e.rfind("ObstacleKinds.h:", 0) == 0;
}

// "PATH:LINE: message" with PATH under root, or a list's line.
void checkNamed(const std::vector<std::string>& errors, const std::string& root) {
  for (const auto& e : errors) {
    if (namedByAList(e)) continue;
    const size_t colon = e.find(':', root.size());
    check(e.compare(0, root.size(), root) == 0 && colon != std::string::npos && colon + 1 < e.size() &&
          std::isdigit(static_cast<unsigned char>(e[colon + 1])));
  }
}

void place(const std::string& root, const std::string& name, Kind kind, const std::string& bytes) {
  const fs::path p = fs::path(root) / name;
  std::error_code ec;
  fs::create_directories(p.parent_path(), ec);
  switch (kind) {
    case File:
    case AlsoFile: fuzzsupport::writeFile(p.string(), bytes); break;
    case LinkToFile: {
      // The installed pack's fonts are links to the system's: followed, not refused.
      const fs::path real = fs::path(root).parent_path() / "real" / p.filename();
      fs::create_directories(real.parent_path(), ec);
      fuzzsupport::writeFile(real.string(), bytes);
      fs::create_symlink(real, p, ec);
      break;
    }
    case Fifo: ::mkfifo(p.c_str(), 0600); break;
    case LinkToZero: fs::create_symlink("/dev/zero", p, ec); break;
    case LinkToItself: fs::create_symlink(p.filename(), p, ec); break;
    case Sparse: {
      const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      // A hole of 1 GB, over the bounds of the table reader (64 MB) and of the
      // picture and sound reader (256 MB): refused on its size, unread. (A
      // hole of 100 MB was read whole as a picture: 100 MB of zeros copied for
      // each such input, and no path that a small picture of zeros misses.)
      if (fd >= 0 && ::ftruncate(fd, off_t(1) << 30) != 0) eng::log("fuzz: cannot make a sparse file");
      if (fd >= 0) ::close(fd);
      break;
    }
    case Folder: fs::create_directories(p, ec); break;
  }
}

// The obstacle kinds' pictures, sounds and briefing cards are looked for in the
// first check of a process only: the packs never hold them, so every check
// would report the same 160 missing files, two system calls and a message each.
bool firstCheck() {
  static bool first = true;
  return std::exchange(first, false);
}

int oddPack(const uint8_t* data, size_t size) {
  // The sound decoder and the font library opened once, for every input.
  static const bool ready = [] {
    eng::debuglog::setEcho(false);
    std::string why;
    return eng::soundfile::open(why) && eng::fontface::ready();
  }();
  check(ready);
  const unsigned bits = size >= 4 ? unsigned(data[1]) | unsigned(data[2]) << 8 | unsigned(data[3]) << 16 : 0;
  const size_t skip = std::min<size_t>(size, 4);
  auto files = fuzzsupport::parts(data + skip, size - skip, std::size(kFiles));
  const std::string root = fuzzsupport::scratch("odd") + "/pack";
  Kind kinds[std::size(kFiles)];
  for (size_t i = 0; i < std::size(kFiles); ++i) {
    kinds[i] = Kind((bits >> (3 * i)) & 7);
    place(root, kFiles[i], kinds[i], i < files.size() ? files[i] : std::string());
  }

  contentcheck::Options o;
  o.dir = root;
  o.resourceList = "images/animate/info_EN.csb\n";
  o.resourceListName = "resources.txt";
  o.decode = true;
  o.kindFiles = firstCheck();
  const auto report = contentcheck::checkPack(o);
  for (const auto& e : report.errors) {
    if (namedByAList(e)) continue;
    check(e.compare(0, root.size(), root) == 0);
  }
  checkNamed(std::vector<std::string>(report.notes.begin(), report.notes.end()), root);
  // Every table that is not a file the checker can read is named as such.
  for (size_t i = 0; i < kTexts - 1; ++i) {
    if (kinds[i] <= LinkToFile) continue;
    const std::string prefix = root + "/" + kFiles[i] + ":0: table ";
    bool named = false;
    for (const auto& e : report.errors) named = named || e.rfind(prefix, 0) == 0;
    check(named);
  }
  eng::debuglog::clear();
  return 0;
}

}  // namespace

// The six files are handed to the checker as texts, as the program hands it
// the files it read: nothing is written or read per input. The pack's folder
// is an empty one, where every picture and named file is missing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0 && data[0] == '!') return oddPack(data, size);
  static const std::string root = [] {
    eng::debuglog::setEcho(false);
    return fuzzsupport::scratch("pack");
  }();
  auto files = fuzzsupport::parts(data, size, kTexts);
  contentcheck::PackTexts texts;
  for (size_t i = 0; i < kTexts; ++i) texts.emplace(kFiles[i], i < files.size() ? std::move(files[i]) : std::string());

  contentcheck::Options o;
  o.dir = root;
  o.resourceListName = "resources.txt";
  o.decode = false;
  o.kindFiles = firstCheck();
  const auto report = contentcheck::checkPack(o, texts);
  checkNamed(report.errors, root);
  eng::debuglog::clear();
  return 0;
}
