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
  std::string form;   // six, pairs, price or alert
  float width = 0, height = 0;
  int size = 0;
  std::string fonts;  // "system", or CODE=FILE for a language set in a font file
};

// One text of a table, where it is written.
struct PlacedText {
  int line = 0;
  std::string language;  // TW CN EN JP KO DE (HK with pairs)
  std::string text;
};

// The rows of boxes.tsv; faults ("NAME:LINE: ...") for a row that cannot be read.
std::vector<TextBox> readBoxes(const std::string& tsv, const std::string& name, std::vector<std::string>& faults);

// The texts of the box's table in the source (a C++ file, or a text table when
// the file ends in .tsv); empty with a fault when the table is not there.
std::vector<PlacedText> textsOf(const TextBox& box, const std::string& source, std::string& fault);

// "FILE:LINE: ..." for every text that does not fit its box whole, or is set
// under kLeastLetterSize, measured with the engine's labels in the pack's faces:
// sources is the folder of the game's sources, pack the content pack's folder.
std::vector<std::string> textFitFaults(const std::string& sources, const std::string& pack);

}  // namespace contentcheck
