// What a drawing backend implements. Nodes describe themselves through these
// calls while the scene is visited; the headless runner may have no renderer.
#pragma once
#include <string>

#include "engine/types.h"

namespace eng {

class Texture;
class Label;
class Node;

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Asked before each frame of the scene: false leaves the last frame as it is.
  virtual bool needsFrame(Node* scene) {
    (void)scene;
    return true;
  }
  virtual void beginFrame() = 0;
  // Draws the src part (texture pixels, origin top left) of the texture onto the
  // dst rectangle of node space, transformed by world into design coordinates.
  virtual void drawTexture(Texture* tex, const Affine& world, const Rect& dst, const Rect& src, Color3B color,
                           uint8_t opacity, bool flipX) = 0;
  virtual void drawLabel(const Label& label, const Affine& world, uint8_t opacity) = 0;
  virtual void endFrame() = 0;
};

}  // namespace eng
