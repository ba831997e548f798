// One headless frame of a busy scene: 300 sprites, 50 running actions, 20 timers.
// Baseline: the same frame with nothing running, to show what the work itself costs.
#include <benchmark/benchmark.h>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite.h"

using namespace eng;

namespace {

void buildScene(bool busy) {
  auto& d = Director::get();
  d.reset();
  auto scene = Scene::create();
  auto layer = Layer::create();
  scene->addChild(layer);
  for (int i = 0; i < 300; ++i) {
    auto s = Sprite::create();
    s->setContentSize({100, 100});
    s->setPosition(float(i % 20) * 36, float(i / 20) * 70);
    layer->addChild(s, i % 3);
    if (!busy) continue;
    if (i < 50) {
      // Long-running and looping actions, like blinking alarms and moving figures.
      s->runAction(RepeatForever::create(Sequence::create(MoveTo::create(0.5f, {float(i), 10}), DelayTime::create(0.1f),
                                                          FadeOut::create(0.3f), FadeIn::create(0.3f))));
    }
    if (i < 20) s->schedule([](float) {}, 1.0f / float(1 + i % 5), "t");
  }
  d.runWithScene(scene);
}

void BM_FrameBusy(benchmark::State& state) {
  debuglog::setEcho(false);
  buildScene(true);
  for (auto _ : state) Director::get().tick(1.0 / 60.0);
  Director::get().reset();
}
BENCHMARK(BM_FrameBusy);

void BM_FrameIdle(benchmark::State& state) {
  debuglog::setEcho(false);
  buildScene(false);
  for (auto _ : state) Director::get().tick(1.0 / 60.0);
  Director::get().reset();
}
BENCHMARK(BM_FrameIdle);

}  // namespace

BENCHMARK_MAIN();
