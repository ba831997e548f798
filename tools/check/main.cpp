// silkhand-content-check DIR [--no-decode] [--sources=DIR]
// Prints one FILE:LINE: message per fault and exits with 1 if there is any.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/check/checker.h"

namespace {
// The included file supplies the initialiser, so it has to expand to string literals, and the
// semicolon stands on the line after it.
const char kResourceList[] =
#include "resources_txt.inc"
    ;

// The exit code 2 keeps a wrong call apart from a pack with faults, which exits with 1. An empty
// reason prints the usage line alone.
int usage(const std::string& why) {
  if (!why.empty()) std::fprintf(stderr, "silkhand-content-check: %s\n", why.c_str());
  std::fprintf(stderr, "usage: silkhand-content-check DIR [--no-decode] [--sources=DIR]\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage("");
  contentcheck::Options o;
  o.resourceList = kResourceList;
  o.resourceListName = SILKHAND_RESOURCE_LIST;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // The ten characters of "--sources=" need at least one more after them, so an empty value
    // falls through to the unknown options. A lone "-" is taken as a folder name.
    if (a == "--no-decode")
      o.decode = false;
    else if (a.rfind("--sources=", 0) == 0 && a.size() > 10)
      o.sources = a.substr(10);
    else if (a.rfind("-", 0) == 0 && a.size() > 1)
      return usage("unknown option '" + a + "'");
    else if (o.dir.empty() && !a.empty())
      o.dir = a;
    else
      return usage(a.empty() ? "an empty folder name" : "one folder only, not also '" + a + "'");
  }
  if (o.dir.empty()) return usage("no folder given");
  // A file or a missing path is one fault, not a line for every file it lacks.
  std::error_code ec;
  // The overload with an error code reports failure instead of throwing. symlink_status does not
  // follow links, so a dangling link counts as existing and gets the first message.
  if (!std::filesystem::is_directory(o.dir, ec)) {
    std::printf("%s:0: not a folder: %s\n", o.dir.c_str(),
                std::filesystem::exists(std::filesystem::symlink_status(o.dir, ec)) ? "not a content pack's folder"
                                                                                    : "no such folder");
    std::printf("silkhand-content-check: %s: 1 error(s)\n", o.dir.c_str());
    return 1;
  }
  auto r = contentcheck::checkPack(o);
  // Notes are printed after the errors but leave the exit code alone.
  for (const auto& e : r.errors) std::printf("%s\n", e.c_str());
  for (const auto& n : r.notes) std::printf("%s\n", n.c_str());
  if (!r.errors.empty()) {
    std::printf("silkhand-content-check: %s: %zu error(s)\n", o.dir.c_str(), r.errors.size());
    return 1;
  }
  std::printf("silkhand-content-check: %s: ok (%d stages, %d object kinds, %d named files)\n", o.dir.c_str(), r.stages,
              r.objects, r.files);
  return 0;
}
