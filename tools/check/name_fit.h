// Object names measured with the label font: every name must fit every plate
// that shows it at the size that plate sets it.
#pragma once
#include <string>
#include <vector>

namespace contentcheck {

struct ObjectNames {
  int kind = 0;
  // One entry a language, in the order of lang::languages().
  std::vector<std::string> languages;  // the code
  std::vector<std::string> names;
  std::vector<std::string> files;  // table path
  std::vector<int> lines;          // line of the name
};

// Width in pixels of text in the label font at a size; negative when the font
// cannot be opened.
using MeasureText = double (*)(const std::string& language, const std::string& text, int size);
// The label font of the game (the system font the engine opens for labels);
// each width is measured once per process and size.
double measureWithLabelFont(const std::string& language, const std::string& text, int size);

// "FILE:LINE: ..." for every name too wide for a plate.
std::vector<std::string> nameFitFaults(const std::vector<ObjectNames>& objects, MeasureText measure);

}  // namespace contentcheck
