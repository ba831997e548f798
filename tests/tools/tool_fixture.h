// What the content-tool tests share: the build folder with its default pack,
// running a tool as a shell command, and reading and writing a table file
// line by line.
#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace tooltest {

inline const std::filesystem::path kBin = SILKHAND_BINARY_DIR;
inline const std::filesystem::path kPack = kBin / "content";

// The exit status of the command (-1 when it could not run or did not exit)
// and what it printed, standard error included.
inline std::pair<int, std::string> run(const std::string& command) {
  std::string out;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return {-1, out};
  std::array<char, 4096> buf{};
  for (size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) out.append(buf.data(), n);
  int st = pclose(p);
  return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, out};
}

inline std::vector<std::string> lines(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

inline void writeLines(const std::filesystem::path& p, const std::vector<std::string>& ls) {
  std::ofstream out(p, std::ios::binary);
  for (const auto& l : ls) out << l << '\n';
}

}  // namespace tooltest
