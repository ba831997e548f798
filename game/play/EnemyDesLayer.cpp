/*
 * Briefs the player on a new obstacle at the stages listed in a table, with a picture and a line
 * in the player's language over a full button that closes it. The static look-ups answer from the
 * table alone, without a layer. InitLayer builds the nodes and starts the timer that hides the
 * layer if nobody closes it first. The autoplay bot taps while the layer is shown and plays on
 * once it is hidden.
 */
#include "game/play/EnemyDesLayer.h"

#include "engine/action.h"
#include "engine/director.h"
#include "engine/input/keys.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/data/Convert.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/ui/Screen.h"

using ui::kCx;
using ui::kCy;

namespace {

struct Briefing {
  int stage;
  lang::Texts texts;  // TW, CN, EN, JP, KO, DE
};

// Looked up by exact stage number, first match wins. A new row also needs its picture, named by
// the stage: row 8 loads images/EnemyDes/8.png.
const Briefing kBriefings[] = {
    {8,
     {"點擊1下，擊破木版", "点击1下，击破木版", "Click once to break the wood.", "1回クリックすると、木板を破壊します",
      "1번 터치로 나무판 파괴", "1 Mal klicken, um das Holz zu zerschlagen"}},
    {25,
     {"點擊2下，擊破石頭", "点击2下，击破石头", "Double click to break the stone.", "2回クリックすると、石を破壊します",
      "2번 터치로 돌덩이 파괴", "2 Mal klicken, um den Stein zu zerschlagen"}},
    {38,
     {"連續點擊，擊斃惡魔黑煙不然黑煙會不斷擴散", "连续点击，击毙恶魔黑烟不然黑烟会不断扩散",
      "Continuous click, killing the demon smoke Otherwise the smoke will spread Constantly.",
      "連続クリック、デビルズスモークを撃つ", "연속 터치 악마 블랙무어 처치",
      "Wiederholt klicken, die böse Wolke ist besiegt."}},
    {50,
     {"糟糕！！被警察發現了！連續點擊，趕跑警察", "糟糕！！被警察发现了！连续点击，赶跑警察",
      "The police are coming. Continuous click to beat the police.", "連続クリック、で警察を撃退して",
      "연속 터치로 경찰을 물리치고", "Wiederholt klicken, um die Polizei zu besiegen."}},
    {106,
     {"什麼？！木門關閉了！連續點擊，打開木門", "什么？！木门关闭了！连续点击，打开木门",
      "The door is closing. Continuous click to open the door.", "連続クリック、木の扉を開く", "연속 터치 문을 여세요",
      "Wiederholt klicken, um die Holztür zu öffnen."}},
    {207,
     {"點擊3下，擊破鐵板", "点击3下，击破铁板", "Click three times to break the Iron plate.",
      "3回クリックすると、鉄板を破壊します", "3번 터치로 철판 파괴", "3 Mal klicken, um die Eisenplatte zu zerschlagen"}},
};
}  // namespace

eng::Ref<EnemyDesLayer> EnemyDesLayer::CreateLayer(int stage) {
  return ui::built(new EnemyDesLayer(), &EnemyDesLayer::InitLayer, stage);
}

bool EnemyDesLayer::introducesObstacle(int stage) {
  for (const auto& b : kBriefings)
    if (b.stage == stage) return true;
  return false;
}

// A stage without a row gives an empty string, so a layer made for one would show no instruction.
std::string EnemyDesLayer::instructionText(int stage, const std::string& language) {
  for (const auto& b : kBriefings)
    if (b.stage == stage) return lang::textFor(b.texts, language);
  return {};
}

bool EnemyDesLayer::InitLayer(int stage) {
  const std::string& language = GameData::getInstance()->language;

  // The path is built from the stage without consulting the table, so introducesObstacle is the
  // test to make before creating a layer.
  auto picture = eng::Sprite::create("images/EnemyDes/" + Convert2String(stage) + ".png");
  picture->setPosition(kCx, kCy);
  addChild(picture, 2);

  auto text = eng::Label::createWithSystemFont(instructionText(stage, language), "Arial", 30, {500, 200},
                                               eng::HAlign::Center, eng::VAlign::Center);
  text->setTextColor({0, 0, 0, 255});
  // The long English line of the smoke needs the room of a third line.
  text->setPosition(kCx, stage == 38 && language == "EN" ? kCy - 100 : kCy - 120);
  addChild(text, 2);

  // Both button states use the same image, so a press does not change the look. The menu goes in
  // at order 1, below the picture and text at 2.
  auto mask = eng::MenuItemImage::create("images/EnemyDes/mask_75.png", "images/EnemyDes/mask_75.png",
                                         [this](eng::MenuItem* m) { menuOnBtnClose(m); });
  mask->setPosition(kCx, kCy);
  // The Back key is tied to the same button, so key and tap both end in menuOnBtnClose.
  eng::KeyDispatcher::get().bindButton(this, eng::Key::Back, mask);
  auto menu = eng::Menu::create({mask.get()});
  menu->setPosition(0, 0);
  addChild(menu, 1);

  // Hidden, the briefing stays in the scene until it ends and takes no taps.
  runAction(eng::Sequence::create(eng::DelayTime::create(kShownFor),
                                  eng::CallFunc::create([this] { setVisible(false); })));
  return true;
}

// Shows the layer again without starting a new timer: the one from InitLayer runs once, so after
// it has fired nothing here hides the layer by itself.
void EnemyDesLayer::setMyVisible() { setVisible(true); }

void EnemyDesLayer::menuOnBtnClose(eng::MenuItem*) { close(); }
