// The list of resource files the game opens by name (content/resources.txt),
// with its patterns expanded into file names, and those of the obstacle kinds.
#pragma once
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/Language.h"
#include "tools/common/stage_rules.h"

namespace content {

// One line of the list can yield many of these; they share line and pattern, so a message can
// point back to the source.
struct RequiredName {
  int line;             // line of the list
  std::string pattern;  // as written
  std::string name;     // one expanded file name
};

// Expands {LANG}, {a..b}, {x,y} and {COUNTS} (with the given counts).
inline std::vector<std::string> expandPattern(const std::string& pattern, const std::set<int>& counts) {
  auto open = pattern.find('{');
  if (open == std::string::npos) return {pattern};
  auto close = pattern.find('}', open);
  if (close == std::string::npos) return {pattern};
  std::string head = pattern.substr(0, open), inner = pattern.substr(open + 1, close - open - 1);
  std::string tail = pattern.substr(close + 1);
  std::vector<std::string> words;
  if (inner == "LANG") {
    for (const char* code : lang::codes()) words.push_back(code);
  } else if (inner == "COUNTS") {
    for (int c : counts) words.push_back(std::to_string(c));
  } else if (auto dots = inner.find(".."); dots != std::string::npos) {
    std::string a = inner.substr(0, dots), b = inner.substr(dots + 2);
    size_t width = a.size() > 1 && a[0] == '0' ? a.size() : 0;
    for (int i = std::stoi(a); i <= std::stoi(b); ++i) {
      std::string w = std::to_string(i);
      while (w.size() < width) w = "0" + w;
      words.push_back(w);
    }
  } else {
    std::stringstream ss(inner);
    for (std::string w; std::getline(ss, w, ',');) words.push_back(w);
  }
  std::vector<std::string> out;
  for (const auto& w : words)
    for (const auto& rest : expandPattern(tail, counts)) out.push_back(head + w + rest);
  return out;
}

inline std::vector<RequiredName> readRequiredNames(std::istream& in, const std::set<int>& counts) {
  std::vector<RequiredName> out;
  std::string line;
  // Skipped lines are counted too, so n matches the line an editor shows.
  for (int n = 1; std::getline(in, line); ++n) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    for (const auto& name : expandPattern(line, counts)) out.push_back({n, line, name});
  }
  return out;
}

// Every picture and sound of the obstacle kinds (game/data/ObstacleKinds.h),
// each once with the first kind that shows or plays it, then the card of each
// briefing with the first kind it introduces: the list names none of them, as
// it names no object picture.
struct KindFile {
  int kind;
  std::string name;
};
inline std::vector<KindFile> obstacleFiles() {
  std::vector<KindFile> out;
  std::set<std::string> seen;
  for (const auto& k : rules::obstacleKinds()) {
    std::vector<std::string> names = rules::pictureNames(k);
    for (const auto& s : rules::soundNames(k)) names.push_back(s);
    for (const auto& n : names)
      if (seen.insert(n).second) out.push_back({k.kind, n});
  }
  for (int stage : rules::briefingStages())
    out.push_back({rules::briefedOn(stage).front()->kind, rules::briefingCard(stage)});
  return out;
}

}  // namespace content
