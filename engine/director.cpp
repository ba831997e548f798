#include "engine/director.h"

#include <algorithm>

#include "engine/main_queue.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace eng {

namespace {
// Nodes reach the director through their runtime, from before main() on.
[[maybe_unused]] const bool kNodeRuntimeSet = (setNodeRuntime([]() -> NodeRuntime& { return Director::get(); }), true);
}  // namespace

Director& Director::get() {
  static auto* d = new Director();  // lives for the process
  return *d;
}

void Director::replaceScene(Scene* scene) {
  Ref<Scene> old = running_;
  running_ = scene;
  if (old && old.get() != scene) {
    old->onExit();
    old->cleanup();
  }
  if (scene && old.get() != scene) scene->onEnter();
  if (old.get() != scene) sceneChanged_ = true;
  // old's last reference goes here: it is deleted at the next safe point.
}

void Director::tick(double dt, bool draw) {
  if (!animating_) return;
  // Work other threads posted lands here, before anything of this frame moves.
  mainqueue::runPending();
  ++frame_;
  time_ += dt;
  actions_.update(dt, frame_);
  scheduler_.update(dt, frame_);
  if (draw) drawScene();
  ReleaseQueue::drain();
  releaseUnusedPictures();
}

void Director::releaseUnusedPictures() {
  if (!sceneChanged_) return;
  sceneChanged_ = false;
  // The old scene is gone now: what only the picture cache still holds, the new scene does not use.
  TextureCache::unloadUnused();
}

void Director::drawScene() {
  if (!renderer_ || !renderer_->needsFrame(running_.get())) return;
  renderer_->beginFrame();
  if (running_) running_->visit(*renderer_, Affine{}, 255.0f);
  renderer_->endFrame();
}

void Director::addObserver(NodeObserver* o) {
  if (std::find(observers_.begin(), observers_.end(), o) == observers_.end()) observers_.push_back(o);
}

void Director::removeObserver(NodeObserver* o) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), o), observers_.end());
}

void Director::reset() {
  replaceScene(nullptr);
  actions_.clear();
  scheduler_.clear();
  mainqueue::clear();
  ReleaseQueue::drain();
  releaseUnusedPictures();
  animating_ = true;
  // The frame count and time keep going: things scheduled later compare against them.
}

}  // namespace eng
