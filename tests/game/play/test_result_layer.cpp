// The result dialog: the reward it pays (its rule: test_play_rules.cpp), its digits, the praise, the
// hint hand after stage 1, and its buttons.
#include <algorithm>
#include <set>

#include "engine/action.h"
#include "engine/audio/audio.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/progress_timer.h"
#include "engine/random.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "game/data/GameData.h"
#include "game/play/ResultLayer.h"
#include "game/ui/MsgLayer.h"
#include "game/store/SkillUpLayer.h"
#include "game/ui/CoinLabel.h"
#include "tests/game/play/test_stage_end_fixture.h"

using playtest::StageEndTest;

namespace {
void setStored(const std::string& key, int v) {
  eng::SettingsStore::get().setIntegerForKey(key, v);
}
}  // namespace

class ResultTest : public StageEndTest {
 protected:
  ResultLayer* result() const { return dialog<ResultLayer>("resultLayer"); }
  std::string digits() const {
    std::string d;
    for (auto* s : result()->coinDigits) d += s->getImageName().substr(std::string("images/ResultCoin/").size(), 1);
    return d;
  }
};

TEST_F(ResultTest, ShowingStopsTheClockAndPaysOnce) {
  struct Case {
    int secondsLeft, character, skillELevel;
    int coins;
    const char* digits;
  } cases[] = {
      {0, 1, 0, 5, "005"},
      {37, 3, 2, 27, "027"},
      {0, 8, 7, 70, "070"},
      {59, 8, 7, 16 * 2 + 60, "092"},
  };
  for (const auto& c : cases) {
    setStored("iUserChar", c.character);
    setStored("iUserSkillELv", c.skillELevel);
    startPlaying(4);
    const int before = coins();
    gs()->timeLeft = c.secondsLeft;
    gs()->clockStopped = true;  // hold the clock at c.secondsLeft until the win
    winStage();
    EXPECT_TRUE(gs()->clockStopped);
    EXPECT_TRUE(gs()->timeBar->isPaused());
    // The found object itself paid 1 coin.
    EXPECT_EQ(coins() - before - 1, c.coins) << c.secondsLeft << " " << c.character;
    EXPECT_EQ(digits(), c.digits);
    // The play scene's balance shows the reward on the next frame.
    frames(1);
    EXPECT_EQ(playtest::named<ui::CoinLabel>(gs(), "coinLabel")->getString(), std::to_string(coins()));
  }
  // Next pays nothing more and plays the following stage in the same scene.
  eng::audio().playBackgroundMusic("music/Game.mp3");
  eng::audio().pauseBackgroundMusic();
  GameScene* scene = gs();
  const int before = coins();
  tapItem(result(), "nextButton");
  EXPECT_FALSE(result()->isVisible());
  EXPECT_TRUE(eng::audio().isBackgroundMusicPlaying());
  EXPECT_EQ(gs()->gameState, GameScene::kGameSet);
  ASSERT_TRUE(runUntilState(GameScene::kPlaying));
  EXPECT_EQ(gs(), scene);
  EXPECT_EQ(gd().curStage(), 5);
  EXPECT_FALSE(gs()->clockStopped);
  EXPECT_EQ(coins(), before);
  // And the dialog serves the next win again, once its quest board is gone.
  untilBoardGone();
  winStage();
  EXPECT_TRUE(result()->isVisible());
  EXPECT_GT(coins(), before);
}

TEST_F(ResultTest, HintHandMovesOnlyAfterTheFirstStage) {
  startPlaying(1);
  winStage();
  ASSERT_EQ(gd().curStage(), 2);
  eng::Sprite* finger = result()->finger;
  EXPECT_TRUE(finger->isVisible());
  EXPECT_FLOAT_EQ(finger->getRotation(), 245);
  const eng::Vec2 home = finger->getPosition();
  frames(18);  // 0.3 s: at the far end of its move
  EXPECT_NEAR(finger->getPosition().x - home.x, 60, 1);
  EXPECT_NEAR(finger->getPosition().y - home.y, 60, 1);
  frames(18);
  EXPECT_NEAR(finger->getPosition().x, home.x, 1);
  // The skill button hides it.
  tapItem(result(), "skillButton");
  EXPECT_FALSE(finger->isVisible());
  EXPECT_TRUE(result()->isVisible());
  // Any other stage: no hand.
  startPlaying(7);
  winStage();
  EXPECT_FALSE(result()->finger->isVisible());
}

