// Fuzzes the table reader with arbitrary file contents. The first byte picks a
// separator set; the rest is the file. Besides crashes and sanitizer reports it
// checks what must hold for any input:
//   - no field holds a line feed, and lookups out of range are empty;
//   - getColsFromRow counts exactly the leading non-empty fields;
//   - findColsData finds a row no later than one holding the text;
//   - a byte-order mark in front changes nothing;
//   - writing the rows back with every field quoted reads back the same rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/data/HCSVFile.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows rowsOf(const HCSVFile& f) {
  Rows rows;
  for (int r = 0; r < f.getRows(); ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < f.getFieldCount(r); ++c) row.push_back(f.getData(r, c));
    rows.push_back(std::move(row));
  }
  return rows;
}

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // "," for a first byte of "," (44), the other sets for other bytes.
  static const char* const kSeparators[] = {"\"", ",;", "", "\r", ","};
  const std::string sep = kSeparators[data[0] % 5];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

  HCSVFile f(sep);
  f.parseText(text);
  const Rows rows = rowsOf(f);

  for (int r = 0; r < f.getRows(); ++r) {
    const int n = f.getFieldCount(r);
    check(n >= 1);
    for (int c = 0; c < n; ++c) check(f.getData(r, c).find('\n') == std::string::npos);
    check(f.getData(r, n).empty() && f.getData(r, -1).empty());
    const int lead = f.getColsFromRow(r);
    check(lead <= n);
    for (int c = 0; c < lead; ++c) check(!f.getData(r, c).empty());
    check(f.getData(r, lead).empty());
    // findColsData scans from the top: checked on the first rows only, so that
    // a file of thousands of lines costs no more than reading it.
    for (int c = 0; c < n && c < 4 && r < 64; ++c) {
      int found = f.findColsData(c, f.getData(r, c));
      check(found >= 0 && found <= r);
    }
  }
  check(f.getData(f.getRows(), 0).empty());

  if (text.compare(0, 3, "\xEF\xBB\xBF") != 0) {
    HCSVFile g(sep);
    g.parseText("\xEF\xBB\xBF" + text);
    check(rowsOf(g) == rows);
  }

  // Round trip through quoting, for a comma separator and rows without carriage
  // returns (the reader drops one per field, so they do not survive twice).
  if (sep == "," && text.find('\r') == std::string::npos && text.find('\0') == std::string::npos) {
    std::string out;
    for (const auto& row : rows) {
      for (size_t c = 0; c < row.size(); ++c) {
        if (c) out += ',';
        out += '"';
        for (char ch : row[c]) out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
        out += '"';
      }
      out += '\n';
    }
    HCSVFile g(sep);
    g.parseText(out);
    check(rowsOf(g) == rows);
  }
  return 0;
}
