// An object's name on a plate or a row, set in the system font. The engine's
// label centres a one-line text on its glyphs, so an umlaut or a descender
// would move the word up or down ("Ölfass" low beside "Kuh", "Geige" high
// beside "Eis"); a name label instead puts at its position the middle of the
// band that letters of the name's script reach in its face (from the top of
// "Hl" to the foot of "g", or an ideograph's), so every name of a row sits on
// one baseline, also one that was set smaller to fit.
#pragma once
#include <string>

#include "engine/label.h"

namespace ui {

class NameLabel : public eng::Label {
 public:
  // maxWidth: the widest the name may be before it is set smaller (0: no limit).
  static eng::Ref<NameLabel> create(float size, float maxWidth = 0);
  // Sets the name and places it on the line (hides the engine label's setString,
  // which would leave it centred on its glyphs).
  void setString(const std::string& text);

 private:
  NameLabel(float size, float maxWidth);
  void placeOnLine();
};

}  // namespace ui
