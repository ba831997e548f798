// What every screen and dialog shares in how it is made: the design area and
// its centre (everything is placed by offset from the centre), and the scene
// maker of the full screens.
#pragma once
#include "engine/director.h"
#include "engine/node.h"
#include "engine/ref.h"

namespace ui {

// The design area (the game tells the engine at start-up: registerProgram).
inline constexpr float kW = 720, kH = 1136;
inline constexpr float kCx = kW / 2;
inline constexpr float kCy = kH / 2;

// A scene holding T::create(); a screen whose layer failed to build is an empty scene.
template <class T>
eng::Ref<eng::Scene> sceneOf() {
  auto scene = eng::Scene::create();
  if (auto layer = T::create()) scene->addChild(layer);
  return scene;
}

}  // namespace ui
