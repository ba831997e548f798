/*
 * Runs a tap-driven tutorial as a small state machine held in one step number. A tap only raises
 * the number; the per-frame update then picks the method that lays out that step, so a new look
 * appears at the next update. Nodes are created once, when the layer is set up, and the steps
 * merely show, hide, move and refill them. Since steps share these nodes, each layout has to reset
 * whatever an earlier one changed. Step 8 has no look of its own: it hands control back to the
 * play scene, if there is one, and closes the layer.
 */
#include "game/play/TrainingLayer.h"

#include <string>

#include "engine/director.h"
#include "engine/input/keys.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/settings_store.h"
#include "engine/sprite.h"
#include "game/data/GameData.h"
#include "game/data/Keys.h"
#include "game/data/Language.h"
#include "game/play/GameScene.h"

namespace {
constexpr const char* kDir = "images/TrainingLayer/";

// TW, CN, EN, JP, KO, DE.
const lang::Texts kTargetCount = {"找出和數字一樣多的物品",
                                  "找出和数字一样多的物品",
                                  "Find as many of each object as its number shows.",
                                  "数字と同じ数だけアイテムを探そう",
                                  "숫자와 같은 수의 물건을 찾으세요",
                                  "Finde so viele Gegenstände, wie die Zahl anzeigt."};
// Shown in step 1 only; the later layouts hide this line again.
const lang::Texts kContinueLine = {"點擊畫面繼續",           "点击屏幕继续",
                                   "Tap to continue.",       "画面をタップして続ける",
                                   "화면을 탭하면 계속해요", "Tippe auf den Bildschirm, um weiterzuspielen."};
const lang::Texts kFoundKinds = {"已找到的物品種類／全部物品種類",
                                 "已找到的物品种类／全部物品种类",
                                 "Kinds of objects found / all kinds of the stage",
                                 "見つけたアイテムの種類／全アイテムの種類",
                                 "찾은 물건 종류 / 전체 물건 종류",
                                 "Gefundene Arten / alle Arten der Stufe"};
const lang::Texts kTimeLimit = {"在時間結束前找到所有物品",
                                "在时间结束前找到所有物品",
                                "Find every object before time runs out.",
                                "時間切れになる前に、すべてのアイテムを探そう",
                                "시간 안에 모든 물건을 찾으세요",
                                "Finde alle Gegenstände, bevor die Zeit abläuft."};
// The 20 is part of the wording in all six languages and is not filled in from a rule, so it has
// to be kept in step with the button by hand.
const lang::Texts kExtraTime = {"時間不夠用？點擊這裡，增加20秒。",
                                "时间不够用？点击这里，增加20秒。",
                                "Running out of time? Tap here for 20 more seconds.",
                                "時間が足りない？ここをタップすると20秒延長されます。",
                                "시간이 부족한가요? 여기를 탭하면 20초가 늘어나요.",
                                "Reicht die Zeit nicht? Tippe hier für 20 Sekunden mehr."};
// The hint shows where one of the round's objects lies; it does not find it.
const lang::Texts kFindOne = {"找不到物品？點擊這裡，就會標出其中一個的位置。",
                              "找不到物品？点击这里，就会标出其中一个的位置。",
                              "Stuck? Tap here to see where one of them is.",
                              "アイテムが見つからない？ここをタップすると、1つの場所がわかります。",
                              "물건을 찾기 어렵나요? 여기를 탭하면 하나가 어디 있는지 보여 줘요.",
                              "Findest du nichts? Tippe hier, um zu sehen, wo einer liegt."};
const lang::Texts kScrolling = {"左右拖曳畫面，可以找到更多物品。",
                                "左右拖动屏幕，可以找到更多物品。",
                                "Drag the picture left or right to find more objects.",
                                "画面を左右にドラッグすると、もっと多くのアイテムが見つかります。",
                                "화면을 좌우로 드래그하면 더 많은 물건을 찾을 수 있어요.",
                                "Schiebe das Bild nach links oder rechts, um weitere Gegenstände zu finden."};
// Shown together with kHourglass in step 7, each in its own label.
const lang::Texts kCoinStack = {"點擊金幣堆，就能獲得金幣！",
                                "点击金币堆，就能获得金币！",
                                "Tap a coin pile to collect coins!",
                                "コインの山をタップすると、コインがもらえます！",
                                "코인 더미를 탭하면 코인을 얻을 수 있어요!",
                                "Tippe auf einen Münzstapel, um Münzen zu bekommen!"};
const lang::Texts kHourglass = {
    "點擊沙漏，就能增加遊戲時間！",       "点击沙漏，就能增加游戏时间！",
    "Tap an hourglass for more time!",    "砂時計をタップすると、プレイ時間を延長できます！",
    "모래시계를 탭하면 시간이 늘어나요!", "Tippe auf eine Sanduhr, um mehr Zeit zu bekommen!"};

std::string file(const std::string& name) {
  return kDir + name;
}

// Picture 1 carries lettering. A code outside the rows shows the fallback
// language's, the language a device the rows do not name is given.
std::string firstPicture(const std::string& code) {
  // The fallback language must have a row of its own, because its pointer is used without another
  // check.
  const lang::Language* language = lang::find(code);
  if (!language) language = lang::find(lang::kFallback);
  return file(language->tutorialTarget);
}

// An empty name means that the language has no row. Unlike the first picture there is no fallback,
// and initLayer then leaves the banner null.
std::string bannerPicture(const std::string& code) {
  const lang::Language* language = lang::find(code);
  return language ? file(language->tutorialBanner) : std::string();
}
}  // namespace

