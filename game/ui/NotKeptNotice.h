// The notice of a browser that keeps nothing: progress will not be kept in this
// browser, with one close button. A message box in the current language.
#pragma once
#include <string>

#include "game/ui/MsgLayer.h"

namespace ui {

class NotKeptNotice : public MsgLayer {
 public:
  // Null when the box cannot be built; the caller makes it visible and adds it.
  static eng::Ref<NotKeptNotice> create(GameData& data);
  // The text in the language of the code.
  static std::string text(const std::string& code);

 private:
  explicit NotKeptNotice(GameData& data) : MsgLayer(data) {}
  bool init();
};

}  // namespace ui
