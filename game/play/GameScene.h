// The play scene: one stage (and, through the result dialog, the stages after
// it) on a field of one to seven pages of object slots that scrolls sideways
// between a fixed background and a fixed frame.
//
// A state number drives it: a per-frame dispatcher acts on gameState, a
// one-second timer runs the clock, and taps on the object buttons do the rest.
// The operations are spread over a few files by subject: GameScene.cpp (layout,
// dispatcher, clock), GameSceneSetup.cpp (stage set-up, targets, refill),
// GameSceneTaps.cpp (taps, rewards, win check), GameScenePurchases.cpp (time and
// hint), GameSceneDialogs.cpp (the dialogs and overlays the states open).
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/node.h"
#include "game/data/HCSVFile.h"
#include "game/data/PlayRules.h"
#include "game/play/StagePlan.h"

namespace eng {
class Sprite;
class Label;
class Menu;
class MenuItem;
class MenuItemImage;
class ScrollView;
class ProgressTimer;
class TouchListener;
}  // namespace eng

// Dialogs of the play scene, each in a file of its own; one that failed to
// build stays null and the state that would show it moves on
// (GameSceneDialogs.cpp).
class ResultLayer;
class PauseLayer;
class QuestLayer;
class FailLayer;
class FinishLayer;
namespace ui {
class CoinLabel;
class NameLabel;
}  // namespace ui
class GameData;

class GameScene : public eng::Layer {
 public:
  static constexpr int kPages = rules::kMaxPages;
  static constexpr int kSlots = rules::kSlotsPerPage;
  static constexpr int kStageColumns = rules::kStageColumns;
  static constexpr int kEnemyColumns = rules::kEnemyColumns;
  // Pages follow each other every 670: the screen width less the 50 they overlap.
  static constexpr float kPageStep = 670;

  // States of the dispatcher.
  enum State {
    kWaiting = 0,
    kGameSet = 1,
    kTraining = 2,
    kQuestShow = 3,
    kEnemyDes = 5,
    kGameShow = 6,
    kPlaying = 7,
    kResult = 8,
  };

  // A new engine scene holding a new play scene for the record's current stage.
  static eng::Ref<eng::Scene> createScene(GameData& data);
  static eng::Ref<GameScene> create(GameData& data);
  // The play scene of the running scene, or null while none is on the screen
  // (for the runner's dump, the bot and tests, which look at the screen).
  static GameScene* onScreen();

  ~GameScene() override;

  // --- Members the play dialogs reach through the scene they were made for.
  int gameState = kGameSet;
  bool clockStopped = false;
  eng::ProgressTimer* timeBar = nullptr;
  int timeLeft = 60;
  // Skill A … H by level 1 … 7: skill k at level L is skillTable[k - 1][L - 1].
  std::array<std::array<int, 7>, 8> skillTable{};

  // --- Operations of the other play dialogs and of the buttons.
  // Changes the clock by seconds; paid 20 and paid 30 are the time purchases.
  void menuOnBtnAddTime(int seconds, bool paid);
  void menuOnBtnHint();
  void menuOnBtnPause();
  void menuOnBtnShopDlg(eng::Node* sender);
  void menuOnBtnObj(int page, int slot);

  // --- Per-frame and clock.
  void update(float dt) override;
  void myUpdate(float dt);

  // --- States (GameSceneSetup.cpp, GameSceneDialogs.cpp).
  void statusGameSet();
  void statusTraining();
  void statusQuestShow();
  void statusEnemyDes();
  void statusGameShow();
  void statusResult();
  void refreshUpQuest();
  void startEnemy();
  void checkIsShowFullAd();

  // --- Tap sequence (GameSceneTaps.cpp).
  void hitCorrectAct(int page, int slot, int picture);
  void hitWrongAct(int page, int slot);
  void hideObj(int page, int slot);
  void nextObj(int page, int slot);
  void jumpCoin(int coins);
  void hideAct(eng::Node* node, eng::Node* sprite);
  void isWinCheck();

  // --- Read access for the runner's dump, the bot and the dialogs; tests find
  // the scene's nodes by their names.
  int pages() const { return stageRow[0] < 1 ? 1 : (stageRow[0] > kPages ? kPages : stageRow[0]); }
  int getSlotKind(int page, int slot) const { return slotKind[page][slot]; }
  int getSlotPicture(int page, int slot) const { return slotPicture[page][slot]; }
  void setSlot(int page, int slot, int kind, int picture);
  const std::array<int, kStageColumns>& getStageRow() const { return stageRow; }
  int& stageField(int column) { return stageRow[column]; }
  const std::array<int, kEnemyColumns>& getEnemyRow() const { return enemyRow; }
  // Slot position in the field's coordinates.
  static eng::Vec2 slotPosition(int page, int slot);
  // The x of the scroll view's content offset (0 or negative).
  float contentOffsetX() const;
  eng::MenuItemImage* objectButton(int page, int slot) const { return objectButtons[page][slot]; }
  ui::NameLabel* getTargetNameLabel(int t) const { return targetNameLabels[t]; }
  const HCSVFile& objectTable() const { return *objectTable_; }
  // The picture for a slot of kind k, shared by set-up and refill (which have
  // their own coin-stack odds). Draws from the random source.
  int choosePicture(int kind, bool refill);
  // The clock's text for a number of seconds: "1:05", "0:59", "10:00".
  static std::string clockText(int seconds);
  // Whether time is up: the fail dialog is open.
  bool timeIsUp() const { return failShown(); }

