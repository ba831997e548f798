// A comma-separated table read the way the game reads it: through the game's
// own table reader when the build has it, otherwise with the same rules (byte-
// order mark dropped, blank lines skipped, classic quoting). It also remembers
// the file line of every row so that messages can name it.
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#if __has_include("game/data/HCSVFile.h")
#include "game/data/HCSVFile.h"
#define SILKHAND_CONTENT_GAME_READER 1
#endif

namespace content {

class CsvTable {
 public:
  bool openFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    if (auto z = text.find('\0'); z != std::string::npos) text.resize(z);
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    int line = 0;
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      ++line;
      if (end > start) {
#ifndef SILKHAND_CONTENT_GAME_READER
        rows_.push_back(split(text.substr(start, end - start)));
#endif
        lines_.push_back(line);
      }
      start = end + 1;
    }
#ifdef SILKHAND_CONTENT_GAME_READER
    table_.parseText(text);
    if (table_.getRows() != static_cast<int>(lines_.size())) lines_.assign(size_t(table_.getRows()), 0);
#endif
    return true;
  }
#ifdef SILKHAND_CONTENT_GAME_READER
  int getRows() const { return table_.getRows(); }
  std::string getData(int row, int col) const { return table_.getData(row, col); }
  int getColsFromRow(int row) const { return table_.getColsFromRow(row); }
  int fieldCount(int row) const { return table_.getFieldCount(row); }
#else
  int getRows() const { return static_cast<int>(rows_.size()); }
  std::string getData(int row, int col) const {
    if (row < 0 || row >= getRows() || col < 0 || col >= static_cast<int>(rows_[row].size())) return {};
    std::string f = rows_[row][col];
    if (auto cr = f.find('\r'); cr != std::string::npos) f.erase(cr, 1);
    return f;
  }
  int getColsFromRow(int row) const {
    if (row < 0 || row >= getRows()) return 0;
    int n = 0;
    while (n < static_cast<int>(rows_[row].size()) && !getData(row, n).empty()) ++n;
    return n;
  }
  int fieldCount(int row) const { return row < 0 || row >= getRows() ? 0 : static_cast<int>(rows_[row].size()); }
#endif
  // 1-based line of the file that holds the row (0 when out of range).
  int lineOf(int row) const { return row < 0 || row >= int(lines_.size()) ? 0 : lines_[size_t(row)]; }

 private:
#ifdef SILKHAND_CONTENT_GAME_READER
  HCSVFile table_{","};
#else
  static std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> fields;
    size_t i = 0;
    for (;;) {
      std::string f;
      size_t j = i;
      if (j < line.size() && line[j] == '"') {
        ++j;
        for (;;) {
          if (j >= line.size()) break;
          if (line[j] == '"') {
            if (j + 1 < line.size() && line[j + 1] == '"') {
              f += '"';
              j += 2;
              continue;
            }
            size_t k = line.find(',', j + 1);
            if (k == std::string::npos) k = line.size();
            f += line.substr(j + 1, k - j - 1);
            j = k;
            break;
          }
          f += line[j++];
        }
      } else {
        size_t k = line.find(',', j);
        if (k == std::string::npos) k = line.size();
        f = line.substr(j, k - j);
        j = k;
      }
      fields.push_back(f);
      if (j >= line.size()) break;
      i = j + 1;
    }
    return fields;
  }
  std::vector<std::vector<std::string>> rows_;
#endif
  std::vector<int> lines_;
};

// Decimal text to int the way the game converts table fields: leading white
// space skipped, reading stops at the first character that cannot continue
// the number, no number gives 0.
inline int toInt(const std::string& s) {
  std::istringstream in(s);
  int v = 0;
  if (!(in >> v)) return 0;
  return v;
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
