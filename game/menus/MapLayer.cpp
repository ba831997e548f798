/*
 * Builds the shared parts of a paged map and runs its paging, taps and dialogs. A tap is told from
 * a drag by how far the pages moved under the finger, and update() watches the scroll view frame
 * by frame to snap it once a drag ends. Both buildPages() and buildBar() must run before update()
 * does, because it uses scrollView and skillButton without a null check. The skill screen is made
 * once and then shown, while the shop is created anew for each opening.
 */
#include "game/menus/MapLayer.h"

#include <vector>

#include "engine/action.h"
#include "engine/audio/audio.h"
#include "engine/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/keys.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "game/data/Convert.h"
#include "game/data/GameData.h"
#include "game/data/Language.h"
#include "game/data/SkillTables.h"
#include "game/menus/Paging.h"
#include "game/store/ShopLayer.h"
#include "game/store/SkillUpLayer.h"
#include "game/ui/CoinLabel.h"
#include "game/ui/PartsRing.h"
#include "game/ui/Placing.h"
#include "game/ui/Screen.h"

using ui::kCx;
using ui::kCy;
using ui::kH;
using ui::kW;

namespace {

// The shake of a refused tap: out and back, smaller each time, a quarter of a second in all.
constexpr int kShakeTag = 41;
// Distances from the home position, not from the step before. The last one must stay 0 so that the
// picture ends where it began.
constexpr float kShakeOffsets[] = {14, -12, 9, -6, 3, 0};
constexpr float kShakeStep = 0.04f;

std::string skillButtonPicture(int character) {
  return skills::skillUpButtonPicture(character);
}
}  // namespace

void MapLayer::buildBar(const Arrows& arrows) {
  setContentSize({kW, kH});
  auto item = [](const std::string& normal, const std::string& pressed, eng::Vec2 at, const char* name,
                 eng::MenuItem::Callback cb) {
    auto it = eng::MenuItemImage::create(normal, pressed, std::move(cb));
    it->setPosition(at);
    it->setName(name);
    return it;
  };
  // The callback calls a virtual function, so the derived map decides where back leads, for the
  // button and for the Back key bound to it below.
  auto back = item("images/BackBtn.png", "images/BackBtn.png", {kCx - 310, kCy + 510}, "backButton",
                   [this] { menuOnBtnBack(); });
  // Remembered before the button is made, so that update() swaps the pictures only when the
  // character differs from the one drawn here.
  shownCharacter_ = data_.getUserChar();
  auto skill = item(skillButtonPicture(shownCharacter_), skillButtonPicture(shownCharacter_), {kCx - 246, kCy - 378},
                    "skillButton", [this] { menuOnBtnSkillDlg(); });
  auto coin = item("images/MoneyBG.png", "images/MoneyBG.png", {kCx + 14, kCy - 429}, "coinButton",
                   [this](eng::Node* s) { menuOnBtnShopDlg(s); });
  auto left = item(arrows.leftNormal, arrows.leftPressed, arrows.left, "leftArrow", [this] { menuOnBtnLeftPage(); });
  auto right =
      item(arrows.rightNormal, arrows.rightPressed, arrows.right, "rightArrow", [this] { menuOnBtnRightPage(); });
  skillButton = skill;
  eng::KeyDispatcher::get().bindButton(this, eng::Key::Back, back);
  ui::addMenu(this, {back, skill, coin, left, right}, "menu", 1);
  ui::addPicture(this, "images/ChooseZonePageBG.jpg", 0, 0, "background", 0);
  ui::addPicture(this, lang::letteredPicture("images/Ability", data_.language(), ".png"), -246, -436, "skillCaption",
                 2);

  auto coins = ui::CoinLabel::create(data_, 40);
  coins->setPosition(kCx + 18, kCy - 431);
  // A large balance is set smaller rather than run under the pill's coin and plus.
  coins->setMaxWidth(150);
  coins->setTextColor({255, 255, 255, 255});
  addChild(coins, 3);
  coinLabel = coins;
}

eng::Node* MapLayer::buildPages() {
  auto content = eng::Layer::create();
  // One screen width per page: 3 pages of 720 make a content 2160 wide.
  content->setContentSize({kW * static_cast<float>(pages_), kH});
  content->setName("pages");
  auto view = eng::ScrollView::create({kW, kH}, content);
  view->setDirection(eng::ScrollView::Direction::Horizontal);
  view->setBounceable(false);
  view->setTouchEnabled(true);
  view->setDelegate(this);
  view->setPosition(0, 0);
  view->setName("scrollView");
  addChild(view, 0);
  scrollView = view;
  return content;
}

