/*
 * Shows the board that announces a round's targets and, in a stage's first round, counts down from
 * 3. initLayer builds all parts once and hides them; setMyVisible then fills them from the stage
 * and object tables for the current stage and round, pops them in and starts a timer that hides
 * the layer. Since one board serves many rounds, each showing first resets scales, texts and
 * timers left by the one before.
 */
#include "game/play/QuestLayer.h"

#include "engine/action.h"
#include "engine/director.h"
#include "engine/input/keys.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/data/Convert.h"
#include "game/data/GameData.h"
#include "game/data/Tables.h"
#include "game/play/PlayTables.h"
#include "game/ui/NameLabel.h"
#include "game/ui/Screen.h"

using ui::kCx;
using ui::kCy;

namespace {
constexpr eng::Color4B kTitleOutline{143, 113, 75, 255};
constexpr eng::Color3B kCountColor{170, 25, 25};
// Tags of the timed actions, so that a board shown again before its last
// showing ended does not get hidden (or popped) by the old timers.
constexpr int kHideTag = 1;
constexpr int kPopTag = 2;
constexpr int kCountdownTag = 3;
}  // namespace

eng::Ref<QuestLayer> QuestLayer::createLayer(GameData& data) {
  return ui::built(new QuestLayer(data), &QuestLayer::initLayer);
}

// setMyVisible shows the blocker for a first round and hides it for later ones, so only the board
// with the countdown holds the screen.
bool QuestLayer::holdsScreen() const {
  return blocker && blocker->isVisible();
}

// Stages are numbered 1 … 100 within their zone: stage 205 in round 2 gives "5-2", and stage 300
// gives "100-2" where the bare remainder would be 0.
std::string QuestLayer::titleText(int stage, int round) {
  int n = stage % 100;
  if (n == 0) n = 100;
  return convertToString(n) + "-" + convertToString(round);
}

bool QuestLayer::initLayer() {
  // Held as members because setMyVisible reads them at each showing, long after this method has
  // returned.
  stageTable = playtables::open(tables::kStageDataFile);
  objectTable = playtables::open(tables::kObjectDataFile);
  objectTableEx = playtables::open(tables::kObjectDataExFile);

  auto item = eng::MenuItemImage::create("images/BlueBg.jpg", "images/BlueBg.jpg", [this] { menuOnBtnNull(); });
  item->setPosition(kCx, kCy);
  item->setVisible(false);
  item->setName("blocker");
  blocker = item;
  // While the board covers the screen it has no button to close it: Esc waits too.
  eng::KeyDispatcher::get().block(blocker);
  auto menu = eng::Menu::create({item.get()});
  menu->setPosition(0, 0);
  addChild(menu, 0);

  auto image = eng::Sprite::create("images/animation/startt.png");
  image->setPosition(kCx - 20, kCy + 40);
  image->setVisible(false);
  image->setName("titleImage");
  addChild(image, 0);
  titleImage = image;

  auto title = eng::Label::createWithTTF("1-1", "fonts/BREMENB.TTF", 60);
  title->setTextColor({255, 255, 255, 255});
  title->enableOutline(kTitleOutline, 3);
  title->setPosition(kCx, kCy + 148);
  title->setVisible(false);
  title->setScale(0);
  title->setName("titleLabel");
  addChild(title, 1);
  titleLabel = title;

  for (int i = 0; i < 3; ++i) {
    auto row = eng::Sprite::create("images/animation/startRow.png");
    // The three rows stand 66 apart, at 65, -1 and -67 from the centre; names and counts use the
    // same heights.
    row->setPosition(kCx - 15, kCy + 65 - 66 * i);
    row->setVisible(false);
    row->setName("row" + convertToString(i));
    addChild(row, 0);
    rows[i] = row;

    auto name = ui::NameLabel::create(38);
    name->setTextColor({0, 0, 0, 255});
    name->setPosition(kCx - 34, kCy + 65 - 66 * i);
    name->setVisible(false);
    name->setName("nameLabel" + convertToString(i));
    addChild(name, 1);
    nameLabels[i] = name;

    auto count = eng::Label::createWithSystemFont("物品數量", "Arial", 38);
    count->setColor(kCountColor);
    count->setPosition(kCx + 198, kCy + 65 - 66 * i);
    count->setVisible(false);
    count->setName("countLabel" + convertToString(i));
    addChild(count, 1);
    countLabels[i] = count;
  }

  auto down = eng::Sprite::create("images/animation/_3go.png");
  down->setPosition(kCx, kCy - 184);
  down->setVisible(false);
  down->setName("countdown");
  addChild(down, 0);
  countdown = down;
  return true;
}

