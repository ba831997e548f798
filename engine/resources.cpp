#include "engine/resources.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.h"

namespace fs = std::filesystem;

namespace eng::resources {
namespace {
std::string& rootDir() {
  static auto* r = new std::string(defaultRoot());
  return *r;
}

std::optional<std::string> resolve(const std::string& name, bool quiet) {
  if (!isSafeName(name)) {
    log("resource name refused (leaves the content root): %s", name.c_str());
    return std::nullopt;
  }
  std::string path = rootDir() + "/" + name;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    if (!quiet) log("resource missing: %s", name.c_str());
    return std::nullopt;
  }
  return path;
}
}  // namespace

void setRoot(const std::string& dir) { rootDir() = dir; }
const std::string& root() { return rootDir(); }

std::string defaultRoot() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "content";
  return (exe.parent_path() / "content").string();
}

bool isSafeName(const std::string& name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
  if (name.find('\0') != std::string::npos) return false;
  for (const auto& part : fs::path(name)) {
    if (part == "..") return false;
  }
  return true;
}

std::optional<std::string> fullPath(const std::string& name) { return resolve(name, false); }

bool exists(const std::string& name) { return isSafeName(name) && resolve(name, true).has_value(); }

std::optional<std::string> readFile(const std::string& name) {
  auto path = resolve(name, false);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) {
    log("resource unreadable: %s", name.c_str());
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace eng::resources