// The button has to be a direct child of the node that scrolls, because the position of its parent
// is what tells a tap from a drag.
void MapLayer::setSpriteTouchListener(eng::Sprite* button, std::function<void()> onTap) {
  auto listener = eng::TouchListener::create();
  listener->setSwallowTouches(false);
  listener->onTouchBegan = [this, button](eng::Touch* t) {
    // In the button's own coordinates, so the bounds check holds wherever the pages have been
    // scrolled to.
    const eng::Vec2 p = t->getLocationIn(button);
    const eng::Size s = button->getContentSize();
    if (p.x < 0 || p.y < 0 || p.x > s.width || p.y > s.height) return false;
    // Where the pages stand when the finger goes down; onTouchEnded compares against it.
    const eng::Vec2 at = button->getParent()->getPosition();
    touchStartX = static_cast<int>(at.x);
    touchStartY = static_cast<int>(at.y);
    return true;
  };
  listener->onTouchMoved = [](eng::Touch*) {};
  listener->onTouchEnded = [this, button, onTap = std::move(onTap)](eng::Touch*) {
    const eng::Vec2 at = button->getParent()->getPosition();
    // If the pages moved too far in the meantime, the touch was a drag and onTap does not run.
    if (!paging::isTap(touchStartX, touchStartY, static_cast<int>(at.x), static_cast<int>(at.y))) return;
    onTap();
  };
  eng::EventDispatcher::get().addListenerWithSceneGraphPriority(listener, button);
}

void MapLayer::showFirstPage(int page) {
  // Page 0 and numbers beyond the last page leave the offset alone; with 3 pages, only 1 and 2
  // cause a move.
  if (page >= 1 && page < pages_)
    scrollView->setContentOffsetInDuration({paging::pageOffset(page), 0}, kFirstPageDuration);
}

// The caller passes home because the button's current position may be in the middle of a shake.
// Taking that as the centre would let the picture wander with repeated taps.
void MapLayer::refuse(eng::Node* button, eng::Vec2 home) {
  eng::audio().playEffect(kLockedSound);
  // A shake already running is cut short.
  button->stopActionByTag(kShakeTag);
  button->setPosition(home);
  std::vector<eng::Ref<eng::Action>> steps;
  // Each target is absolute, so steps do not add up: x goes to home + 14, then home - 12, and so
  // on.
  for (float dx : kShakeOffsets) steps.push_back(eng::MoveTo::create(kShakeStep, {home.x + dx, home.y}));
  auto shake = eng::Sequence::create(std::move(steps));
  shake->setTag(kShakeTag);
  button->runAction(shake);
}

void MapLayer::resetScroll() {
  const int page = paging::nearestPage(contentOffsetX(), pages_);
  scrollView->setContentOffset({paging::pageOffset(page), 0}, true);
}

void MapLayer::menuOnBtnLeftPage() {
  // A negative page makes both arrows do nothing. At the ends, the left arrow ignores page 0 and
  // the right arrow ignores page pages_ - 1.
  const int page = paging::exactPage(contentOffsetX(), pages_);
  if (page >= 1) scrollView->setContentOffset({paging::pageOffset(page - 1), 0}, true);
}

void MapLayer::menuOnBtnRightPage() {
  const int page = paging::exactPage(contentOffsetX(), pages_);
  if (page >= 0 && page < pages_ - 1) scrollView->setContentOffset({paging::pageOffset(page + 1), 0}, true);
}

void MapLayer::addSkillPanel(int tag) {
  auto panel = SkillUpLayer::createLayer(data_);
  // If creation fails, skillUpLayer stays null, which is why menuOnBtnSkillDlg() tests it.
  if (!panel) return;
  panel->setVisible(false);
  addChild(panel, 4, tag);
  skillUpLayer = panel;
}

void MapLayer::menuOnBtnSkillDlg() {
  if (skillUpLayer) skillUpLayer->setVisible(true);
}

void MapLayer::menuOnBtnShopDlg(eng::Node* sender) {
  // The shop is created inside the callback, not before it, so nothing is added to the map until
  // whenIn() calls back.
  ui::PartsRing::whenIn(sender, ShopLayer::parts(data_.language()), [this] {
    auto shop = ShopLayer::createLayer(data_);
    if (!shop) return;
    shop->setVisible(true);
    addChild(shop, 4, shopTag_);
  });
}

void MapLayer::update(float) {
  // While the pages are dragged the state stays 1. The first frame without movement turns 1 into
  // 2, and later frames give 0, so each drag is followed by one snap.
  if (scrollView->isTouchMoved())
    dragState = 1;
  else
    dragState = dragState == 1 ? 2 : 0;
  if (dragState == 2) {
    scrollView->runAction(eng::Sequence::create(eng::DelayTime::create(kSnapDelay),
                                                eng::CallFuncN::create([this](eng::Node*) { resetScroll(); })));
    // Cleared in the same frame, so the snap is queued once.
    dragState = 0;
  }
  // The coin label keeps itself current; the skill button follows the character.
  const int character = data_.getUserChar();
  if (character != shownCharacter_) {
    shownCharacter_ = character;
    // Both images are replaced because the button shows the same picture pressed and unpressed;
    // changing one alone would flash the old character on a press.
    skillButton->setNormalImage(skillButtonPicture(character));
    skillButton->setSelectedImage(skillButtonPicture(character));
  }
}

void MapLayer::onExit() {
  unscheduleUpdate();
  eng::Layer::onExit();
}