  void onEnter() override;
  void onExit() override;

 protected:
  explicit GameScene(GameData& data);
  bool init();

 private:
  // The player record, from whoever created the scene.
  GameData& data_;

  void buildLayout();
  void createDialogs();
  void showSlotPicture(int page, int slot, int picture);
  // Arms the last-minute bar for the clock as it now stands (purchases, penalties).
  void rearmTimeBar();
  void armTimeBarForStage();
  void showNotEnoughCoins();
  int targetId(int t) const;
  int& targetCount(int t);
  // Every count of the round is down to 0.
  bool roundDone();
  // No round follows the current one: after round 8, or when the next has no first target.
  bool lastRound() const;
  // Stops what the previous stage left pending: the scene's timed calls (clock
  // start, start bonuses, roaming figure, win checks), the refills of its slots
  // and the effects on its field.
  void cancelStageActions();
  int skillValue(int skill, int level) const;
  // The effect of the skill at the player's level; nothing at level 0.
  rules::Learned learned(int skill) const;
  bool failShown() const;
  // The page dots follow the field's pages and the page in view.
  void refreshPageDots();
  // A dialog that takes every tap is shown over the field: the field must not be
  // dragged under it.
  bool fieldCovered() const;
  // A dialog that takes the player away from the field is shown (every dialog
  // but the quest board): the clock and the last-minute bar stand still.
  bool playHeld() const;
  bool resultShown() const;
  bool finishShown() const;
  void declareTimeUp();
  // A new obstacle of the kind at a point, or null for a kind that does not exist.
  eng::Node* createObstacle(int kind, int x, int y);

  eng::Label* timeLabel = nullptr;
  eng::Menu* objectMenu = nullptr;
  eng::Layer* fieldLayer = nullptr;
  eng::ScrollView* scrollView = nullptr;
  eng::Sprite* stageBg = nullptr;
  eng::Sprite* redAlarm = nullptr;
  eng::Sprite* timeBg = nullptr;
  eng::Sprite* frameOverlay = nullptr;
  eng::Menu* hudMenu = nullptr;
  ui::CoinLabel* coinLabel = nullptr;
  // A target's plate, count and name show only while the round asks for that target.
  std::array<eng::Sprite*, 3> targetPlates{};
  std::array<eng::Sprite*, 3> targetCountPics{};
  std::array<ui::NameLabel*, 3> targetNameLabels{};
  // One dot a page under the field while it has more than one; the page in view is lit.
  std::array<eng::Sprite*, kPages> pageDots{};
  int dotPages = 0;  // the dots shown: the field's pages, or 0
  int litDot = -1;
  eng::Label* doneLabel = nullptr;
  eng::Label* totalLabel = nullptr;
  std::array<std::array<eng::MenuItemImage*, kSlots>, kPages> objectButtons{};
  std::array<std::array<int, kSlots>, kPages> slotKind{};
  std::array<std::array<int, kSlots>, kPages> slotPicture{};
  std::array<int, kStageColumns> stageRow{};
  std::array<int, kEnemyColumns> enemyRow{};
  // What the set-up decided from the tables; stageRow and enemyRow are its rows as play changes them.
  stageplan::Plan plan;

  // Opened when the scene is built and kept for its life (shared, read-only copies).
  std::shared_ptr<const HCSVFile> stageTable, objectTable_, objectTableEx, enemyTable, enemyLocationTable;
  const HCSVFile& stageData() const { return *stageTable; }
  const HCSVFile& objectData() const { return *objectTable_; }
  const HCSVFile& objectDataEx() const { return *objectTableEx; }
  const HCSVFile& enemyData() const { return *enemyTable; }
  const HCSVFile& enemyLocationData() const { return *enemyLocationTable; }

  ResultLayer* resultLayer = nullptr;
  PauseLayer* pauseLayer = nullptr;
  QuestLayer* questLayer = nullptr;
  FailLayer* failLayer = nullptr;
  FinishLayer* finishLayer = nullptr;

  eng::TouchListener* scrollListener = nullptr;
  // The last target of the stage has been found: the stage is won, whatever the
  // clock does before the win check a second later.
  bool stageWon = false;
  // The last-minute bar was running when a dialog held play, and goes on when it closes.
  bool barHeld = false;
  int noCount = 0;  // the count of a target outside rounds 1 … 8
};

// The play scene a dialog was made for, as the dialog sees it: the scene while
// the dialog stands in its tree, null once it does not (taken out, or the scene
// left the screen and was released). A dialog that outlives its scene never
// reaches it: the check walks the dialog's own parents and only compares.
class SceneHandle {
 public:
  SceneHandle() = default;
  SceneHandle(GameScene* scene, const eng::Node* holder) : scene_(scene), holder_(holder) {}
  GameScene* get() const {
    for (const eng::Node* n = holder_; n && scene_; n = n->getParent())
      if (n == scene_) return scene_;
    return nullptr;
  }

 private:
  GameScene* scene_ = nullptr;
  const eng::Node* holder_ = nullptr;
};
