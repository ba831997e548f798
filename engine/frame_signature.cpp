#include "engine/frame_signature.h"

#include <cstring>
#include <string>

#include "engine/label.h"
#include "engine/node.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

// FNV-1a over the raw bytes of each call's arguments.
class SignatureRenderer : public Renderer {
 public:
  uint64_t hash = 1469598103934665603ull;
  void beginFrame() override {}
  void endFrame() override {}
  void drawTexture(Texture* tex, const Affine& world, const Rect& dst, const Rect& src, Color3B color, uint8_t opacity,
                   bool flipX) override {
    mix('T');
    mix(tex);
    if (tex) mixText(tex->name());  // a new picture may take a freed one's place in memory
    mix(world);
    mix(dst);
    mix(src);
    mix(color);
    mix(opacity);
    mix(flipX);
  }
  void drawLabel(const Label& label, const Affine& world, uint8_t opacity) override {
    // What the renderer reads of a label.
    mix('L');
    mix(world);
    mix(opacity);
    mix(label.getColor());
    mix(label.getDrawSize());
    mix(label.getOutlineWidth());
    mix(label.getOutlineColor());
    mixText(label.getFace());
    mix(label.getContentSize());
    for (const auto& line : label.lines()) {
      mixText(line.text);
      mix(line.x);
      mix(line.yFromTop);
    }
  }

 private:
  template <class T>
  void mix(const T& v) {
    unsigned char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    bytes(b, sizeof(T));
  }
  void mixText(const std::string& s) {
    mix(s.size());
    bytes(reinterpret_cast<const unsigned char*>(s.data()), s.size());
  }
  void bytes(const unsigned char* p, size_t n) {
    for (size_t i = 0; i < n; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  }
};

}  // namespace

uint64_t frameSignature(Node* scene) {
  SignatureRenderer r;
  if (scene) scene->visit(r, Affine{}, 255.0f);
  return r.hash;
}

}  // namespace eng
