/*
 * Maps relative content names to files under one process-wide root and reads them, and works out
 * which folder can serve as that root. Reads go through resolve(), which checks the name and looks
 * for a regular file, and then through the size-capped readResource(). For the search,
 * packPlaces() lists the candidates, findPack() settles on one, and PackSearch::message() words a
 * failure. The search does not set the root: its result takes effect only when passed to
 * setRoot(). Failed reads give an empty optional and a log line.
 */
#include "engine/resources.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/log.h"
#include "engine/program.h"
#include "engine/safe_file.h"

namespace fs = std::filesystem;

namespace eng::resources {
namespace {
// Filled from defaultRoot() on first use and never deleted, so it can still be used while other
// statics are destroyed.
std::string& rootDir() {
  static auto* r = new std::string(defaultRoot());
  return *r;
}

// quiet silences only the "missing" line. A refused name is logged either way.
std::optional<std::string> resolve(const std::string& name, bool quiet) {
  if (!isSafeName(name)) {
    log("resource name refused (leaves the content root): %s", name.c_str());
    return std::nullopt;
  }
  std::string path = rootDir() + "/" + name;
  std::error_code ec;
  // With an error code nothing is thrown: a path that cannot be examined counts as missing.
  if (!fs::is_regular_file(path, ec)) {
    if (!quiet) log("resource missing: %s", name.c_str());
    return std::nullopt;
  }
  return path;
}
}  // namespace

void setRoot(const std::string& dir) {
  rootDir() = dir;
}
const std::string& root() {
  return rootDir();
}

std::string executableDirectory() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return exe.parent_path().string();
}

std::string defaultRoot() {
  return (fs::path(executableDirectory()) / "content").string();
}

std::vector<PackPlace> packPlaces(const std::string& option, const char* environment, const std::string& exeDir) {
  if (!option.empty()) return {{"--content", option}};
  const auto& id = program::identity();
  // A variable set to an empty text counts as not set, and the search goes on to the two usual
  // places.
  if (environment && *environment) return {{"$" + id.contentVariable, environment}};
  // The ".." is folded in the text alone: from /usr/bin the second place reads
  // /usr/share/NAME/content.
  return {{"beside the program", (fs::path(exeDir) / "content").string()},
          {"installed", (fs::path(exeDir) / ".." / "share" / id.name / "content").lexically_normal().string()}};
}

PackSearch findPack(const std::vector<PackPlace>& places, const std::vector<std::string>& required) {
  PackSearch s;
  for (const auto& p : places) {
    s.tried.push_back(p);
    std::error_code ec;
    if (!fs::is_directory(p.path, ec)) continue;
    s.dir = p.path;
    for (const auto& name : required)
      if (!fs::is_regular_file(fs::path(p.path) / name, ec)) s.missing.push_back(name);
    // The first folder found ends the search even when files are missing from it, so an incomplete
    // pack is reported and not passed over for a later one.
    break;
  }
  return s;
}

std::string PackSearch::message() const {
  std::string m;
  if (dir.empty()) {
    m = "no content pack found. Looked in:\n";
    for (const auto& p : tried) m += "  " + p.path + " (" + p.what + "): no such folder\n";
    m += "Give the pack's folder with --content DIR or " + program::identity().contentVariable +
         "=DIR, or reinstall the game.";
  } else if (!missing.empty()) {
    m = "the content pack in " + dir + " is incomplete; it lacks:\n";
    // With 11 files missing, 8 are named and the last line says "and 3 more".
    const size_t shown = std::min<size_t>(missing.size(), 8);
    for (size_t i = 0; i < shown; ++i) m += "  " + missing[i] + "\n";
    if (missing.size() > shown) m += "  and " + std::to_string(missing.size() - shown) + " more\n";
    m += "Make the pack again (cmake --build build) or reinstall the game.";
  }
  return m;
}

bool isSafeName(const std::string& name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
  if (name.find('\0') != std::string::npos) return false;
  // Whole path parts are compared: "a/../b" is refused, while "a..b" is an ordinary name.
  for (const auto& part : fs::path(name)) {
    if (part == "..") return false;
  }
  return true;
}

std::optional<std::string> fullPath(const std::string& name) {
  return resolve(name, false);
}

bool exists(const std::string& name) {
  // The name is tested first because resolve() would log a refused one even when quiet.
  return isSafeName(name) && resolve(name, true).has_value();
}

namespace {
// The largest content file read: pictures and tracks are a few MiB; a device or
// a huge file under a content name must not fill the memory.
constexpr size_t kMaxResourceBytes = size_t(256) << 20;

// The named resource's bytes (at most maxBytes of them when firstBytes); nothing
// when it is missing or cannot be read (logged). A FIFO or a device is refused
// without being waited on.
std::optional<std::string> readResource(const std::string& name, size_t maxBytes, bool firstBytes) {
  auto path = resolve(name, false);
  if (!path) return std::nullopt;
  files::ReadOptions options;
  options.maxBytes = maxBytes;
  options.firstBytesOnly = firstBytes;
  std::string bytes;
  const files::Read r = files::readRegular(*path, bytes, options);
  if (r != files::Read::Ok) {
    log("resource unreadable: %s (%s)", name.c_str(), files::describe(r, *path, options).c_str());
    return std::nullopt;
  }
  return bytes;
}
}  // namespace

std::optional<std::string> readFile(const std::string& name) {
  return readResource(name, kMaxResourceBytes, false);
}

std::optional<std::string> readFileStart(const std::string& name, size_t maxBytes) {
  return readResource(name, maxBytes, true);
}

}  // namespace eng::resources
