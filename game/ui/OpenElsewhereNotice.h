// The notice of a page whose game is open in another tab: it says so and offers
// one button, to play here instead. A message box in the current language that
// takes every touch and key until the caller removes it.
#pragma once
#include <string>

#include "game/ui/MsgLayer.h"

namespace ui {

class OpenElsewhereNotice : public MsgLayer {
 public:
  // The one button calls playHere; the box stays until the caller removes it.
  // Null when the box cannot be built or there is no action; the caller makes
  // it visible and adds it.
  static eng::Ref<OpenElsewhereNotice> create(GameData& data, Callback playHere);
  // The text in the language of the code.
  static std::string text(const std::string& code);

 private:
  explicit OpenElsewhereNotice(GameData& data) : MsgLayer(data) {}
  bool init(Callback playHere);
};

}  // namespace ui