TEST_F(ResultTest, PraiseInTheCurrentLanguage) {
  const std::vector<std::string> english = {"Good job!", "You're a winner!", "Brilliant!", "Well done!",
                                            "You're awesome!"};
  std::set<std::string> seen;
  for (int i = 0; i < 12; ++i) {
    startPlaying(4);
    winStage();
    const std::string text = result()->praiseLabel->getString();
    EXPECT_NE(std::find(english.begin(), english.end(), text), english.end()) << text;
    seen.insert(text);
  }
  EXPECT_GT(seen.size(), 2u);
  const std::pair<const char*, const char*> single[] = {
      {"JP", "じつにみごとですね。"}, {"KO", "당신이 최고예요!"}, {"DE", "Du warst wirklich herausragend!"}};
  for (auto [code, text] : single) {
    gd().setLanguage(code);
    startPlaying(4);
    winStage();
    EXPECT_EQ(result()->praiseLabel->getString(), text);
  }
  // A code outside the six keeps the label's text: empty the first time.
  gd().setLanguage("HK");
  startPlaying(4);
  winStage();
  EXPECT_EQ(result()->praiseLabel->getString(), "");
}

TEST_F(ResultTest, VideoAndBackButtons) {
  startPlaying(4);
  winStage();
  const int before = coins();
  tapItem(result(), "videoButton");
  EXPECT_EQ(hostMethods().back(), "showUnityAds");
  EXPECT_TRUE(result()->isVisible());
  EXPECT_EQ(coins(), before);
  // No such method on the host: nothing happens.
  host_->setMissing("showUnityAds");
  tapItem(result(), "videoButton");
  EXPECT_TRUE(result()->isVisible());
  eng::audio().playBackgroundMusic("music/Game.mp3");
  eng::audio().pauseBackgroundMusic();
  tapItem(result(), "backButton");
  frames(1);
  EXPECT_EQ(runningSceneName(), "stage map");
  EXPECT_EQ(gs(), nullptr);
  EXPECT_TRUE(eng::audio().isBackgroundMusicPlaying());
}

TEST_F(ResultTest, CharacterPickedInTheSkillScreenShowsOnTheButtonNextFrame) {
  setStored("iUserChar", 2);
  setStored("iUserTeamerB", 1);
  startPlaying(4);
  winStage();
  EXPECT_EQ(result()->skillButton->getNormalImage()->getImageName(), "images/SkillUpBtn2.png");
  auto* panel = dynamic_cast<SkillUpLayer*>(result()->getChildByTag(ResultLayer::kSkillScreenTag));
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(panel->getLocalZOrder(), 2);
  tapItem(result(), "skillButton");
  EXPECT_TRUE(panel->isVisible());
  // Character 1 is always owned: picking it is immediate.
  panel->menuOnBtnBuyChar(0);
  ASSERT_EQ(gd().getUserChar(), 1);
  frames(1);
  EXPECT_EQ(result()->skillButton->getNormalImage()->getImageName(), "images/SkillUpBtn1.png");
  EXPECT_EQ(result()->skillButton->getSelectedImage()->getImageName(), "images/SkillUpBtn1.png");
  // Coins spent in the screen show on the play scene's balance too.
  panel->menuOnBtnBuySkill(0);
  ASSERT_NE(panel->msgLayer, nullptr);
  panel->msgLayer->goButton->activate();
  frames(1);
  EXPECT_EQ(playtest::named<ui::CoinLabel>(gs(), "coinLabel")->getString(), std::to_string(coins()));
  // Closing the screen leaves the dialog as it was.
  panel->menuOnBtnClose();
  EXPECT_FALSE(panel->isVisible());
  EXPECT_TRUE(result()->isVisible());
}
