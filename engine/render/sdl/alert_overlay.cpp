/*
 * Draws the oldest pending platform alert as a box over the scene and closes it on a tap or a key.
 * The platform's queue decides whether one is open; layout() copies the front alert's texts and
 * works out the labels, panel and button from them. Drawing, touches and the rectangle queries run
 * layout() first, so they agree on the geometry even before a frame is drawn. Closing an alert
 * also calls reset(), so the next one is laid out afresh.
 */
#include "engine/render/sdl/alert_overlay.h"

#include <limits>

#include "engine/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/focus.h"
#include "engine/input/keys.h"
#include "engine/platform.h"
#include "engine/render/sdl/sdl_renderer.h"

namespace eng::sdl {
namespace {

constexpr float kPad = 36, kGap = 20, kButtonGap = 36, kBorder = 4;
constexpr Color4B kBackdrop{0, 0, 0, 150}, kBorderColor{20, 24, 40, 255}, kPanelColor{248, 244, 232, 255},
    kButtonColor{52, 110, 190, 255}, kButtonPressed{32, 76, 140, 255};

// The labels are added to no node, so their own transform already leads to design coordinates and
// serves as the world transform.
void drawLabelAt(SdlRenderer& r, Label& l) {
  r.drawLabel(l, l.getNodeToParentTransform(), 255);
}

}  // namespace

AlertOverlay& AlertOverlay::get() {
  static auto* o = new AlertOverlay();  // lives for the process, like the alert queue
  return *o;
}

bool AlertOverlay::isOpen() const {
  return !platform::pendingAlerts().empty();
}

// The old texts stay, so laidOut_ must be cleared: a following alert with the same words would
// otherwise match them and keep the old press.
void AlertOverlay::reset() {
  laidOut_ = false;
  pressed_ = false;
}

void AlertOverlay::layout() {
  const auto& pending = platform::pendingAlerts();
  if (pending.empty()) {
    reset();
    return;
  }
  const platform::Alert& a = pending.front();
  if (laidOut_ && a.message == message_ && a.title == title_) return;
  message_ = a.message;
  title_ = a.title;
  laidOut_ = true;
  // A finger put down on the previous alert's button must not close this one when it lifts.
  pressed_ = false;

  const Size box(kTextWidth, 0);
  if (!titleLabel_) {
    titleLabel_ = Label::createWithSystemFont("", "", 38, box, HAlign::Center, VAlign::Top);
    titleLabel_->setColor({30, 30, 40});
    messageLabel_ = Label::createWithSystemFont("", "", 30, box, HAlign::Center, VAlign::Top);
    messageLabel_->setColor({60, 60, 70});
    okLabel_ = Label::createWithSystemFont("OK", "", 34);
  }
  titleLabel_->setString(title_);
  messageLabel_->setString(message_);
  // A message too long for the screen is cut after a screenful of lines.
  if (messageLabel_->lines().size() > size_t(kMaxMessageLines)) {
    std::string cut;
    for (int i = 0; i < kMaxMessageLines; ++i)
      cut += messageLabel_->lines()[size_t(i)].text + (i + 1 < kMaxMessageLines ? "\n" : "…");
    // Only the label gets the cut text. message_ keeps the full one, or the comparison above would
    // fail and lay the box out again on each call.
    messageLabel_->setString(cut);
  }

  const float titleH = title_.empty() ? 0 : titleLabel_->getContentSize().height;
  const float messageH = message_.empty() ? 0 : messageLabel_->getContentSize().height;
  const float gap = (titleH > 0 && messageH > 0) ? kGap : 0;
  // With a title 40 high and a message 100 high: 36 + 40 + 20 + 100 + 36 + 76 + 36 = 344. Without
  // the title its gap goes too, leaving 284.
  const float h = kPad + titleH + gap + messageH + kButtonGap + kButtonHeight + kPad;
  const Size vs = Director::get().getVisibleSize();
  // y grows upwards. On a screen 1000 high, a box of 344 has its top at 672 and its bottom at 328,
  // and the button spans 364 to 440.
  const float top = vs.height / 2 + h / 2;
  panel_ = Rect(vs.width / 2 - kPanelWidth / 2, top - h, kPanelWidth, h);
  button_ = Rect(vs.width / 2 - kButtonWidth / 2, panel_.minY() + kPad, kButtonWidth, kButtonHeight);

  for (Label* l : {titleLabel_.get(), messageLabel_.get()}) l->setAnchorPoint({0.5f, 1});
  titleLabel_->setPosition(vs.width / 2, top - kPad);
  messageLabel_->setPosition(vs.width / 2, top - kPad - titleH - gap);
  okLabel_->setPosition(button_.minX() + kButtonWidth / 2, button_.minY() + kButtonHeight / 2);
}

Rect AlertOverlay::buttonRect() {
  layout();
  return isOpen() ? button_ : Rect();
}

Rect AlertOverlay::panelRect() {
  layout();
  return isOpen() ? panel_ : Rect();
}

void AlertOverlay::draw(SdlRenderer& r) {
  layout();
  if (!isOpen()) return;
  const Size vs = Director::get().getVisibleSize();
  r.fillRect(Rect(0, 0, vs.width, vs.height), kBackdrop);
  // The border is a larger rectangle under the panel, 608 wide against 600, so 4 show on each
  // side.
  r.fillRect(Rect(panel_.minX() - kBorder, panel_.minY() - kBorder, panel_.size.width + 2 * kBorder,
                  panel_.size.height + 2 * kBorder),
             kBorderColor);
  r.fillRect(panel_, kPanelColor);
  if (!title_.empty()) drawLabelAt(r, *titleLabel_);
  if (!message_.empty()) drawLabelAt(r, *messageLabel_);
  r.fillRect(button_, pressed_ ? kButtonPressed : kButtonColor);
  drawLabelAt(r, *okLabel_);
}

void AlertOverlay::installTouchListener() {
  if (!listener_) {
    listener_ = TouchListener::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t) { return touch(TouchPhase::Began, t->getLocation()); };
    listener_->onTouchMoved = [this](Touch* t) { touch(TouchPhase::Moved, t->getLocation()); };
    listener_->onTouchEnded = [this](Touch* t) { touch(TouchPhase::Ended, t->getLocation()); };
    listener_->onTouchCancelled = [this](Touch* t) { touch(TouchPhase::Cancelled, t->getLocation()); };
  }
  EventDispatcher::get().addListenerWithFixedPriority(listener_.get(), std::numeric_limits<int>::min());
  // While it is open it takes every key; only Esc, Space and Enter press its button.
  KeyDispatcher::get().setOverlay([this](Key k) {
    if (!isOpen()) return false;
    if (k == Key::Back || k == Key::Confirm) pressButton();
    return true;
  });
}

