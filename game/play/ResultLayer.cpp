#include "game/play/ResultLayer.h"

#include "engine/action.h"
#include "engine/audio/audio.h"
#include "engine/input/keys.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/progress_timer.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "game/data/Convert.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/data/PlayRules.h"
#include "game/data/SkillTables.h"
#include "game/platform/HostBridge.h"
#include "game/play/GameScene.h"
#include "game/play/PlayStart.h"
#include "game/store/SkillUpLayer.h"
#include "game/ui/Navigation.h"
#include "game/ui/PartsRing.h"

namespace {
// The finger swings between these two points, 60 to the side and 60 up. InitLayer places it at the
// same home offset, so the two belong together.
constexpr eng::Vec2 kFingerHome = ui::fromCentre(-150, -100);
constexpr eng::Vec2 kFingerOut = ui::fromCentre(-90, -40);

// Five words of praise in the languages that have five; the others have one.
const lang::Texts kPraise[5] = {
    {"做得很棒！", "做得很棒！", "Good job!", nullptr, nullptr, nullptr},
    {"幹得漂亮！", "干得漂亮！", "You're a winner!", nullptr, nullptr, nullptr},
    {"表現出色！", "表现出色！", "Brilliant!", nullptr, nullptr, nullptr},
    {"太專業了！", "太专业了！", "Well done!", nullptr, nullptr, nullptr},
    {"真是帥呆了！", "真是帅呆了！", "You're awesome!", nullptr, nullptr, nullptr},
};
const lang::Texts kPraiseOne = {
    nullptr, nullptr, nullptr, "じつにみごとですね。", "당신이 최고예요!", "Du warst wirklich herausragend!"};

std::string digitFile(int d) {
  return "images/ResultCoin/" + convertToString(d) + ".png";
}
}  // namespace

eng::Ref<ResultLayer> ResultLayer::createLayer(GameData& data, GameScene* scene) {
  return ui::built(new ResultLayer(data, scene), &ResultLayer::initLayer);
}

bool ResultLayer::initLayer() {
  initDialog();
  auto back = button("images/BackToChooseStageBtn.png", 111, -227, "backButton", [this] { menuOnBtnBack(); });
  eng::KeyDispatcher::get().bindButton(this, eng::Key::Back, back);
  shownCharacter = data().getUserChar();
  auto skill =
      button(skills::skillUpButtonPicture(shownCharacter), -244, -215, "skillButton", [this] { menuOnBtnOpenSkill(); });
  skillButton = skill;
  auto video = button("images/VideoAdBtn.png", -54, -227, "videoButton", [this] { menuOnBtnVideoAds(); });
  // The video grants nothing: on a host without videos (the desktop) the button
  // is left out, and back moves to the middle of the row between skill and next.
  if (!host().serves("showUnityAds")) {
    video->setVisible(false);
    back->setPosition(ui::fromCentre(16, -227));
  }
  addMenu({backgroundItem("images/ResultDlg.png"), video,
           button("images/NextBtn.png", 276, -227, "nextButton", [this](eng::Node* s) { menuOnBtnNextStage(s); }), back,
           skill},
          "menu", 1);
  addPicture(lettered("images/ResultTitle"), 0, 293, "title", 2);

  praiseLabel = addText("", 30, {240, 200}, {0, 0, 0, 255}, 174, 170, "praiseLabel");

  for (int i = 0; i < 3; ++i)
    coinDigits[i] = addPicture(digitFile(0), 224 + 42 * i, -27, "coinDigit" + convertToString(i), 2);
  addPicture(lettered("images/Ability"), -244, -273, "skillCaption", 2);

  finger = addPicture("images/TrainingLayer/Finger.png", -150, -100, "finger", 2);
  finger->setRotation(245);
  finger->setVisible(false);

  if (auto panel = SkillUpLayer::createLayer(data())) {
    panel->setVisible(false);
    addChild(panel, 2, kSkillScreenTag);
  }
  return true;
}

void ResultLayer::setMyVisible() {
  GameScene* scene = scene_.get();
  if (scene) {
    scene->timeBar->pause();
    scene->clockStopped = true;
  }

  finger->stopAllActions();
  finger->setPosition(kFingerHome);
  if (data().curStage() == 2) {
    finger->setVisible(true);
    finger->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::MoveTo::create(0.3f, kFingerOut), eng::MoveTo::create(0.3f, kFingerHome))));
  } else {
    finger->setVisible(false);
  }

  const int r = int(eng::random::next() % 5);
  const int code = lang::codeIndex(data().language());
  if (code >= 0) {
    const char* text = kPraise[r][size_t(code)] ? kPraise[r][size_t(code)] : kPraiseOne[size_t(code)];
    if (text) praiseLabel->setString(text);
  }

  const int level = data().getUserSkillLv(rules::kSkillE);
  const int bonus = scene && level >= 1 && level <= 7 ? scene->skillTable[rules::kSkillE - 1][level - 1] : 0;
  const int coins = rules::stageRewardCoins(scene ? scene->timeLeft : 0, data().getUserChar(), bonus);
  // Three places: a reward beyond them (never reached in play) shows as 999.
  const int shown = coins > 999 ? 999 : coins;
  coinDigits[0]->setTexture(digitFile(shown / 100));
  coinDigits[1]->setTexture(digitFile(shown % 100 / 10));
  coinDigits[2]->setTexture(digitFile(shown % 10));
  data().setUserCoinDiff(coins);

  if (data().getUserChar() != shownCharacter) showSkillButtonFor(data().getUserChar());
  setVisible(true);
}

void ResultLayer::menuOnBtnVideoAds() {
  callActivityMethod("showUnityAds");
}

void ResultLayer::menuOnBtnNextStage(eng::Node* sender) {
  // The next stage's obstacles may still be coming in: it starts once they are.
  ui::PartsRing::whenIn(sender, partsOfStage(data().curStage()), [this] {
    eng::audio().resumeBackgroundMusic();
    setVisible(false);
    finger->stopAllActions();
    if (GameScene* scene = scene_.get()) scene->gameState = GameScene::kGameSet;
  });
}

void ResultLayer::menuOnBtnBack() {
  eng::audio().resumeBackgroundMusic();
  nav::go(nav::Screen::StageMap);
}

void ResultLayer::menuOnBtnOpenSkill() {
  finger->setVisible(false);
  if (eng::Node* screen = getChildByTag(kSkillScreenTag)) screen->setVisible(true);
}

// Both button states get the new file, or a press would bring back the previous character.
void ResultLayer::showSkillButtonFor(int character) {
  shownCharacter = character;
  const std::string file = skills::skillUpButtonPicture(character);
  skillButton->setNormalImage(file);
  skillButton->setSelectedImage(file);
}

void ResultLayer::update(float) {
  // The skill button follows the character picked in the embedded screen. It
  // compares the character rather than taking the coin-changed flag, which the
  // coin labels of the play scene and the embedded screen need too: taking it
  // here would leave the play scene's balance without the reward just paid.
  if (!isVisible()) return;
  const int character = data().getUserChar();
  if (character != shownCharacter) showSkillButtonFor(character);
}
