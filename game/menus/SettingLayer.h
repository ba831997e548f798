// The settings dialog of the title scene: music and sound switches and the
// language, stepped left or right through the table of languages. Every change takes effect
// and is stored at once (a language whose pictures are still coming in, once
// they are in); closing the dialog rebuilds the title scene.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/ui/Dialog.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class SettingLayer : public ui::Dialog {
 public:
  // Building it applies the stored switches to the music and effects volumes.
  // After each language change it calls languageChanged (the screen that opened
  // it redraws its lettering).
  static eng::Ref<SettingLayer> createLayer(GameData& data, std::function<void()> languageChanged);
  // The name of the language in itself ("English", "日本語"); empty for other codes.
  static std::string languageName(const std::string& code);
  // The parts of the content a language's pictures and text are in (the browser's).
  static std::vector<std::string> partsOfLanguage(const std::string& code);

  eng::Sprite* settingText = nullptr;
  eng::Sprite* musicOffMark = nullptr;
  eng::Sprite* soundOffMark = nullptr;
  eng::Label* languageLabel = nullptr;

  void menuOnBtnMusic();
  void menuOnBtnBtnSound();
  void menuOnBtnLeftLanguage(eng::Node* sender);
  void menuOnBtnRightLanguage(eng::Node* sender);
  // Takes the language, once its parts are in.
  void stepLanguage(eng::Node* arrow, const std::string& code);
  void refreshLanguage();
  void menuOnBtnClose();

 protected:
  explicit SettingLayer(GameData& data) : Dialog(data) {}
  bool initLayer(std::function<void()> languageChanged);

 private:
  std::function<void()> languageChanged_;
};
