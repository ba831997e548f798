// A comma-separated table read from a content file: rows of text fields,
// looked up by row and column. It knows nothing of what the columns mean.
#pragma once
#include <memory>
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
  int getFieldCount(int row) const;
  // The field with its first carriage return removed; the empty text out of
  // range. The text stays valid as long as the reader.
  const std::string& getData(int row, int column) const;
  // How many leading fields of the row are not empty (an empty field ends the count).
  int getColsFromRow(int row) const;
  // The line (1 …) of its file the row was read from, for messages; a row past
  // the end counts on from the last row's line.
  int lineOf(int row) const;
  // The first row whose field in the column is exactly the text, or -1.
  int findColsData(int column, const std::string& text) const;

 private:
  // A row is split into fields the first time one of them is asked for: a
  // stage reads a few rows of tables with hundreds of thousands of fields.
  // Lookups fill rows in, so a table is not read from two threads at once.
  struct Row {
    std::string_view line;  // in one of texts_
    mutable bool split = false;
    mutable std::vector<std::string> fields;
  };
  const std::vector<std::string>& fieldsOf(int row) const;
  void splitLine(std::string_view line, std::vector<std::string>& fields) const;
  std::string separator_;
  bool isSeparator_[256] = {};
  // The text of each parseText call, shared by copies of the reader.
  std::vector<std::shared_ptr<const std::string>> texts_;
  std::vector<Row> rows_;
};
