// Every text of the game measured against the box it is shown in: the screens'
// text tables in the game's sources and the text tables of content/texts, each
// named with the box, size and font of its label in content/texts/boxes.tsv.
#pragma once
#include <string>
#include <vector>

namespace contentcheck {

// The smallest letters a phone shows readably, in design pixels.
inline constexpr int kLeastLetterSize = 20;

// One row of boxes.tsv.
struct TextBox {
  int line = 0;       // in boxes.tsv
  std::string file;   // relative to the sources ("game/ui/MsgLayer.cpp", "content/texts/skills.tsv")
  std::string table;  // the table's name in the file, or a key of a text table
  std::string form;   // six (one text a language), pairs, price or alert
  float width = 0, height = 0;
  int size = 0;
  std::string fonts;  // "system", or CODE=FILE for a language set in a font file
};

// One text of a table, where it is written.
struct PlacedText {
  int line = 0;
  std::string language;  // a code of lang::languages() (any code with pairs)
  std::string text;
};

// The rows of boxes.tsv; faults ("NAME:LINE: ...") for a row that cannot be read.
std::vector<TextBox> readBoxes(const std::string& tsv, const std::string& name, std::vector<std::string>& faults);

// A row of a table that has no text for the languages of the last rows of lang::languages().
struct MissingText {
  int line = 0;
  std::string what;  // "kNotKept has no FR text"
};

// The texts of the box's table in the source (a C++ file, or a text table when
// the file ends in .tsv); empty with a fault when the table is not there. A row
// short of a language's text adds to missing, and gives the texts it has.
std::vector<PlacedText> textsOf(const TextBox& box, const std::string& source, std::string& fault,
                                std::vector<MissingText>& missing);

// "FILE:LINE: ..." for every text that does not fit its box whole, or is set
// under kLeastLetterSize, and for every table row short of a language's text, measured with the engine's labels in the
// pack's faces: sources is the folder of the game's sources, pack the content pack's folder.
std::vector<std::string> textFitFaults(const std::string& sources, const std::string& pack);

}  // namespace contentcheck
