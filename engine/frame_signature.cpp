#include "engine/frame_signature.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/director.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace eng {
namespace {

// FNV-1a over the raw bytes of each call's arguments.
class SignatureRenderer : public Renderer {
 public:
  SignatureRenderer(float sx, float sy) : sx_(sx), sy_(sy), design_(Director::get().designSize()) {}
  uint64_t hash = 1469598103934665603ull;
  void beginFrame() override {}
  void endFrame() override {}
  void drawTexture(Texture* tex, const Affine& world, const Rect& dst, const Rect& src, Color3B color, uint8_t opacity,
                   bool flipX) override {
    Vec2 c[4];
    corners(world, dst, c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    // The renderer draws nothing of a quad more than a pixel outside the target (NaN corners are drawn).
    if (x1 < -1 || y1 < -1 || x0 > design_.width * sx_ + 1 || y0 > design_.height * sy_ + 1) return;
    mix('T');
    mix(tex);
    if (tex) mixText(tex->name());  // a new picture may take a freed one's place in memory
    mixCorners(c);
    // The part of the picture shown, to the pixel it moves its content by on the target.
    const float kx = src.size.width > 0 ? std::hypot(c[1].x - c[0].x, c[1].y - c[0].y) / src.size.width : 0;
    const float ky = src.size.height > 0 ? std::hypot(c[3].x - c[0].x, c[3].y - c[0].y) / src.size.height : 0;
    mix(pixel(src.minX() * kx));
    mix(pixel(src.maxX() * kx));
    mix(pixel(src.minY() * ky));
    mix(pixel(src.maxY() * ky));
    mix(color);
    mix(opacity);
    mix(flipX);
  }
  void drawLabel(const Label& label, const Affine& world, uint8_t opacity) override {
    // What the renderer reads of a label.
    mix('L');
    Vec2 c[4];
    corners(world, Rect(0, 0, label.getContentSize().width, label.getContentSize().height), c);
    mixCorners(c);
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
  // A quad's corners in the target's pixels (origin top left), as the renderer places them.
  void corners(const Affine& world, const Rect& r, Vec2* c) const {
    const Vec2 node[4] = {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}};
    for (int i = 0; i < 4; ++i) {
      const Vec2 p = world.apply(node[i]);
      c[i] = {p.x * sx_, (design_.height - p.y) * sy_};
    }
  }
  static int32_t pixel(float v) {
    if (!std::isfinite(v)) return INT32_MIN;
    return int32_t(std::lround(std::clamp(v, -1e8f, 1e8f)));
  }
  void mixCorners(const Vec2* c) {
    for (int i = 0; i < 4; ++i) {
      mix(pixel(c[i].x));
      mix(pixel(c[i].y));
    }
  }
  float sx_, sy_;
  Size design_;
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

uint64_t frameSignature(Node* scene, float scaleX, float scaleY) {
  SignatureRenderer r(scaleX, scaleY);
  if (scene) scene->visit(r, Affine{}, 255.0f);
  return r.hash;
}

}  // namespace eng
