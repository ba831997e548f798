/*
 * Builds the title screen and leads from it to the zone map, the settings, the tutorial and the
 * community page. Flags in the shared GameData record keep the logo and the version check from
 * repeating when the title is rebuilt. The settings dialog is created hidden along with the scene,
 * and its callback runs refreshLanguage, which redraws the lettered pictures in place through the
 * pointers kept by init.
 */
#include "game/menus/StartScene.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/audio/audio.h"
#include "engine/director.h"
#include "engine/menu.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "game/platform/AdmobHelper.h"
#include "game/platform/SDKInterfaceJNI.h"
#include "game/ui/PhoneOnly.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/menus/SettingLayer.h"
#include "game/play/TrainingLayer.h"
#include "game/store/MoreGameLayer.h"
#include "game/store/UpdateLayer.h"
#include "game/ui/Navigation.h"
#include "game/ui/PartsRing.h"
#include "game/ui/PictureButton.h"
#include "game/ui/Placing.h"
#include "game/ui/Screen.h"

using ui::kCx;
using ui::kCy;

namespace {

// Splits 0 to 99 into nearly equal shares: 0 to 32 and 33 to 65 give 33 values each, and 66 to 99
// gives the third track 34.
const char* chooseMusic() {
  const uint32_t r = eng::random::next() % 100;
  if (r <= 32) return "music/Music1.mp3";
  if (r <= 65) return "music/Music2.mp3";
  return "music/Music3.mp3";
}

// A code that the language table does not know yields a null entry and counts as having no
// community links.
bool showsCommunityLinks(const std::string& code) {
  const lang::Language* language = lang::find(code);
  return language && language->communityLinks;
}
}  // namespace

eng::Ref<eng::Scene> StartScene::createScene(GameData& data) {
  return ui::sceneOf<StartScene>(data);
}

eng::Ref<StartScene> StartScene::create(GameData& data) {
  return ui::built(new StartScene(data), &StartScene::init);
}

// The logo is hidden when its time is up, not removed, so its visibility has to be tested too. On
// a rebuilt title no logo is made and the pointer stays null.
bool StartScene::titleInView() const {
  return !logo || !logo->isVisible();
}

bool StartScene::init() {
  setContentSize(eng::Director::get().getVisibleSize());
  // The title is silent: the track drawn here starts when the zone map resumes it.
  eng::audio().playBackgroundMusic(chooseMusic(), true);
  eng::audio().pauseBackgroundMusic();

  // Every text and picture below depends on the language.
  lang::determineLanguage(data_);

  if (!data_.logoShown()) {
    data_.setLogoShown();
    auto pic = eng::Sprite::create("images/LogoPic.png");
    pic->setPosition(kCx, kCy);
    pic->setName("logo");
    // Time the logo was already on show counts towards its 1.5 seconds: after 0.6 seconds shown
    // before, 0.9 remain. The lower bound of 0 covers a logo that has been up longer than that.
    pic->runAction(
        eng::Sequence::create(eng::DelayTime::create(std::max(0.0f, kLogoSeconds - data_.logoSecondsShownBefore())),
                              eng::CallFuncN::create([](eng::Node* n) { n->setVisible(false); })));
    addChild(pic, 2);
    logo = pic;
  }

  const auto item = &pictureButton;
  // Where the content comes in parts, a button whose screen is not in yet waits for it under a ring.
  const std::string words = "lang-" + data_.language();
  auto start = item(lang::letteredPicture("images/StartBtn", data_.language(), ".png"), {kCx + 121, kCy + 149},
                    "startButton", [this, words](eng::Node* s) {
                      ui::PartsRing::whenIn(s, {"maps", words}, [this] { menuToZoneScene(); });
                    });
  auto setting =
      item("images/SettingDlg/SettingBtn.png", {kCx - 310, kCy - 367}, "settingButton", [this] { menuOnBtnSetting(); });
  auto training = item("images/TrainingLayer/TrainingBtn.png", {kCx - 310, kCy - 283}, "trainingButton",
                       [this](eng::Node* s) { ui::PartsRing::whenIn(s, {"play"}, [this] { menuOnBtnTraining(); }); });
  auto baha = item("images/baha_icon.png", {kCx - 310, kCy - 196}, "bahaButton", [this] { menuOnBtnBaha(); });
  // The button is created for every language and merely hidden, so refreshLanguage can show it
  // later without rebuilding the menu.
  baha->setVisible(showsCommunityLinks(data_.language()));
  startButton = start;
  bahaButton = baha;
  ui::addMenu(this, {start, setting, training, baha}, "menu", 1);
  ui::addPicture(this, "images/StartPageBG.jpg", 0, 0, "background", 0);
  titlePicture = ui::addPicture(this, lang::letteredPicture("images/GameNamePic", data_.language(), ".png"), 4, 382,
                                "titlePicture", 0);

  // Creating the dialog applies the stored music and sound switches. It lies
  // over the more-games strip (z 1), whose buttons must not answer beneath it.
  // The dialog is the title's child: the title is there whenever it calls back.
  if (auto dialog = SettingLayer::createLayer(data_, [this] { refreshLanguage(); })) {
    dialog->setVisible(false);
    addChild(dialog, 2);
    settingLayer = dialog;
  }
  if (auto made = MoreGameLayer::createLayer(data_)) {
    made->setVisible(true);
    addChild(made, 1);
    strip = made;
  }

  AdmobHelper::hideAd();

  if (!data_.versionChecked()) {
    // Set before the host is asked, so the question is not repeated on a later title even if the
    // answer is no or the prompt cannot be built.
    data_.setVersionChecked();
    if (SDKInterfaceJNI::callJavaVoidInt("IsNewVersionAvailable") > 0) {
      if (auto prompt = UpdateLayer::createLayer(data_)) {
        prompt->setVisible(true);
        addChild(prompt, 3);
      }
    }
  }
  scheduleUpdate();
  return true;
}

void StartScene::onExit() {
  unscheduleUpdate();
  eng::Layer::onExit();
}

void StartScene::menuToZoneScene() {
  // Zone 0 means none chosen: ZoneScene::init then picks the zone of the highest unlocked stage.
  // Without this reset the map would reopen on the zone visited last.
  data_.setCurZone(0);
  data_.setCurStage(0);
  nav::go(nav::Screen::ZoneMap);
}

void StartScene::menuOnBtnSetting() {
  if (settingLayer) settingLayer->setVisible(true);
}

void StartScene::menuOnBtnTraining() {
  // From the title the tutorial only explains and closes itself.
  auto tutorial = TrainingLayer::createLayer(data_, TrainingLayer::kFromTitle);
  if (!tutorial) return;
  tutorial->setVisible(true);
  addChild(tutorial, 2);
  trainingLayer = tutorial;
}

void StartScene::menuOnBtnBaha() {
  ui::callOrTell(data_, "OpenBaha", ui::PhoneService::Community, this, 5);
}

// Expects the new language to be in the record already, as SettingLayer::stepLanguage leaves it.
// The start button needs both its normal and its pressed image replaced, or a press would show the
// old lettering.
void StartScene::refreshLanguage() {
  const std::string picture = lang::letteredPicture("images/StartBtn", data_.language(), ".png");
  startButton->setNormalImage(picture);
  startButton->setSelectedImage(picture);
  titlePicture->setTexture(lang::letteredPicture("images/GameNamePic", data_.language(), ".png"));
  bahaButton->setVisible(showsCommunityLinks(data_.language()));
  if (strip) strip->refreshLanguage();
}
