// Object names measured with the label font: every name must fit every plate
// that shows it at the size that plate sets it.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace contentcheck {

struct ObjectNames {
  int kind = 0;
  std::array<std::string, 6> names;  // TW CN EN JP KO DE
  std::array<std::string, 6> files;  // table path per language
  std::array<int, 6> lines{};        // line of the name per language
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
