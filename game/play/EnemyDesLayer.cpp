/*
 * Builds a stage's briefing from a card, a line of instruction and a button-like mask, then starts
 * the timer that hides it. The wording and its height both come from one table lookup by stage, so
 * they belong to the same obstacle kind. A tap or the Back key closes the layer, while the timer
 * only makes it invisible.
 */
#include "game/play/EnemyDesLayer.h"

#include "engine/action.h"
#include "engine/director.h"
#include "engine/input/keys.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/data/ObstacleKinds.h"
#include "game/ui/Screen.h"

using ui::kCx;
using ui::kCy;

namespace {

// The instruction of each briefed obstacle kind (game/data/ObstacleKinds.h),
// by its kind number. The English line of the smoke needs the room of a third
// line: its text sits higher.
struct Briefing {
  int kind;
  lang::Texts texts;  // TW, CN, EN, JP, KO, DE
  bool longEnglish = false;
};

// Rows are matched by kind number, so their order here does not matter. Of two rows with the same
// kind, only the first would be used.
const Briefing kBriefings[] = {
    {1,
     {"點擊1下，打破木板", "点击1下，打破木板", "Tap once to break the board.", "1回タップして木の板を壊そう",
      "한 번 탭해서 나무판을 부수세요", "Tippe einmal, um das Brett zu zerschlagen."}},
    {2,
     {"點擊2下，打破石頭", "点击2下，打破石头", "Tap twice to break the stone.", "2回タップして石を壊そう",
      "두 번 탭해서 돌덩이를 부수세요", "Tippe zweimal, um den Stein zu zerschlagen."}},
    {4,
     {"連續點擊，打散惡魔黑煙，不然黑煙會不斷擴散！", "连续点击，打散恶魔黑烟，不然黑烟会不断扩散！",
      "Keep tapping to beat the demon smoke, or it will spread!",
      "連続タップで悪魔の黒煙を倒そう。放っておくと広がります！",
      "계속 탭해서 악마의 검은 연기를 물리치세요. 그냥 두면 퍼져요!",
      "Tippe schnell hintereinander, um die böse Wolke zu besiegen, sonst breitet sie sich aus!"},
     true},
    {30,
     {"糟糕！被警察發現了！連續點擊，趕走警察！", "糟糕！被警察发现了！连续点击，赶走警察！",
      "The police are here! Keep tapping to chase them off!", "警察に見つかった！連続タップで追い払おう！",
      "경찰에게 들켰어요! 계속 탭해서 쫓아내세요!",
      "Die Polizei kommt! Tippe schnell hintereinander, um sie zu vertreiben!"}},
    {20,
     {"什麼？！木門關上了！連續點擊，打開木門！", "什么？！木门关上了！连续点击，打开木门！",
      "The door has shut! Keep tapping to open it!", "木の扉が閉まった！連続タップで開けよう！",
      "나무 문이 닫혔어요! 계속 탭해서 여세요!",
      "Die Holztür ist zu! Tippe schnell hintereinander, um sie zu öffnen!"}},
    {3,
     {"點擊3下，打破鐵板", "点击3下，打破铁板", "Tap three times to break the iron plate.", "3回タップして鉄板を壊そう",
      "세 번 탭해서 철판을 부수세요", "Tippe dreimal, um die Eisenplatte zu zerschlagen."}},
};

// The briefing of the stage: that of the first briefed kind debuting there
// that has its texts, or null.
const Briefing* briefingOf(int stage) {
  // The stage's kinds form the outer loop, so their order decides which text wins. If a stage
  // briefed kinds 5 and 2 in that order, 5 has no row here and the text of 2 would be returned.
  for (const rules::ObstacleKind* k : rules::briefedOn(stage))
    for (const auto& b : kBriefings)
      if (b.kind == k->kind) return &b;
  return nullptr;
}
}  // namespace

eng::Ref<EnemyDesLayer> EnemyDesLayer::createLayer(GameData& data, int stage) {
  return ui::built(new EnemyDesLayer(data), &EnemyDesLayer::initLayer, stage);
}

bool EnemyDesLayer::introducesObstacle(int stage) {
  return rules::isBriefingStage(stage);
}

std::string EnemyDesLayer::instructionText(int stage, const std::string& language) {
  const Briefing* b = briefingOf(stage);
  return b ? lang::textFor(b->texts, language) : std::string();
}

bool EnemyDesLayer::initLayer(int stage) {
  const std::string& language = data().language();

  // The card is looked up by stage separately from the text, so a change to what a stage briefs
  // has to keep the two in step.
  auto picture = eng::Sprite::create(rules::briefingCard(stage));
  picture->setPosition(kCx, kCy);
  addChild(picture, 2);

  auto text = eng::Label::createWithSystemFont(instructionText(stage, language), "Arial", 30, {500, 200},
                                               eng::HAlign::Center, eng::VAlign::Center);
  text->setTextColor({0, 0, 0, 255});
  const Briefing* b = briefingOf(stage);
  // b is null when no row matches, hence the test before longEnglish. The smoke text in EN sits at
  // kCy - 100, and all other texts at kCy - 120.
  text->setPosition(kCx, b && b->longEnglish && language == "EN" ? kCy - 100 : kCy - 120);
  addChild(text, 2);

  // Both states use the same picture, so a press does not change the look of the mask. Its menu
  // goes in at 1, below the card and the text at 2, so that it dims only what lies behind them.
  auto mask = eng::MenuItemImage::create("images/EnemyDes/mask_75.png", "images/EnemyDes/mask_75.png",
                                         [this] { menuOnBtnClose(); });
  mask->setPosition(kCx, kCy);
  eng::KeyDispatcher::get().bindButton(this, eng::Key::Back, mask);
  auto menu = eng::Menu::create({mask.get()});
  menu->setPosition(0, 0);
  addChild(menu, 1);

  // Hidden, the briefing stays in the scene until it ends and takes no taps.
  runAction(
      eng::Sequence::create(eng::DelayTime::create(kShownFor), eng::CallFunc::create([this] { setVisible(false); })));
  return true;
}

void EnemyDesLayer::setMyVisible() {
  // The timer from initLayer is not restarted here: a layer shown again before it fires is still
  // hidden at the original time, and one shown afterwards stays until it is closed.
  setVisible(true);
}

void EnemyDesLayer::menuOnBtnClose() {
  close();
}
