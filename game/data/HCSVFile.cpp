#include "game/data/HCSVFile.h"

#include <algorithm>
#include <climits>

#include "engine/resources.h"

namespace {
const std::string kEmpty;
}

HCSVFile::HCSVFile(const std::string& separator) : separator_(separator) {
  // A table of separator bytes: the big tables have hundreds of thousands of fields.
  for (unsigned char c : separator_) isSeparator_[c] = true;
}

bool HCSVFile::openFile(const std::string& fileName) {
  // The resource layer logs the name of a missing, refused or unreadable file.
  auto bytes = eng::resources::readFile(fileName);
  if (!bytes) return false;
  parseText(*bytes);
  return true;
}

void HCSVFile::parseText(std::string_view text) {
  // The content is text: it ends at a zero byte.
  text = text.substr(0, text.find('\0'));
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  auto owned = std::make_shared<const std::string>(text);
  texts_.push_back(owned);
  text = *owned;
  size_t lines = 1;
  for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) ++lines;
  rows_.reserve(rows_.size() + lines);
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // Blank lines make no rows; a carriage return before the line feed stays in the line.
    if (end > start) rows_.push_back({text.substr(start, end - start), false, {}});
    start = end + 1;
  }
}

const std::vector<std::string>& HCSVFile::fieldsOf(int row) const {
  const Row& r = rows_[static_cast<size_t>(row)];
  if (!r.split) {
    splitLine(r.line, r.fields);
    r.split = true;
  }
  return r.fields;
}

int HCSVFile::getFieldCount(int row) const {
  return row >= 0 && row < getRows() ? static_cast<int>(fieldsOf(row).size()) : 0;
}

void HCSVFile::splitLine(std::string_view line, std::vector<std::string>& fields) const {
  auto sep = [&](char c) { return isSeparator_[static_cast<unsigned char>(c)]; };
  // Room for every field at once (a quoted separator only makes it a little too much).
  size_t count = 1;
  for (char c : line) count += sep(c);
  fields.reserve(count);
  size_t i = 0;
  for (;;) {
    size_t j = i;
    if (j < line.size() && line[j] == '"') {
      std::string field;
      ++j;
      for (;;) {
        if (j >= line.size()) break;
        if (line[j] == '"') {
          if (j + 1 < line.size() && line[j + 1] == '"') {
            field += '"';
            j += 2;
            continue;
          }
          // Closing quote: the rest up to the separator is kept as it is.
          ++j;
          while (j < line.size() && !sep(line[j])) field += line[j++];
          break;
        }
        field += line[j++];
      }
      fields.push_back(std::move(field));
    } else {
      while (j < line.size() && !sep(line[j])) ++j;
      fields.emplace_back(line.substr(i, j - i));
    }
    std::string& field = fields.back();
    auto cr = field.find('\r');
    if (cr != std::string::npos) field.erase(cr, 1);
    if (j >= line.size()) break;
    i = j + 1;
  }
}

const std::string& HCSVFile::getData(int row, int column) const {
  if (row < 0 || row >= getRows()) return kEmpty;
  const auto& r = fieldsOf(row);
  if (column < 0 || column >= static_cast<int>(r.size())) return kEmpty;
  return r[static_cast<size_t>(column)];
}

int HCSVFile::getColsFromRow(int row) const {
  int n = 0;
  while (!getData(row, n).empty()) ++n;
  return n;
}

int HCSVFile::lineOf(int row) const {
  if (row < 0) return 0;
  if (rows_.empty()) return row + 1;
  const int last = std::min(row, getRows() - 1);
  const char* at = rows_[static_cast<size_t>(last)].line.data();
  for (const auto& text : texts_) {
    if (at < text->data() || at > text->data() + text->size()) continue;
    const long long line = 1 + std::count(text->data(), at, '\n') + (row - last);
    return line > INT_MAX ? INT_MAX : static_cast<int>(line);
  }
  return row + 1;
}

int HCSVFile::findColsData(int column, const std::string& text) const {
  for (int r = 0; r < getRows(); ++r)
    if (getData(r, column) == text) return r;
  return -1;
}
