// A comma-separated table read with the game's own table reader, so that the
// checker sees a table exactly as the game does. It also remembers the file
// line of every row (blank lines make no rows) so that messages can name it.
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/data/Convert.h"
#include "game/data/HCSVFile.h"

namespace content {

class CsvTable {
 public:
  bool openFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    openText(ss.str());
    return true;
  }
  // The same from a file's bytes already read.
  void openText(std::string text) {
    if (auto z = text.find('\0'); z != std::string::npos) text.resize(z);
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    int line = 0;
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      ++line;
      if (end > start) lines_.push_back(line);
      start = end + 1;
    }
    table_.parseText(text);
    if (table_.getRows() != static_cast<int>(lines_.size())) lines_.assign(size_t(table_.getRows()), 0);
  }
  int getRows() const { return table_.getRows(); }
  const std::string& getData(int row, int col) const { return table_.getData(row, col); }
  int getColsFromRow(int row) const { return table_.getColsFromRow(row); }
  int fieldCount(int row) const { return table_.getFieldCount(row); }
  // 1-based line of the file that holds the row (0 when out of range).
  int lineOf(int row) const { return row < 0 || row >= int(lines_.size()) ? 0 : lines_[size_t(row)]; }

 private:
  HCSVFile table_{","};
  std::vector<int> lines_;
};

// A table field as the game converts it.
inline int toInt(const std::string& s) {
  return convertFromString<int>(s);
}

// Strict form for the checker: the whole field is a decimal integer (or empty).
inline bool isInteger(const std::string& s) {
  if (s.empty()) return true;
  size_t i = (s[0] == '-') ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

}  // namespace content
