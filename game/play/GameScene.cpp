// The play scene's construction, layout, per-frame dispatcher, clock and coin label.
#include "game/play/GameScene.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/audio/audio.h"
#include "engine/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/keys.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/progress_timer.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "game/data/Convert.h"
#include "game/data/GameData.h"
#include "game/data/SkillTables.h"
#include "game/data/Tables.h"
#include "game/play/PlayTables.h"
#include "game/ui/CoinLabel.h"
#include "game/ui/NameLabel.h"
#include "game/ui/Screen.h"

using ui::kCx;
using ui::kCy;
using ui::kH;
using ui::kW;

namespace {
// The room for a target's name on its plate, between the count badge and the plate's right end.
constexpr float kTargetPlateText = 270;
constexpr const char* kPlaceholderPicture = "images/ObjectPic/10101.png";
constexpr const char* kPageDot = "images/PageDot.png";
constexpr const char* kPageDotLit = "images/PageDotOn.png";
// The dots sit in the band under the field, between the coin panel and the foot.
constexpr float kPageDotsY = -492;
constexpr float kPageDotStep = 30;
}  // namespace

eng::Ref<eng::Scene> GameScene::createScene(GameData& data) {
  return ui::sceneOf<GameScene>(data);
}

eng::Ref<GameScene> GameScene::create(GameData& data) {
  return ui::built(new GameScene(data), &GameScene::init);
}

GameScene* GameScene::onScreen() {
  eng::Scene* running = eng::Director::get().getRunningScene();
  if (!running) return nullptr;
  for (const auto& child : running->getChildren())
    if (auto* scene = dynamic_cast<GameScene*>(child.get())) return scene;
  return nullptr;
}

GameScene::GameScene(GameData& data) : data_(data) {
  for (int k = 0; k < 8; ++k)
    for (int l = 0; l < 7; ++l) skillTable[k][l] = skills::kSkillEffectTable[7 * k + l];
}

GameScene::~GameScene() = default;

// Slots run six to a row, 112 apart, and rows go down by 114. Page 1, slot 8 is row 1, column 2: x
// = kCx - 302 + 224 + 670 = kCx + 592 and y = kCy + 280.
eng::Vec2 GameScene::slotPosition(int page, int slot) {
  const int g = slot / 6, k = slot % 6;
  const float d = g % 2 == 0 ? 262 : 302;  // odd rows sit 40 further left
  return {kCx - d + 112 * k + kPageStep * page, kCy + 394 - 114 * g};
}

std::string GameScene::clockText(int seconds) {
  if (seconds < 0) seconds = 0;
  const int s = seconds % 60;
  return convertToString(seconds / 60) + ":" + (s < 10 ? "0" : "") + convertToString(s);
}

bool GameScene::init() {
  stageTable = playtables::open(tables::kStageDataFile);
  objectTable_ = playtables::open(tables::kObjectDataFile);
  objectTableEx = playtables::open(tables::kObjectDataExFile);
  enemyTable = playtables::open(tables::kEnemyDataFile);
  enemyLocationTable = playtables::open(tables::kEnemyLocationDataFile);
  buildLayout();
  gameState = kGameSet;
  return true;
}

