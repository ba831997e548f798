// The title scene: the game's name and the start, settings, tutorial and (for
// Traditional Chinese) Baha buttons. Building it determines the language, draws the music
// track, shows the logo and asks the host for a new version once per process.
#pragma once
#include "engine/node.h"

namespace eng {
class MenuItemImage;
class Sprite;
}  // namespace eng
class SettingLayer;
class MoreGameLayer;
class GameData;

class StartScene : public eng::Layer {
 public:
  // How long the logo stays over the title on the first build in a process.
  static constexpr float kLogoSeconds = 1.5f;
  // The title itself is in view: built, and its logo gone.
  bool titleInView() const;

  static eng::Ref<eng::Scene> createScene(GameData& data);
  static eng::Ref<StartScene> create(GameData& data);

  eng::Sprite* logo = nullptr;
  eng::MenuItemImage* startButton = nullptr;
  eng::Sprite* titlePicture = nullptr;
  eng::MenuItemImage* bahaButton = nullptr;
  SettingLayer* settingLayer = nullptr;
  MoreGameLayer* strip = nullptr;
  // The tutorial last opened here; it removes itself when done, so this is only a name.
  eng::Node* trainingLayer = nullptr;

  void menuToZoneScene();
  void menuOnBtnSetting();
  void menuOnBtnTraining();
  void menuOnBtnBaha();
  // After a language change in the settings: pictures with lettering (the strip's too) and the Baha button.
  void refreshLanguage();

  void onExit() override;

 protected:
  explicit StartScene(GameData& data) : data_(data) {}
  bool init();

 private:
  GameData& data_;
};