void AlertOverlay::drawFocus(SdlRenderer& r) {
  const Rect b = KeyFocus::get().box();
  if (b.size.width <= 0) return;
  // A gold frame with a dark edge outside it, seen on light and dark pictures alike.
  const float t = 5, e = 3;
  auto frame = [&](float grow, float width, Color4B c) {
    const Rect o(b.minX() - grow, b.minY() - grow, b.size.width + 2 * grow, b.size.height + 2 * grow);
    r.fillRect(Rect(o.minX(), o.minY(), o.size.width, width), c);
    r.fillRect(Rect(o.minX(), o.maxY() - width, o.size.width, width), c);
    // The side strips stop short of the top and bottom ones, so a translucent colour is not laid
    // twice at the corners.
    r.fillRect(Rect(o.minX(), o.minY() + width, width, o.size.height - 2 * width), c);
    r.fillRect(Rect(o.maxX() - width, o.minY() + width, width, o.size.height - 2 * width), c);
  };
  // The dark ring covers 8 to 5 outside the box, the gold one 5 to 0, so they meet without
  // overlapping.
  frame(t + e, e, {30, 20, 40, 200});
  frame(t, t, {255, 204, 64, 255});
}

bool AlertOverlay::pressButton() {
  if (!isOpen()) return false;
  platform::dismissAlert();
  reset();
  return true;
}

// A tap counts only if it begins and ends on the button; sliding off and back in between does no
// harm. Calling layout() first drops the press if an alert with other texts has come to the front
// since.
bool AlertOverlay::touch(TouchPhase phase, Vec2 at) {
  layout();
  if (!isOpen()) return false;
  switch (phase) {
    case TouchPhase::Began: pressed_ = button_.containsPoint(at); break;
    case TouchPhase::Moved: break;
    case TouchPhase::Ended:
      if (pressed_ && button_.containsPoint(at)) {
        platform::dismissAlert();
        reset();
      }
      pressed_ = false;
      break;
    case TouchPhase::Cancelled: pressed_ = false; break;
  }
  return true;
}

}  // namespace eng::sdl