void GameScene::buildLayout() {
  setContentSize({kW, kH});
  auto item = [](const char* file, eng::Vec2 at, eng::MenuItem::Callback fn) {
    auto it = eng::MenuItemImage::create(file, file, std::move(fn));
    it->setPosition(at);
    return it;
  };
  auto pauseBtn = item("images/PauseBtn.png", {kCx + 292, kCy - 407}, [this] { menuOnBtnPause(); });
  pauseBtn->setName("pauseButton");
  auto timeBtn = item("images/HelpBtnTime.png", {kCx - 296, kCy - 424}, [this] { menuOnBtnAddTime(20, true); });
  timeBtn->setName("timeButton");
  auto hintBtn = item("images/HelpBtnHint.png", {kCx - 191, kCy - 424}, [this] { menuOnBtnHint(); });
  hintBtn->setName("hintButton");
  auto coinBtn = item("images/MoneyBG.png", {kCx + 14, kCy - 429}, [this](eng::Node* s) { menuOnBtnShopDlg(s); });
  coinBtn->setName("coinPanelButton");
  auto hud = eng::Menu::create();
  hud->addChild(pauseBtn);
  // Esc pauses as the pause button does, and only when it could be tapped.
  eng::KeyDispatcher::get().bindButton(this, eng::Key::Back, pauseBtn);
  hud->addChild(timeBtn);
  hud->addChild(hintBtn);
  hud->addChild(coinBtn);
  hud->setPosition(0, 0);
  hud->setName("hudMenu");
  hud->setVisible(false);
  hud->setEnabled(false);
  addChild(hud, 3);
  hudMenu = hud;

  auto bg = eng::Sprite::create("images/BlueBg.jpg");
  bg->setPosition(kCx, kCy);
  bg->setName("stageBg");
  addChild(bg, 0);
  stageBg = bg;

  auto alarm = eng::Sprite::create("images/RedAlarm.png");
  alarm->setPosition(kCx, kCy);
  alarm->setName("redAlarm");
  alarm->setVisible(false);
  alarm->runAction(
      eng::RepeatForever::create(eng::Sequence::create(eng::FadeIn::create(0.3f), eng::DelayTime::create(0.1f),
                                                       eng::FadeOut::create(0.3f), eng::DelayTime::create(0.1f))));
  addChild(alarm, 1);
  redAlarm = alarm;

  auto frame = eng::Sprite::create("images/GamePageBG3-0.png");
  frame->setPosition(kCx, kCy);
  frame->setName("frameOverlay");
  frame->setVisible(false);
  addChild(frame, 2);
  frameOverlay = frame;

  auto coins = ui::CoinLabel::create(data_, 40);
  coins->setPosition(kCx + 18, kCy - 431);
  // A large balance is set smaller rather than run under the pill's coin and plus.
  coins->setMaxWidth(150);
  coins->setVisible(false);
  addChild(coins, 3);
  coinLabel = coins;

  for (int i = 0; i < 3; ++i) {
    auto plate = eng::Sprite::create("images/TargetPlate.png");
    plate->setPosition(kCx - 189 + 359 * (i % 2), kCy + 546 - 42 * (i / 2));
    plate->setName("targetPlate" + convertToString(i));
    plate->setVisible(false);
    addChild(plate, 2);
    targetPlates[i] = plate;
  }
  for (int i = 0; i < 3; ++i) {
    auto pic = eng::Sprite::create("images/Number/w1.png");
    pic->setPosition(kCx - 338 + 359 * (i % 2), kCy + 546 - 42 * (i / 2));
    pic->setName("targetCount" + convertToString(i));
    pic->setVisible(false);
    addChild(pic, 2);
    targetCountPics[i] = pic;
  }
  for (int i = 0; i < 3; ++i) {
    // A long name is set smaller rather than run past the ends of its plate.
    auto name = ui::NameLabel::create(29, kTargetPlateText);
    name->setTextColor({0, 0, 0, 255});
    name->setPosition(kCx - 170 + 355 * (i % 2), kCy + 544 - 42 * (i / 2));
    name->setName("targetName" + convertToString(i));
    name->setVisible(false);
    addChild(name, 2);
    targetNameLabels[i] = name;
  }
  auto counter = [this](const char* nodeName, float x) {
    auto l = eng::Label::createWithTTF("1", "fonts/ACHEWB_.TTF", 30);
    l->setTextColor({180, 10, 10, 255});
    l->setPosition(kCx + x, kCy + 508);
    l->setName(nodeName);
    l->setVisible(false);
    addChild(l, 2);
    return l.get();
  };
  for (int p = 0; p < kPages; ++p) {
    auto dot = eng::Sprite::create(kPageDot);
    dot->setName("pageDot" + convertToString(p));
    dot->setVisible(false);
    addChild(dot, 3);
    pageDots[p] = dot;
  }
  doneLabel = counter("doneLabel", 124);
  totalLabel = counter("totalLabel", 183);

  auto bar = eng::ProgressTimer::create(eng::Sprite::create("images/OrangeBar.png"));
  bar->setType(eng::ProgressTimer::Type::Bar);
  bar->setMidpoint({1.0f, 0.5f});
  bar->setBarChangeRate({1, 0});
  bar->setReverseDirection(true);
  bar->setPercentage(0);
  bar->setPosition(kCx - 46, kCy + 473);
  bar->setName("timeBar");
  addChild(bar, 2);
  timeBar = bar;

  auto tbg = eng::Sprite::create("images/TimeBg.png");
  tbg->setPosition(kCx + 307, kCy + 482);
  tbg->setName("timeBg");
  tbg->setVisible(false);
  addChild(tbg, 2);
  timeBg = tbg;

  auto clock = eng::Label::createWithSystemFont("0:00", "Arial", 35);
  clock->setPosition(kCx + 311, kCy + 480);
  clock->setName("timeLabel");
  clock->setVisible(false);
  addChild(clock, 2);
  timeLabel = clock;

  auto objects = eng::Menu::create();
  for (int p = 0; p < kPages; ++p) {
    for (int s = 0; s < kSlots; ++s) {
      auto b = item(kPlaceholderPicture, slotPosition(p, s), [this, p, s] { menuOnBtnObj(p, s); });
      b->setVisible(false);
      objects->addChild(b);
      objectButtons[p][s] = b;
    }
  }
  objects->setPosition(0, 0);
  objects->setName("objectMenu");

  auto field = eng::Layer::create();
  field->setContentSize({3 * kW, kH});
  field->setName("fieldLayer");
  field->addChild(objects, 2);
  fieldLayer = field;
  objectMenu = objects;

  auto view = eng::ScrollView::create({kW, kH}, field);
  view->setDirection(eng::ScrollView::Direction::Horizontal);
  view->setBounceable(false);
  view->setTouchEnabled(true);
  view->setPosition(0, 0);
  view->setName("scrollView");
  addChild(view, 1);
  scrollView = view;

  createDialogs();

  scrollListener = scrollView->getTouchListener();
}

