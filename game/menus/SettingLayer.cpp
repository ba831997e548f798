#include "game/menus/SettingLayer.h"

#include "engine/audio/audio.h"
#include "engine/director.h"
#include "engine/input/keys.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/menus/StartScene.h"
#include "game/store/MoreGameLayer.h"
#include "game/ui/Navigation.h"
#include "game/ui/PictureButton.h"
#include "game/ui/Screen.h"

using ui::kCx;
using ui::kCy;

eng::Ref<SettingLayer> SettingLayer::CreateLayer() {
  eng::Ref<SettingLayer> layer(new SettingLayer());
  if (!layer->InitLayer()) return nullptr;
  return layer;
}

std::string SettingLayer::languageName(const std::string& code) {
  return lang::textFor({"繁體中文", "简体中文", "English", "日本語", "한국어", "Deutsch"}, code);
}

bool SettingLayer::InitLayer() {
  setContentSize(eng::Director::get().getVisibleSize());
  auto dialog = eng::Sprite::create("images/SettingDlg/SettingDlg.png");
  dialog->setPosition(kCx, kCy);
  dialog->setName("dialog");
  addChild(dialog, 0);
  auto text = eng::Sprite::create(lang::letteredPicture("images/SettingDlg/SettingText_", ".png"));
  text->setPosition(kCx, kCy + 237);
  text->setName("settingText");
  addChild(text, 0);
  settingText = text;

  const auto item = &pictureButton;
  auto close = item("images/SettingDlg/CloseDlgBtn.png", {kCx + 243, kCy + 251}, "closeButton",
                    [this](eng::Node* s) { menuOnBtnClose(s); });
  auto music = item("images/SettingDlg/MusicBtn.png", {kCx - 107, kCy + 63}, "musicButton",
                    [this](eng::Node* s) { menuOnBtnMusic(s); });
  auto sound = item("images/SettingDlg/SoundBtn.png", {kCx + 105, kCy + 63}, "soundButton",
                    [this](eng::Node* s) { menuOnBtnBtnSound(s); });
  auto left = item("images/SettingDlg/SettingLeftBtn.png", {kCx - 216, kCy - 131}, "leftLanguage",
                   [this](eng::Node* s) { menuOnBtnLeftLanguage(s); });
  auto right = item("images/SettingDlg/SettingRightBtn.png", {kCx + 214, kCy - 131}, "rightLanguage",
                    [this](eng::Node* s) { menuOnBtnRightLanguage(s); });
  auto menu = eng::Menu::create({close.get(), music.get(), sound.get(), left.get(), right.get()});
  eng::KeyDispatcher::get().bindButton(this, eng::Key::Back, close);
  menu->setPosition(0, 0);
  menu->setName("menu");
  addChild(menu, 1);

  GameData* data = GameData::getInstance();
  auto musicMark = eng::Sprite::create("images/SettingDlg/CloseBtn.png");
  musicMark->setPosition(kCx - 103, kCy + 59);
  musicMark->setName("musicOffMark");
  addChild(musicMark, 1);
  musicOffMark = musicMark;
  const bool musicOn = data->getIsMusicOn() == 1;
  eng::audio().setBackgroundMusicVolume(musicOn ? 1.0f : 0.0f);
  musicOffMark->setVisible(!musicOn);

  auto soundMark = eng::Sprite::create("images/SettingDlg/CloseBtn.png");
  soundMark->setPosition(kCx + 109, kCy + 59);
  soundMark->setName("soundOffMark");
  addChild(soundMark, 1);
  soundOffMark = soundMark;
  const bool soundOn = data->getIsSoundOn() == 1;
  eng::audio().setEffectsVolume(soundOn ? 1.0f : 0.0f);
  soundOffMark->setVisible(!soundOn);

  auto label = eng::Label::createWithSystemFont("語言", "", 40);
  label->setPosition(kCx, kCy - 129);
  label->setTextColor({255, 255, 255, 255});
  label->setName("languageLabel");
  addChild(label, 1);
  languageLabel = label;
  const std::string name = languageName(data->language);
  if (!name.empty()) languageLabel->setString(name);

  scheduleUpdate();
  return true;
}

void SettingLayer::onExit() {
  unscheduleUpdate();
  eng::Layer::onExit();
}

void SettingLayer::menuOnBtnMusic(eng::Node*) {
  // Switched off the music keeps playing silently, so switching on needs no restart.
  GameData* data = GameData::getInstance();
  const bool on = data->getIsMusicOn() == 1;
  eng::audio().setBackgroundMusicVolume(on ? 0.0f : 1.0f);
  data->setIsMusicOn(on ? 0 : 1);
  musicOffMark->setVisible(on);
}

void SettingLayer::menuOnBtnBtnSound(eng::Node*) {
  GameData* data = GameData::getInstance();
  const bool on = data->getIsSoundOn() == 1;
  eng::audio().setEffectsVolume(on ? 0.0f : 1.0f);
  data->setIsSoundOn(on ? 0 : 1);
  soundOffMark->setVisible(on);
}

void SettingLayer::menuOnBtnLeftLanguage(eng::Node*) {
  GameData* data = GameData::getInstance();
  data->language = lang::stepLeft(data->language);
  refreshLanguage();
}

void SettingLayer::menuOnBtnRightLanguage(eng::Node*) {
  GameData* data = GameData::getInstance();
  data->language = lang::stepRight(data->language);
  refreshLanguage();
}

void SettingLayer::refreshLanguage() {
  const std::string& code = GameData::getInstance()->language;
  const std::string name = languageName(code);
  if (!name.empty()) languageLabel->setString(name);
  settingText->setTexture(lang::letteredPicture("images/SettingDlg/SettingText_", ".png"));
  if (StartScene* title = StartScene::getInstance()) title->refreshLanguage();
  if (MoreGameLayer* strip = MoreGameLayer::getInstance()) strip->refreshLanguage();
  lang::storeLanguage(code);
}

void SettingLayer::menuOnBtnClose(eng::Node*) {
  removeFromParentAndCleanup(true);
  nav::go(nav::Screen::Title);
}
