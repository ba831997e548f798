#include "game/ui/PartsRing.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/content_parts.h"
#include "engine/sprite.h"

namespace ui {

double PartsRing::progressOf(const std::vector<std::string>& parts) {
  double least = 1;
  for (const auto& part : parts) least = std::min(least, eng::parts::progress(part));
  return least;
}

PartsRing* PartsRing::of(eng::Node* button) {
  if (!button || !button->getParent()) return nullptr;
  for (auto& child : button->getParent()->getChildren())
    if (auto* ring = dynamic_cast<PartsRing*>(child.get()); ring && ring->button_ == button) return ring;
  return nullptr;
}

PartsRing* PartsRing::ringOver(eng::Node* button, const std::vector<std::string>& parts, const std::string& name) {
  if (!button || !button->getParent() || progressOf(parts) >= 1) return nullptr;
  if (PartsRing* ring = of(button)) return ring;
  eng::Ref<PartsRing> ring(new PartsRing());
  ring->button_ = button;
  ring->parts_ = parts;
  ring->setName(name);
  ring->setPosition(button->getPosition());
  // As wide as the button's shorter side allows: a big zone picture gets a big ring.
  const eng::Size size = button->getContentSize();
  const float side = std::min(size.width * std::abs(button->getScaleX()), size.height * std::abs(button->getScaleY()));
  const float radius = std::max(kLeastRadius, side * 0.42f);
  const float grow = radius / kLeastRadius;
  for (int d = 0; d < kDashes; ++d) {
    // Dashes round a circle, clockwise from the top, longer round a bigger ring.
    auto dash = eng::Sprite::create("images/BloodBar.png");
    const float angle = 360.0f * float(d) / kDashes;
    const float rad = angle * 3.14159265f / 180.0f;
    dash->setScale(0.35f * std::sqrt(grow), 0.9f * grow);
    dash->setRotation(angle + 90);
    dash->setPosition(radius * std::sin(rad), radius * std::cos(rad));
    ring->addChild(dash);
  }
  ring->show(progressOf(parts));
  button->getParent()->addChild(ring, button->getLocalZOrder() + 1);
  ring->scheduleUpdate();
  return ring.get();
}

void PartsRing::whenIn(eng::Node* button, const std::vector<std::string>& parts, std::function<void()> action) {
  if (progressOf(parts) >= 1) {
    action();
    return;
  }
  PartsRing* ring = ringOver(button, parts, button && !button->getName().empty() ? button->getName() + "Ring" : "ring");
  if (!ring) {
    action();
    return;
  }
  // Still coming in: its parts before the others, and the action once they are in.
  for (const auto& part : parts) eng::parts::request(part);
  ring->waiting_ = std::move(action);
}

void PartsRing::show(double progress) {
  const int lit = int(progress * kDashes);
  int d = 0;
  for (auto& child : getChildren()) {
    auto* dash = static_cast<eng::Sprite*>(child.get());
    const bool on = d++ < lit;
    dash->setColor(on ? eng::Color3B{255, 214, 80} : eng::Color3B{70, 60, 90});
    dash->setOpacity(on ? 255 : 170);
  }
}

void PartsRing::update(float) {
  const double p = progressOf(parts_);
  if (p < 1) {
    show(p);
    return;
  }
  unscheduleUpdate();
  auto action = std::move(waiting_);
  waiting_ = nullptr;
  // The scene may change in the action: the ring goes first, from an action of its parent.
  eng::Node* parent = getParent();
  eng::Ref<eng::Node> keep(this);
  removeFromParent();
  if (action && parent) parent->runAction(eng::CallFunc::create(std::move(action)));
}

}  // namespace ui