void GameScene::onEnter() {
  eng::Layer::onEnter();
  // The field's own listener goes ahead of every menu of the scene, so a drag
  // works anywhere, on top of object buttons and obstacles too. Moved here, not
  // at build time, so that a scene dropped before it ever ran leaves nothing
  // registered behind.
  if (scrollListener) {
    eng::EventDispatcher::get().removeListener(scrollListener);
    eng::EventDispatcher::get().addListenerWithFixedPriority(scrollListener, -1);
  }
  scheduleUpdate();
  // The clock counts calls and ignores dt, so the interval must stay at one second. onExit cancels
  // the timer by this name.
  schedule([this](float dt) { myUpdate(dt); }, 1.0f, "myUpdate");
}

void GameScene::onExit() {
  unscheduleUpdate();
  unschedule("myUpdate");
  if (scrollListener) eng::EventDispatcher::get().removeListener(scrollListener);
  eng::Layer::onExit();
}

float GameScene::contentOffsetX() const {
  return scrollView ? scrollView->getContentOffset().x : 0.0f;
}

// Kind and picture change together here; the button's visibility is left to the caller.
void GameScene::setSlot(int page, int slot, int kind, int picture) {
  slotKind[page][slot] = kind;
  showSlotPicture(page, slot, picture);
}

void GameScene::showSlotPicture(int page, int slot, int picture) {
  slotPicture[page][slot] = picture;
  const std::string file = tables::objectPicturePath(convertToString(picture));
  objectButtons[page][slot]->setNormalImage(file);
  objectButtons[page][slot]->setSelectedImage(file);
}

