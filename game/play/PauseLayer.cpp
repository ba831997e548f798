#include "game/play/PauseLayer.h"

#include "engine/audio/audio.h"
#include "engine/director.h"
#include "engine/input/keys.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "game/data/Language.h"
#include "game/play/GameScene.h"
#include "game/ui/Navigation.h"
#include "game/ui/PictureButton.h"
#include "game/ui/Screen.h"

using ui::kCx;
using ui::kCy;

namespace {

const lang::Texts kPauseText = {"休息一下,喝杯咖啡吧",          "休息一下,喝杯咖啡吧",       "Take a rest",
                                "コーヒーを飲んで一休みしましょう", "커피 한 잔 하면서 좀 쉬세요", "Zeit für eine Kaffeepause"};
}  // namespace

eng::Ref<PauseLayer> PauseLayer::CreateLayer() {
  eng::Ref<PauseLayer> layer(new PauseLayer());
  if (!layer->InitLayer()) return nullptr;
  return layer;
}

bool PauseLayer::InitLayer() {
  setContentSize(eng::Director::get().getVisibleSize());
  // Positions are offsets from the centre of the screen.
  auto item = [](const std::string& file, float x, float y, const char* name, eng::MenuItem::Callback cb) {
    return pictureButton(file, {kCx + x, kCy + y}, name, std::move(cb));
  };
  auto menu = eng::Menu::create();
  menu->addChild(item("images/PauseDlg.png", 0, 0, "background", [this](eng::Node* s) { menuOnBtnNull(s); }));
  auto resume = item("images/ClosePauseDlgBtn.png", 252, -227, "resumeButton", [this](eng::Node* s) { menuOnBtnResume(s); });
  menu->addChild(resume);
  eng::KeyDispatcher::get().bindButton(this, eng::Key::Back, resume);
  menu->addChild(item("images/ExitGameBtn.png", -76, -227, "exitButton", [this](eng::Node* s) { menuOnBtnBack(s); }));
  menu->addChild(item("images/RestartGameBtn.png", 88, -227, "restartButton", [this](eng::Node* s) { menuOnBtnRestart(s); }));
  menu->setPosition(0, 0);
  menu->setName("menu");
  addChild(menu, 1);

  auto title = eng::Sprite::create(lang::letteredPicture("images/PauseTitle", ".png"));
  title->setPosition(kCx, kCy + 293);
  title->setName("title");
  addChild(title, 2);

  auto label = eng::Label::createWithSystemFont("休息一下,喝杯咖啡吧", "Arial", 30, {240, 200}, eng::HAlign::Center,
                                                eng::VAlign::Center);
  label->setTextColor({0, 0, 0, 255});
  label->setPosition(kCx + 159, kCy + 118);
  label->setName("textLabel");
  addChild(label, 2);
  textLabel = label;
  return true;
}

void PauseLayer::setMyVisible() {
  textLabel->setString(lang::text(kPauseText));
  setVisible(true);
  if (GameScene* scene = GameScene::getInstance()) {
    // Over a minute left the bar waits, paused, for the clock to reach 60:
    // resuming must not start it early.
    barWasRunning = !scene->timeBar->isPaused();
    scene->timeBar->pause();
    scene->clockStopped = true;
  }
}

void PauseLayer::menuOnBtnResume(eng::Node*) {
  eng::audio().resumeBackgroundMusic();
  if (GameScene* scene = GameScene::getInstance()) {
    if (barWasRunning) scene->timeBar->resume();
    scene->clockStopped = false;
  }
  setVisible(false);
}

void PauseLayer::menuOnBtnRestart(eng::Node*) {
  eng::audio().resumeBackgroundMusic();
  nav::go(nav::Screen::Play);
}

void PauseLayer::menuOnBtnBack(eng::Node*) {
  eng::audio().resumeBackgroundMusic();
  nav::go(nav::Screen::StageMap);
}

void PauseLayer::menuOnBtnNull(eng::Node*) {}

void PauseLayer::onEnter() {
  eng::Layer::onEnter();
  scheduleUpdate();  // nothing to do per frame; switched on like every layer's
}

void PauseLayer::onExit() {
  unscheduleUpdate();
  eng::Layer::onExit();
}