eng::Ref<TrainingLayer> TrainingLayer::createLayer(GameData& data, int fromPlay, GameScene* scene) {
  return ui::built(new TrainingLayer(data, scene), &TrainingLayer::initLayer, fromPlay);
}

// Positions are offsets from the middle of the visible area: with 720 x 1280, the finger's (-153,
// 426) in step 1 becomes (207, 1066). All sprites and labels must exist before the closing call to
// statusTrainingObject, which uses them without null checks.
bool TrainingLayer::initLayer(int from) {
  screenSize = eng::Director::get().getVisibleSize();
  fromPlay = from;
  step = 1;
  const float cx = screenSize.width / 2, cy = screenSize.height / 2;
  const std::string& code = data().language();

  // The same picture serves as normal and pressed image, so a tap shows no change on the
  // background itself.
  auto bg = eng::MenuItemImage::create(file("TrainingBG.png"), file("TrainingBG.png"), [this] { menuOnBtnNextStep(); });
  bg->setPosition(cx, cy);
  // The tutorial has no close button: Esc does nothing while it is open.
  eng::KeyDispatcher::get().block(this);
  auto menu = eng::Menu::create({bg.get()});
  menu->setPosition(0, 0);
  addChild(menu, 1);

  // Sprites start hidden, and the step layouts decide what is seen. The raw pointer returned stays
  // usable because the layer keeps the sprite as its child.
  auto sprite = [&](const std::string& name, float x, float y, int z) {
    auto s = eng::Sprite::create(name);
    s->setPosition(cx + x, cy + y);
    s->setVisible(false);
    addChild(s, z);
    return s.get();
  };
  bubbleBig = sprite(file("ChatBig.png"), 2, 249, 1);
  bubbleSmall = sprite(file("ChatSmall.png"), 2, 166, 1);
  boy = sprite(file("ChatBoy.png"), 189, -43, 1);
  finger = sprite(file("Finger.png"), 0, 0, 2);

  // Labels start empty but visible; the layouts give them their text.
  auto label = [&](float size, eng::Size box, float x, float y) {
    auto l = eng::Label::createWithSystemFont("", "Arial", size, box, eng::HAlign::Center, eng::VAlign::Center);
    l->setPosition(cx + x, cy + y);
    addChild(l, 1);
    return l.get();
  };
  textMain = label(30, {480, 200}, 2, 186);
  textMain->setTextColor({0, 0, 0, 255});
  textSecond = label(30, {480, 200}, 2, 186);
  textSecond->setTextColor({0, 0, 0, 255});
  textSecond->setVisible(false);
  textContinue = label(40, {680, 200}, 0, -284);
  textContinue->setTextColor({255, 224, 50, 255});

  // The banner is switched on here, but step 1's layout hides it again before setup ends, so it is
  // first seen in step 4.
  if (const std::string name = bannerPicture(code); !name.empty()) {
    banner = sprite(name, 0, 512, 1);
    banner->setVisible(true);
  }

  // Index is step minus 1 up to step 6, and step 7 owns both 6 and 7. All eight entries must be
  // filled, since showOnlyPictures touches each of them.
  stepPictures[0] = sprite(firstPicture(code), -183, 548, 1);
  stepPictures[1] = sprite(file("pic_step2.png"), 150, 505, 1);
  stepPictures[2] = sprite(file("pic_step3.png"), 308, 486, 1);
  stepPictures[3] = sprite(file("pic_step4.png"), -296, -419, 1);
  stepPictures[4] = sprite(file("pic_step5.png"), -191, -419, 1);
  stepPictures[5] = sprite(file("pic_step6.png"), -120, 10, 1);
  stepPictures[6] = sprite(file("pic_step7a.png"), -220, 350, 1);
  stepPictures[7] = sprite(file("pic_step7b.png"), -210, 210, 1);
  // Step 1 shows from the first frame drawn, before the first update.
  statusTrainingObject();
  return true;
}

void TrainingLayer::menuOnBtnNextStep() {
  // Two taps between frames must not skip the last step: past it the tutorial
  // would wait for a step that never comes, over a screen that takes every tap.
  if (step < kExitStep) ++step;
}

