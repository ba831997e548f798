// A scratch folder of the benchmark's own, made fresh in the system's temporary
// folder (never in the build tree, and never shared: two people benchmarking
// one build, or two benchmarks at once, each get their own) and removed at exit.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace benchscratch {

inline const std::filesystem::path& dir() {
  static const std::filesystem::path made = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "silkhand-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
      std::perror("silkhand bench: no scratch folder");
      std::exit(1);
    }
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(dir(), ec);
    });
    return std::filesystem::path(tmpl);
  }();
  return made;
}

}  // namespace benchscratch