int GameScene::skillValue(int skill, int level) const {
  if (skill < 1 || skill > 8 || level < 1 || level > 7) return 0;
  return skillTable[skill - 1][level - 1];
}

rules::Learned GameScene::learned(int skill) const {
  const int level = data_.getUserSkillLv(skill);
  if (level <= 0) return std::nullopt;
  return skillValue(skill, level);
}

void GameScene::update(float) {
  switch (gameState) {
    case kGameSet: statusGameSet(); break;
    case kTraining: statusTraining(); break;
    case kQuestShow: statusQuestShow(); break;
    case kEnemyDes: statusEnemyDes(); break;
    case kGameShow: statusGameShow(); break;
    case kResult: statusResult(); break;
    default: break;
  }
  // The field's listener sees every touch first, also over dialogs; it rests while one covers the field.
  const bool covered = fieldCovered();
  if (covered == scrollView->isTouchEnabled()) scrollView->setTouchEnabled(!covered);
  refreshPageDots();
  // While a dialog holds play the bar stands with the clock, and goes on when the last one closes.
  if (playHeld()) {
    if (!timeBar->isPaused()) {
      timeBar->pause();
      barHeld = true;
    }
  } else if (barHeld) {
    barHeld = false;
    timeBar->resume();
  }
}

void GameScene::refreshPageDots() {
  const int n = frameOverlay->isVisible() && pages() > 1 ? pages() : 0;
  if (n != dotPages) {
    for (int p = 0; p < kPages; ++p) {
      pageDots[p]->setVisible(p < n);
      pageDots[p]->setPosition(kCx + kPageDotStep * (static_cast<float>(p) - static_cast<float>(n - 1) / 2),
                               kCy + kPageDotsY);
    }
    dotPages = n;
    litDot = -1;
  }
  if (n == 0) return;
  // The page whose middle is nearest the middle of the view.
  const int inView = std::clamp(static_cast<int>(std::lround(-contentOffsetX() / kPageStep)), 0, n - 1);
  if (inView == litDot) return;
  for (int p = 0; p < n; ++p) pageDots[p]->setTexture(p == inView ? kPageDotLit : kPageDot);
  litDot = inView;
}

void GameScene::myUpdate(float) {
  // The shop, the skill panel, a message box or a prompt over the field stops
  // the clock as the pause dialog does; so a time-up never opens beneath one.
  if (clockStopped || playHeld()) return;
  if (timeLeft > 0) {
    --timeLeft;
    timeLabel->setString(clockText(timeLeft));
    if (timeLeft == 60) timeBar->resume();
    redAlarm->setVisible(timeLeft <= 10);
  } else if (timeLeft == 0) {
    timeLabel->setString("0:00");
    // A stage whose last target is found is won, even if its win check comes after 0:00.
    if (!resultShown() && !failShown() && !finishShown() && gameState != kResult && !stageWon) declareTimeUp();
  }
}

// Readies the bar empty and paused for a new stage; myUpdate releases it when a minute is left.
// Old actions are stopped first, or two fills would drive the same bar.
void GameScene::armTimeBarForStage() {
  timeBar->setPercentage(0);
  timeBar->stopAllActions();
  timeBar->runAction(eng::RepeatForever::create(eng::ProgressTo::create(60, 100)));
  timeBar->pause();
}

void GameScene::rearmTimeBar() {
  timeBar->pause();
  timeBar->stopAllActions();
  if (timeLeft <= 60) {
    // The bar jumps to the share of the last minute already used and fills as the rest runs out.
    timeBar->setPercentage(float(100 - timeLeft * 100 / 60));
    timeBar->runAction(eng::RepeatForever::create(eng::ProgressTo::create(float(timeLeft), 100)));
    timeBar->resume();
  } else {
    timeBar->setPercentage(0);
    // Stays paused from the top of the method, as more than a minute remains; myUpdate resumes it
    // at 60.
    timeBar->runAction(eng::RepeatForever::create(eng::ProgressTo::create(60, 100)));
  }
}
