// The frame animations of the obstacles: the loops they play while alive, the
// short hit frames after a tap, the hit flash of the policemen and the other
// walkers, a little's appearing, and the break frames before removal.
//
// A loop shows its first picture again when it is stopped; a one-shot animation
// keeps its last frame.
#include "game/play/SpriteBtn.h"

namespace {

std::vector<std::string> frames(const rules::Frames& f) {
  return rules::frameNames(f);
}

// Repeats without end, so nothing placed after it in a sequence would ever run. That is why the
// loops are started from a callback at the end of a sequence.
eng::Ref<eng::Action> loop(const std::vector<std::string>& f, float delay) {
  return eng::RepeatForever::create(eng::Animate::create({f, delay, 1, true}));
}

// One pass that ends, so a callback can follow it. Two hit frames at a delay of 0.1 hold the
// picture for about 0.2 seconds.
eng::Ref<eng::Action> once(const std::vector<std::string>& f, float delay) {
  return eng::Animate::create({f, delay, 1, false});
}

}  // namespace

// --- Building blocks.

void SpriteBtn::runLoopOnBody(const std::vector<std::string>& f, float delay) {
  body->runAction(loop(f, delay));
}

// Used by the littles in place of runLoopOnBody; every call starts again from scale 0, so it suits
// a little's first showing.
void SpriteBtn::runLittleAppear(const std::vector<std::string>& f, float delay) {
  // The little pops up at its place, then loops.
  body->setScale(0);
  // The callback runs after this method has returned, when the caller's temporary list is gone, so
  // the lambda must hold f by copy and not by reference.
  body->runAction(eng::Sequence::create(eng::ScaleTo::create(0.05f, 1.0f),
                                        eng::CallFunc::create([this, f, delay] { runLoopOnBody(f, delay); })));
}

// Starts a walker's frames and hands the action back, so that the caller can keep it and a later
// hit can stop it alone.
eng::Ref<eng::Action> SpriteBtn::runWalkLoop(const std::vector<std::string>& f, float delay) {
  eng::Ref<eng::Action> walk = loop(f, delay);
  body->runAction(walk);
  // The end of the hit frames leads back here through the normal animation, so this is where the
  // walker becomes ready to play them again. Without it, the first hit would block every later
  // one.
  hitBusy = false;
  return walk;
}

// Sets the bar's width to the share of hit points left, for example 3 of 4 gives 0.75. Both values
// are floats, so the division keeps its fraction. An obstacle without a bar is passed over.
void SpriteBtn::updateBar() {
  if (hpBar) hpBar->setScaleX(hp / maxHp);
}

// The position is in the obstacle's own coordinates. As the flash is a child of the obstacle and
// not of body, stopping body's actions does not cut it short, and each call adds a sprite of its
// own.
void SpriteBtn::addHitFlash(eng::Vec2 at) {
  // The faded flash stays in the obstacle until the obstacle goes.
  auto flash = eng::Sprite::create("images/Hit0001.png");
  flash->setPosition(at);
  addChild(flash, 0);
  // The one-shot animation would leave its third picture standing, so the fade hides it right
  // afterwards.
  flash->runAction(eng::Sequence::create(
      eng::Animate::create({{"images/Hit0001.png", "images/Hit0002.png", "images/Hit0003.png"}, 0.05f, 1, false}),
      eng::FadeOut::create(0.01f)));
}

void SpriteBtn::kingHit(bool flash) {
  // Stops body's loop only: a king's spreading runs on the obstacle itself.
  body->stopAllActions();
  body->runAction(eng::Sequence::create(once(frames(info.hit), info.hit.delay),
                                        eng::CallFuncN::create([this](eng::Node*) { normalAnimate(); })));
  if (flash) addHitFlash({float(posX) + 40, float(posY) - 60});
  updateBar();
}

void SpriteBtn::walkerHit() {
  // Taps during the hit frames still cost a point; the bar catches up at the
  // next tap that plays the frames.
  if (hitBusy) return;
  hitBusy = true;
  // The path keeps running: only the walk frames stop.
  if (walkAnim) body->stopAction(walkAnim.get());
  body->runAction(eng::Sequence::create(once(frames(info.hit), info.hit.delay),
                                        eng::CallFuncN::create([this](eng::Node*) { normalAnimate(); })));
  addHitFlash(body->getPosition() + eng::Vec2(40, -60));
  updateBar();
}

void SpriteBtn::startNormalAnimate() {
  switch (info.group) {
    case rules::ObstacleGroup::king:
    case rules::ObstacleGroup::walker: normalAnimate(); break;
    case rules::ObstacleGroup::little: runLittleAppear(frames(info.normal), info.normal.delay); break;
    default: break;  // plates and doors have none
  }
}

void SpriteBtn::normalAnimate() {
  if (info.group == rules::ObstacleGroup::walker && info.walk != rules::Walk::stands)
    walkAnim = runWalkLoop(frames(info.normal), info.normal.delay);
  else
    runLoopOnBody(frames(info.normal), info.normal.delay);
}

void SpriteBtn::startBreakFrames() {
  body->runAction(eng::Sequence::create(once(frames(info.broken), info.broken.delay),
                                        eng::CallFuncN::create([this](eng::Node*) { removeBySelf(); })));
}