// Laying out the same step again every frame is harmless, as the methods set fixed values rather
// than add to them. The elapsed time is not used.
void TrainingLayer::update(float) {
  switch (step) {
    case 1: statusTrainingObject(); break;
    case 2: statusTrainingKind(); break;
    case 3: statusTrainingTime(); break;
    case 4: statusTrainingHintTime(); break;
    case 5: statusTrainingHintFind(); break;
    case 6: statusTrainingScroll(); break;
    case 7: statusTrainingPrize(); break;
    case 8: statusTrainingExit(); break;
    default: break;
  }
}

// Both ends are included: (2, 2) leaves just the third picture, (6, 7) the pair of step 7.
void TrainingLayer::showOnlyPictures(int first, int last) {
  for (int i = 0; i < int(stepPictures.size()); ++i) stepPictures[i]->setVisible(i >= first && i <= last);
}

// Sets the complete look of a step, hiding the second text and the continue line. A step that
// wants either must turn it on after this call.
void TrainingLayer::pointAt(int picture, eng::Vec2 at, float rotation, const lang::Texts& texts) {
  const float cx = screenSize.width / 2, cy = screenSize.height / 2;
  bubbleSmall->setVisible(true);
  bubbleBig->setVisible(false);
  boy->setVisible(true);
  finger->setVisible(true);
  finger->setPosition(cx + at.x, cy + at.y);
  finger->setRotation(rotation);
  showOnlyPictures(picture, picture);
  // The first three steps show the top of the play screen (the target plates,
  // the kinds found, the clock) where the banner stands: it gives them room.
  if (banner) banner->setVisible(picture > 2);
  // The text keeps to the part of the small bubble above the step's picture,
  // which covers the bubble's lower edge.
  textMain->setDimensions(480, 130);
  textMain->setPosition(cx + 2, cy + 212);
  textMain->setString(inLanguage(texts));
  textSecond->setVisible(false);
  textContinue->setVisible(false);
}

// The continue line comes after pointAt, which would otherwise hide it.
void TrainingLayer::statusTrainingObject() {
  pointAt(0, {-153, 426}, 0, kTargetCount);
  textContinue->setString(inLanguage(kContinueLine));
  textContinue->setVisible(true);
}

void TrainingLayer::statusTrainingKind() {
  pointAt(1, {166, 383}, 0, kFoundKinds);
}
// The finger stands below and to the left of its picture: (246, 363) against (308, 486).
void TrainingLayer::statusTrainingTime() {
  pointAt(2, {246, 363}, 70, kTimeLimit);
}
// The button's picture is low on the screen, so the finger stands 120 above it (-299 against -419)
// and is turned 180 further than in step 3.
void TrainingLayer::statusTrainingHintTime() {
  pointAt(3, {-216, -299}, 250, kExtraTime);
}
// Same offset from the picture as in step 4, 80 right and 120 up, so the two buttons are pointed
// at alike.
void TrainingLayer::statusTrainingHintFind() {
  pointAt(4, {-111, -299}, 250, kFindOne);
}
void TrainingLayer::statusTrainingScroll() {
  pointAt(5, {-75, -90}, 0, kScrolling);
}

// Does not go through pointAt, so it sets bubbles, finger, banner and labels itself.
void TrainingLayer::statusTrainingPrize() {
  const float cx = screenSize.width / 2, cy = screenSize.height / 2;
  bubbleBig->setVisible(true);
  bubbleSmall->setVisible(false);
  boy->setVisible(true);
  finger->setVisible(false);
  showOnlyPictures(6, 7);
  if (banner) banner->setVisible(true);
  // Narrower than the other steps' text: the coin stack and the hourglass stand at its left.
  textMain->setDimensions(420, 200);
  // The centres of the two texts are 140 apart but the boxes are 200 high, so they overlap by 60;
  // texts long enough to fill their boxes would run into each other.
  textSecond->setDimensions(420, 200);
  // The heights 350 and 210 match those of pictures 6 and 7, which puts each text beside the thing
  // it explains.
  textMain->setPosition(cx + 60, cy + 350);
  textMain->setString(inLanguage(kCoinStack));
  textSecond->setPosition(cx + 60, cy + 210);
  textSecond->setString(inLanguage(kHourglass));
  textSecond->setVisible(true);
  textContinue->setVisible(false);
}

// Opened from the title, the tutorial leaves the stored key untouched and just closes.
void TrainingLayer::statusTrainingExit() {
  if (fromPlay != 0) {
    // Played through once: retries of stage 1 go straight to the quest board.
    auto& store = eng::SettingsStore::get();
    store.setIntegerForKey(keys::kTutorialSeen, 1);
    store.flush();
    // The handle can be empty; then the key is still stored and only the hand-over to the quest
    // board is skipped.
    if (GameScene* scene = scene_.get()) {
      scene->clockStopped = false;
      scene->gameState = GameScene::kQuestShow;
    }
  }
  close();
}
