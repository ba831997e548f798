// What every screen and dialog shares in how it is made: the design area and
// its centre (everything is placed by offset from the centre), the build of a
// static creator, and the scene maker of the full screens.
#pragma once
#include <utility>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/ref.h"

namespace ui {

// The design area (the game tells the engine at start-up: registerProgram).
inline constexpr float kW = 720, kH = 1136;
inline constexpr float kCx = kW / 2;
inline constexpr float kCy = kH / 2;

// What a static creator returns: the object it allocated, built by its build
// method, or nothing (the object released) when the build fails.
template <class T, class C, class... Params, class... Args>
eng::Ref<T> built(T* made, bool (C::*init)(Params...), Args&&... args) {
  eng::Ref<T> ref(made);
  if (!(made->*init)(std::forward<Args>(args)...)) return nullptr;
  return ref;
}

// A scene holding T::create(args...); a screen whose layer failed to build is an empty scene.
template <class T, class... Args>
eng::Ref<eng::Scene> sceneOf(Args&&... args) {
  auto scene = eng::Scene::create();
  if (auto layer = T::create(std::forward<Args>(args)...)) scene->addChild(layer);
  return scene;
}

}  // namespace ui
