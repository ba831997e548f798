#include "game/play/ResultLayer.h"

#include "engine/action.h"
#include "engine/audio/audio.h"
#include "engine/director.h"
#include "engine/input/keys.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/progress_timer.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "game/data/Convert.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/platform/HostBridge.h"
#include "game/play/GameScene.h"
#include "game/store/SkillUpLayer.h"
#include "game/ui/Navigation.h"
#include "game/ui/PictureButton.h"
#include "game/ui/Screen.h"

using ui::kCx;
using ui::kCy;

namespace {
constexpr eng::Vec2 kFingerHome{kCx - 150, kCy - 100};
constexpr eng::Vec2 kFingerOut{kCx - 90, kCy - 40};
constexpr int kSkillE = 5;

// Five words of praise in the languages that have five; the others have one.
const lang::Texts kPraise[5] = {
    {"做得很棒!", "做得很棒!", "Good job!", nullptr, nullptr, nullptr},
    {"幹得漂亮!", "干得漂亮!", "You're a winner!", nullptr, nullptr, nullptr},
    {"出色的表現!", "出色的表现!", "That's the best!", nullptr, nullptr, nullptr},
    {"很好,專業!", "很好,专业!", "Well done!", nullptr, nullptr, nullptr},
    {"真是帥呆了!", "真是帅呆了!", "You're Awesome!", nullptr, nullptr, nullptr},
};
const lang::Texts kPraiseOne = {nullptr, nullptr, nullptr, "じつにみごとですね。", "네 가 최고예요",
                                "Du warst wirklich herausragend!"};

std::string skillButtonFile(int character) { return "images/SkillUpBtn" + Convert2String(character) + ".png"; }
std::string digitFile(int d) { return "images/ResultCoin/" + Convert2String(d) + ".png"; }
}  // namespace

eng::Ref<ResultLayer> ResultLayer::CreateLayer() {
  eng::Ref<ResultLayer> layer(new ResultLayer());
  if (!layer->InitLayer()) return nullptr;
  return layer;
}

int ResultLayer::rewardCoins(int secondsLeft, int character, int skillEBonus) {
  int coins = secondsLeft / 5 + 5;
  if (character == 3) {
    coins = int(coins * 1.3);
  } else if (character == 8) {
    coins = coins * 2;
  }
  return coins + skillEBonus;
}

bool ResultLayer::InitLayer() {
  setContentSize(eng::Director::get().getVisibleSize());
  // Positions are offsets from the centre of the screen.
  auto item = [](const std::string& file, float x, float y, const char* name, eng::MenuItem::Callback cb) {
    return pictureButton(file, {kCx + x, kCy + y}, name, std::move(cb));
  };
  auto menu = eng::Menu::create();
  menu->addChild(item("images/ResultDlg.png", 0, 0, "background", [this](eng::Node* s) { menuOnBtnNull(s); }));
  menu->addChild(item("images/VideoAdBtn.png", -54, -227, "videoButton", [this](eng::Node* s) { menuOnBtnVideoAds(s); }));
  menu->addChild(item("images/NextBtn.png", 276, -227, "nextButton", [this](eng::Node* s) { menuOnBtnNextStage(s); }));
  auto back = item("images/BackToChooseStageBtn.png", 111, -227, "backButton", [this](eng::Node* s) { menuOnBtnBack(s); });
  menu->addChild(back);
  eng::KeyDispatcher::get().bindButton(this, eng::Key::Back, back);
  shownCharacter = GameData::getInstance()->getUserChar();
  auto skill = item(skillButtonFile(shownCharacter), -244, -215, "skillButton",
                    [this](eng::Node* s) { menuOnBtnOpenSkill(s); });
  menu->addChild(skill);
  skillButton = skill;
  menu->setPosition(0, 0);
  menu->setName("menu");
  addChild(menu, 1);

  auto sprite = [this](const std::string& file, float x, float y, const std::string& name) {
    auto s = eng::Sprite::create(file);
    s->setPosition(kCx + x, kCy + y);
    s->setName(name);
    addChild(s, 2);
    return s.get();
  };
  sprite(lang::letteredPicture("images/ResultTitle", ".png"), 0, 293, "title");

  auto praise = eng::Label::createWithSystemFont("", "Arial", 30, {240, 200}, eng::HAlign::Center, eng::VAlign::Center);
  praise->setTextColor({0, 0, 0, 255});
  praise->setPosition(kCx + 174, kCy + 170);
  praise->setName("praiseLabel");
  addChild(praise, 2);
  praiseLabel = praise;

  for (int i = 0; i < 3; ++i) coinDigits[i] = sprite(digitFile(0), 224 + 42 * i, -27, "coinDigit" + Convert2String(i));
  sprite(lang::letteredPicture("images/Ability", ".png"), -244, -273, "skillCaption");

  finger = sprite("images/TrainingLayer/Finger.png", -150, -100, "finger");
  finger->setRotation(245);
  finger->setVisible(false);

  if (auto panel = SkillUpLayer::CreateLayer()) {
    panel->setVisible(false);
    addChild(panel, 2, kSkillScreenTag);
  }
  return true;
}

