/*
 * Builds the settings dialog and passes its changes on through the shared GameData record. A
 * switch tap sets the volume, the record and the off mark together. A language change takes a
 * longer path: the arrow handler works out the next code, stepLanguage waits for that language's
 * content, and refreshLanguage then redraws the dialog, tells the screen that opened it and stores
 * the code.
 */
#include "game/menus/SettingLayer.h"

#include "engine/audio/audio.h"
#include "engine/input/keys.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/ui/Navigation.h"
#include "game/ui/PartsRing.h"

namespace {
// The room between the language arrows.
constexpr float kLanguageRoom = 320;
}  // namespace

eng::Ref<SettingLayer> SettingLayer::createLayer(GameData& data, std::function<void()> languageChanged) {
  return ui::built(new SettingLayer(data), &SettingLayer::initLayer, std::move(languageChanged));
}

std::string SettingLayer::languageName(const std::string& code) {
  return lang::textFor({"繁體中文", "简体中文", "English", "日本語", "한국어", "Deutsch"}, code);
}

bool SettingLayer::initLayer(std::function<void()> languageChanged) {
  languageChanged_ = std::move(languageChanged);
  initDialog();
  addPicture("images/SettingDlg/SettingDlg.png", 0, 0, "dialog", 0);
  settingText = addPicture(lettered("images/SettingDlg/SettingText_"), 0, 237, "settingText", 0);

  auto close = button("images/SettingDlg/CloseDlgBtn.png", 243, 251, "closeButton", [this] { menuOnBtnClose(); });
  auto music = button("images/SettingDlg/MusicBtn.png", -107, 63, "musicButton", [this] { menuOnBtnMusic(); });
  auto sound = button("images/SettingDlg/SoundBtn.png", 105, 63, "soundButton", [this] { menuOnBtnBtnSound(); });
  auto left = button("images/SettingDlg/SettingLeftBtn.png", -216, -131, "leftLanguage",
                     [this](eng::Node* s) { menuOnBtnLeftLanguage(s); });
  auto right = button("images/SettingDlg/SettingRightBtn.png", 214, -131, "rightLanguage",
                      [this](eng::Node* s) { menuOnBtnRightLanguage(s); });
  auto menu = eng::Menu::create({close.get(), music.get(), sound.get(), left.get(), right.get()});
  eng::KeyDispatcher::get().bindButton(this, eng::Key::Back, close);
  menu->setPosition(0, 0);
  menu->setName("menu");
  addChild(menu, 1);
  musicOffMark = addPicture("images/SettingDlg/CloseBtn.png", -103, 59, "musicOffMark", 1);
  // Only a stored 1 counts as on. Any other value gives volume 0 and a visible off mark, and the
  // next tap on the button stores 1.
  const bool musicOn = data().getIsMusicOn() == 1;
  eng::audio().setBackgroundMusicVolume(musicOn ? 1.0f : 0.0f);
  musicOffMark->setVisible(!musicOn);

  soundOffMark = addPicture("images/SettingDlg/CloseBtn.png", 109, 59, "soundOffMark", 1);
  const bool soundOn = data().getIsSoundOn() == 1;
  eng::audio().setEffectsVolume(soundOn ? 1.0f : 0.0f);
  soundOffMark->setVisible(!soundOn);

  auto label = eng::Label::createWithSystemFont("語言", "", 40);
  label->setPosition(ui::fromCentre(0, -129));
  label->setTextColor({255, 255, 255, 255});
  label->setMaxWidth(kLanguageRoom);
  label->setName("languageLabel");
  addChild(label, 1);
  languageLabel = label;
  // The label keeps the text it was created with when the stored code has no name in the list.
  const std::string name = languageName(data().language());
  if (!name.empty()) languageLabel->setString(name);
  return true;
}

void SettingLayer::menuOnBtnMusic() {
  // Switched off the music keeps playing silently, so switching on needs no restart.
  const bool on = data().getIsMusicOn() == 1;
  eng::audio().setBackgroundMusicVolume(on ? 0.0f : 1.0f);
  data().setIsMusicOn(on ? 0 : 1);
  musicOffMark->setVisible(on);
}

void SettingLayer::menuOnBtnBtnSound() {
  const bool on = data().getIsSoundOn() == 1;
  eng::audio().setEffectsVolume(on ? 0.0f : 1.0f);
  data().setIsSoundOn(on ? 0 : 1);
  soundOffMark->setVisible(on);
}

std::vector<std::string> SettingLayer::partsOfLanguage(const std::string& code) {
  // The CJK face by the forms of Han characters the language writes.
  return {"title-" + code, "lang-" + code, std::string("face-") + lang::faceOf(lang::hanFormsOf(code))};
}

// The code is captured by value because the wait can outlast this call. The record keeps the old
// language until then, so a second tap on the same arrow during the wait works out the same target
// again instead of stepping one further.
void SettingLayer::stepLanguage(eng::Node* arrow, const std::string& code) {
  // Where the content comes in parts, a language still coming in is taken once its pictures are in.
  ui::PartsRing::whenIn(arrow, partsOfLanguage(code), [this, code] {
    data().setLanguage(code);
    refreshLanguage();
  });
}

void SettingLayer::menuOnBtnLeftLanguage(eng::Node* sender) {
  stepLanguage(sender, lang::stepLeft(data().language()));
}

void SettingLayer::menuOnBtnRightLanguage(eng::Node* sender) {
  stepLanguage(sender, lang::stepRight(data().language()));
}

// Works from the language in the record, so stepLanguage has to set it first. The opener's
// callback takes no argument and reads the record as well, and an empty callback is skipped. A
// code without a name leaves the previous name on the label.
void SettingLayer::refreshLanguage() {
  const std::string& code = data().language();
  const std::string name = languageName(code);
  if (!name.empty()) languageLabel->setString(name);
  settingText->setTexture(lettered("images/SettingDlg/SettingText_"));
  if (languageChanged_) languageChanged_();
  lang::storeLanguage(code);
}

void SettingLayer::menuOnBtnClose() {
  close();
  nav::go(nav::Screen::Title);
}