// Grows the node to full size, dips to 0.8 and settles at 1, in 0.4 s altogether. The caller sets
// the scale to 0 beforehand; without that the first step would show no growth.
void QuestLayer::pop(eng::Node* node) {
  node->stopActionByTag(kPopTag);
  auto seq = eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.0f), eng::ScaleTo::create(0.1f, 0.8f),
                                   eng::ScaleTo::create(0.1f, 1.0f));
  seq->setTag(kPopTag);
  node->runAction(seq);
}

void QuestLayer::setMyVisible(bool firstRound) {
  setVisible(true);

  eng::Animation frames;
  frames.frames = {"images/animation/_3go.png", "images/animation/_2go.png", "images/animation/_1go.png"};
  frames.delayPerUnit = kCountdownFrame;
  frames.loops = 1;
  // The animation ends on the picture of the 1 and leaves it there, which is why the next
  // countdown has to set the 3 again.
  frames.restoreOriginalFrame = false;

  // Read from the table and not from the play scene, so the board names the full counts of the
  // round, untouched by taps. Stage n is row n - 1.
  const int row = data().curStage() - 1;
  for (int c = 0; c < kStageColumns; ++c) stageRow[c] = convertFromString<int>(stageTable->getData(row, c));

  const int r = data().curRound();
  const tables::ObjectTable names(*objectTable, *objectTableEx);
  for (int i = 0; i < 3; ++i) {
    rows[i]->setScale(0);
    nameLabels[i]->setScale(0);
    countLabels[i]->setScale(0);
    // Rounds outside 1 … 8 name nothing rather than read another round's columns.
    const bool inRange = r >= 1 && r <= tables::kRounds;
    const int count = inRange ? stageRow[tables::StageTable::targetCountColumn(r, i)] : 0;
    const bool shown = count > 0;
    // Texts change only for targets that are shown; an unused row keeps its old text but is hidden
    // below.
    if (shown) {
      nameLabels[i]->setString(names.objectName(stageRow[tables::StageTable::targetIdColumn(r, i)], data().language()));
      countLabels[i]->setString(convertToString(count));
    }
    rows[i]->setVisible(shown);
    nameLabels[i]->setVisible(shown);
    countLabels[i]->setVisible(shown);
  }

  titleLabel->setString(titleText(data().curStage(), r));
  titleLabel->setScale(0);
  titleLabel->setVisible(true);
  pop(titleLabel);
  for (int i = 0; i < 3; ++i) {
    pop(rows[i]);
    pop(nameLabels[i]);
    pop(countLabels[i]);
  }
  titleImage->setScale(0);
  titleImage->setVisible(true);
  pop(titleImage);

  // Both old timers go before new ones start. A leftover hide would close this board too early,
  // and a leftover countdown could appear on the board of a later round, which has none.
  stopActionByTag(kHideTag);
  countdown->stopActionByTag(kCountdownTag);
  eng::Ref<eng::Action> hide;
  if (firstRound) {
    blocker->setVisible(true);
    countdown->setVisible(false);
    // The delay runs on the countdown node itself, so stopping its tag cancels the wait, the
    // appearance and the frames together.
    auto count = eng::Sequence::create(eng::DelayTime::create(kCountdownDelay), eng::CallFunc::create([this] {
                                         // A board shown again starts from 3, not from the last stage's 1.
                                         countdown->setTexture("images/animation/_3go.png");
                                         countdown->setVisible(true);
                                       }),
                                       eng::Animate::create(frames));
    count->setTag(kCountdownTag);
    countdown->runAction(count);
    hide = eng::Sequence::create(eng::DelayTime::create(kFirstRoundShown),
                                 eng::CallFunc::create([this] { setVisible(false); }));
  } else {
    // Later rounds leave the field uncovered and skip the countdown; the board just goes after
    // kLaterRoundShown.
    blocker->setVisible(false);
    countdown->setVisible(false);
    hide = eng::Sequence::create(eng::DelayTime::create(kLaterRoundShown),
                                 eng::CallFunc::create([this] { setVisible(false); }));
  }
  // Tagged before it runs, so the next showing can find and stop it.
  hide->setTag(kHideTag);
  runAction(hide);
}
