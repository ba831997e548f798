// silkhand-content-check DIR [--no-decode]
// Prints one FILE:LINE: message per fault and exits with 1 if there is any.
#include <cstdio>
#include <string>

#include "tools/check/checker.h"

namespace {
// The include supplies the array's initialiser, so the list is compiled into the program and is
// not opened at run time.
const char kResourceList[] =
#include "resources_txt.inc"
    ;
}

int main(int argc, char** argv) {
  // A call without DIR exits with 2, which a calling script can tell from the 1 that means faults
  // were found.
  if (argc < 2) {
    std::fprintf(stderr, "usage: silkhand-content-check DIR [--no-decode]\n");
    return 2;
  }
  contentcheck::Options o;
  o.dir = argv[1];
  o.resourceList = kResourceList;
  o.resourceListName = SILKHAND_RESOURCE_LIST;
  // Options are looked for only after DIR, so a --no-decode given first is taken as the directory.
  for (int i = 2; i < argc; ++i)
    if (std::string(argv[i]) == "--no-decode") o.decode = false;
  auto r = contentcheck::checkPack(o);
  for (const auto& e : r.errors) std::printf("%s\n", e.c_str());
  if (!r.errors.empty()) {
    std::printf("silkhand-content-check: %s: %zu error(s)\n", o.dir.c_str(), r.errors.size());
    return 1;
  }
  std::printf("silkhand-content-check: %s: ok (%d stages, %d object kinds, %d named files)\n", o.dir.c_str(),
              r.stages, r.objects, r.files);
  return 0;
}
