// Helpers shared by the fuzz targets: a scratch folder of the process's own and
// an input cut into several files.
#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fuzzsupport {

// A folder of this process, made empty on every call: in memory (/dev/shm) where
// there is one, so that the store's syncs cost nothing, else under /tmp.
inline std::string scratch(const std::string& name) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  fs::path d = base / ("silkhand-fuzz-" + std::to_string(::getpid())) / name;
  fs::remove_all(d, ec);
  fs::create_directories(d, ec);
  return d.string();
}

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The input cut at every line "%%" into at most n parts (fewer when it has fewer).
inline std::vector<std::string> parts(const uint8_t* data, size_t size, size_t n) {
  std::vector<std::string> out(1);
  const std::string text(reinterpret_cast<const char*>(data), size);
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find("\n%%\n", at);
    if (end == std::string::npos || out.size() == n) {
      out.back() += text.substr(at);
      break;
    }
    out.back() += text.substr(at, end - at);
    out.emplace_back();
    at = end + 4;
  }
  return out;
}

inline void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace fuzzsupport
