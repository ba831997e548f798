// One tap (finger down and up) through the play field's make-up: a scroll view
// whose listener sits at fixed priority -1, over a field with a menu of 300
// items, under a bar menu of 4 items. The tapped item is the one tested last
// (drawn lowest), the worst case for the menu's search.
// Also the stage map's make-up (100 picture listeners in scene order).
// Baseline: the same tap taken by a single listener with nothing else registered.
#include <benchmark/benchmark.h>

#include "engine/director.h"
#include "engine/input/event_dispatcher.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"

using namespace eng;

namespace {

int g_taps = 0;

Ref<MenuItemSprite> item(float x, float y) {
  auto s = Sprite::create();
  s->setContentSize({100, 100});
  auto i = MenuItemSprite::create(s, s, [](MenuItem*) { ++g_taps; });
  i->setPosition(x, y);
  return i;
}

// A new scene holding one layer, on a fresh director and dispatcher.
struct FreshScene {
  Ref<Scene> scene;
  Ref<Layer> layer;
};
FreshScene freshScene() {
  Director::get().reset();
  EventDispatcher::get().reset();
  FreshScene made{Scene::create(), Layer::create()};
  made.scene->addChild(made.layer);
  return made;
}

void buildField() {
  auto [scene, layer] = freshScene();
  auto field = Layer::create();
  field->setContentSize({720 * 7 - 50 * 6, 1136});
  auto view = ScrollView::create({720, 1136}, field);
  view->setDirection(ScrollView::Direction::Horizontal);
  layer->addChild(view, 1);
  auto objects = Menu::create();
  for (int i = 0; i < 300; ++i) {
    int page = i / 42, slot = i % 42, row = slot / 6, col = slot % 6;
    objects->addChild(item(360 - (row % 2 ? 302 : 262) + 112 * col + 670 * page, 568 + 394 - 114 * row));
  }
  field->addChild(objects, 2);
  auto bar = Menu::create({item(652, 161).get(), item(64, 144).get(), item(169, 144).get(), item(374, 139).get()});
  layer->addChild(bar, 3);
  EventDispatcher::get().removeListener(view->getTouchListener());
  EventDispatcher::get().addListenerWithFixedPriority(view->getTouchListener(), -1);
  Director::get().runWithScene(scene);
}

void BM_TapThroughField(benchmark::State& state) {
  debuglog::setEcho(false);
  buildField();
  auto& ev = EventDispatcher::get();
  g_taps = 0;
  // Slot 0 of page 0: the first item added, so the last one the menu looks at.
  Vec2 at{360 - 262, 568 + 394};
  for (auto _ : state) {
    ev.touchBegan(0, at);
    ev.touchEnded(0, at);
  }
  if (g_taps != int(state.iterations())) state.SkipWithError("the tap did not reach the item");
  Director::get().reset();
  EventDispatcher::get().reset();
}
BENCHMARK(BM_TapThroughField);

// The stage map's make-up: 100 pictures in the scroll view's content, each with its
// own listener that does not swallow, and the view's listener in scene order.
void BM_TapStageMap(benchmark::State& state) {
  debuglog::setEcho(false);
  auto [scene, layer] = freshScene();
  auto& d = Director::get();
  auto content = Layer::create();
  content->setContentSize({720 * 5, 1136});
  auto view = ScrollView::create({720, 1136}, content);
  layer->addChild(view);
  std::vector<Ref<TouchListener>> listeners;
  for (int i = 0; i < 100; ++i) {
    auto s = Sprite::create();
    s->setContentSize({110, 110});
    s->setPosition(100 + 130 * (i % 5) + 720 * (i / 20), 918 - 136 * ((i % 20) / 5));
    content->addChild(s, 1);
    auto l = TouchListener::create();
    Sprite* raw = s.get();
    l->onTouchBegan = [raw](Touch* t) {
      Vec2 p = t->getLocationIn(raw);
      return p.x >= 0 && p.y >= 0 && p.x <= 110 && p.y <= 110;
    };
    l->onTouchEnded = [](Touch*) { ++g_taps; };
    EventDispatcher::get().addListenerWithSceneGraphPriority(l, s);
    listeners.push_back(l);
  }
  d.runWithScene(scene);
  g_taps = 0;
  for (auto _ : state) {
    EventDispatcher::get().touchBegan(0, {100, 918});
    EventDispatcher::get().touchEnded(0, {100, 918});
  }
  if (g_taps != int(state.iterations())) state.SkipWithError("the tap did not reach the picture");
  d.reset();
  EventDispatcher::get().reset();
}
BENCHMARK(BM_TapStageMap);

void BM_TapOneListener(benchmark::State& state) {
  debuglog::setEcho(false);
  Director::get().reset();
  EventDispatcher::get().reset();
  auto l = TouchListener::create();
  l->onTouchBegan = [](Touch*) { return true; };
  l->onTouchEnded = [](Touch*) { ++g_taps; };
  EventDispatcher::get().addListenerWithFixedPriority(l, -1);
  for (auto _ : state) {
    EventDispatcher::get().touchBegan(0, {100, 100});
    EventDispatcher::get().touchEnded(0, {100, 100});
  }
  EventDispatcher::get().reset();
}
BENCHMARK(BM_TapOneListener);

}  // namespace

BENCHMARK_MAIN();