void ResultLayer::setMyVisible() {
  GameScene* scene = GameScene::getInstance();
  GameData* data = GameData::getInstance();
  if (scene) {
    scene->timeBar->pause();
    scene->clockStopped = true;
  }

  finger->stopAllActions();
  finger->setPosition(kFingerHome);
  if (data->curStage == 2) {
    finger->setVisible(true);
    finger->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::MoveTo::create(0.3f, kFingerOut), eng::MoveTo::create(0.3f, kFingerHome))));
  } else {
    finger->setVisible(false);
  }

  const int r = int(eng::random::next() % 5);
  const int code = lang::codeIndex(data->language);
  if (code >= 0) {
    const char* text = kPraise[r][code] ? kPraise[r][code] : kPraiseOne[code];
    praiseLabel->setString(text);
  }

  const int level = data->getUserSkillLv(kSkillE);
  const int bonus = scene && level >= 1 && level <= 7 ? scene->skillTable[kSkillE - 1][level - 1] : 0;
  const int coins = rewardCoins(scene ? scene->timeLeft : 0, data->getUserChar(), bonus);
  // Three places: a reward beyond them (never reached in play) shows as 999.
  const int shown = coins > 999 ? 999 : coins;
  coinDigits[0]->setTexture(digitFile(shown / 100));
  coinDigits[1]->setTexture(digitFile(shown % 100 / 10));
  coinDigits[2]->setTexture(digitFile(shown % 10));
  data->setUserCoinDiff(coins);

  if (data->getUserChar() != shownCharacter) showSkillButtonFor(data->getUserChar());
  setVisible(true);
}

void ResultLayer::menuOnBtnNull(eng::Node*) {}

void ResultLayer::menuOnBtnVideoAds(eng::Node*) { callActivityMethod("showUnityAds"); }

void ResultLayer::menuOnBtnNextStage(eng::Node*) {
  eng::audio().resumeBackgroundMusic();
  setVisible(false);
  finger->stopAllActions();
  if (GameScene* scene = GameScene::getInstance()) scene->gameState = GameScene::kGameSet;
}

void ResultLayer::menuOnBtnBack(eng::Node*) {
  eng::audio().resumeBackgroundMusic();
  nav::go(nav::Screen::StageMap);
}

void ResultLayer::menuOnBtnOpenSkill(eng::Node*) {
  finger->setVisible(false);
  if (eng::Node* screen = getChildByTag(kSkillScreenTag)) screen->setVisible(true);
}

void ResultLayer::showSkillButtonFor(int character) {
  shownCharacter = character;
  const std::string file = skillButtonFile(character);
  skillButton->setNormalImage(file);
  skillButton->setSelectedImage(file);
}

void ResultLayer::update(float) {
  // The skill button follows the character picked in the embedded screen. It
  // compares the character rather than taking the coin-changed flag, which the
  // coin labels of the play scene and the embedded screen need too: taking it
  // here would leave the play scene's balance without the reward just paid.
  if (!isVisible()) return;
  const int character = GameData::getInstance()->getUserChar();
  if (character != shownCharacter) showSkillButtonFor(character);
}

void ResultLayer::onEnter() {
  eng::Layer::onEnter();
  scheduleUpdate();
}

void ResultLayer::onExit() {
  unscheduleUpdate();
  eng::Layer::onExit();
}
