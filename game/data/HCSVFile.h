// A comma-separated table read from a content file: rows of text fields,
// looked up by row and column. It knows nothing of what the columns mean.
#pragma once
#include <string>
#include <string_view>
#include <vector>

class HCSVFile {
 public:
  // A separator is any one character of this text; the game passes ",".
  explicit HCSVFile(const std::string& separator = ",");

  // Loads the content file and appends its rows. False, with a log line that
  // names the file, when it is missing or unreadable; the table is then left
  // as it was.
  bool openFile(const std::string& fileName);
  // Parses the text as a file's content and appends its rows.
  void parseText(std::string_view text);

  int getRows() const { return static_cast<int>(rows_.size()); }
  // Fields of the row, empty ones included; 0 out of range.
  int getFieldCount(int row) const {
    return row >= 0 && row < getRows() ? static_cast<int>(rows_[static_cast<size_t>(row)].size()) : 0;
  }
  // The field with its first carriage return removed; the empty text out of
  // range. The text stays valid as long as the reader.
  const std::string& getData(int row, int column) const;
  // How many leading fields of the row are not empty (an empty field ends the count).
  int getColsFromRow(int row) const;
  // The first row whose field in the column is exactly the text, or -1.
  int findColsData(int column, const std::string& text) const;

 private:
  void parseLine(std::string_view line);
  std::string separator_;
  std::vector<std::vector<std::string>> rows_;
};
