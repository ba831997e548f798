// A picture from an image file. Its size is the image's size.
#pragma once
#include <string>

#include "engine/node.h"
#include "engine/render/texture.h"

namespace eng {

class Sprite : public Node {
 public:
  // A missing file gives an empty sprite (size 0) and one log line.
  static Ref<Sprite> create(const std::string& file);
  static Ref<Sprite> create();
  // Replaces the picture; the content size follows the new image.
  void setTexture(const std::string& file);
  const std::string& getImageName() const { return image_; }
  Texture* getTexture() const { return texture_.get(); }
  void draw(Renderer& r, const Affine& world, uint8_t opacity) override;
  void dumpFields(nlohmann::ordered_json& out) const override;

 protected:
  Sprite();

 private:
  std::string image_;
  Ref<Texture> texture_;
};

// The scene's backdrop: the first shown picture, in drawing order, that covers
// the whole design area (the screen's background), or null.
Sprite* findBackdrop(Node* scene, Size design);

}  // namespace eng
