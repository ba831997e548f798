/*
 * Turns JSON layout files into node trees and keyframe timelines, and plays those timelines. Both
 * loaders parse the file and walk the same "root" tree: build makes the nodes, collectTracks
 * gathers the keyframes, and a node's name is the only link between the two results. A mistake in
 * one field is noted in a Problems and that field is passed over, so the rest still loads. A
 * Timeline needs start, which looks up the named nodes through its target, and a frame range from
 * gotoFrameAndPlay; the two may come in either order. After that advance moves the frame and apply
 * writes the values to the nodes.
 */
#include "engine/layout_file.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/label.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace eng {
namespace {

using json = nlohmann::json;

// Bounds the recursion of build and collectTracks, so a deeply nested file cannot exhaust the
// stack. The root is depth 0, and both handle nodes down to depth 64.
constexpr int kMaxDepth = 64;
// Frames are summed from fractions of a second and may end a hair short of a whole number; within
// this distance they count as having reached it.
constexpr double kFrameEpsilon = 1e-6;
// The highest frame a keyframe may have, which also keeps the conversion of the last frame to int
// in range.
constexpr double kMaxFrame = 1e6;

// A whole number from any number of the file, without overflowing.
int whole(double v) {
  // Clamped before the cast, because converting a double outside int's range is undefined. 2.9
  // gives 2, -2.9 gives -2, and 3e12 gives 1000000000.
  return int(std::clamp(std::trunc(v), -1e9, 1e9));
}

// Collects what is wrong with a file; it is logged once, when the file is done.
struct Problems {
  std::string file;
  int count = 0;
  std::string first;
  void add(const std::string& what) {
    // The count goes up every time, but only the first message is kept, so a badly broken file
    // still logs one line.
    if (count++ == 0) first = what;
  }
  void report() const {
    if (count == 1) log("layout file %s: %s", file.c_str(), first.c_str());
    if (count > 1) log("layout file %s: %d problems, the first: %s", file.c_str(), count, first.c_str());
  }
};

std::optional<json> parseFile(const std::string& name) {
  auto text = resources::readFile(name);  // logs a missing or refused file itself
  if (!text) return std::nullopt;
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // line has to test for.
  json j = json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    log("layout file %s: not a layout (not a JSON object)", name.c_str());
    return std::nullopt;
  }
  return j;
}

// A number that fits a float.
bool isFloat(const json& v) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  // The limit lies below the largest float (about 3.4e38), so narrowing the double cannot
  // overflow.
  return std::isfinite(d) && std::fabs(d) <= 1e38;
}

// Numbers: a number, or an array of n numbers.
bool numbers(const json& v, size_t n, std::vector<float>& out) {
  // Cleared first so that a caller can try one count and then another on the same vector. After a
  // false return it may hold the numbers read before the bad one, so use it only on true.
  out.clear();
  if (isFloat(v) && n == 1) {
    out.push_back(v.get<float>());
    return true;
  }
  if (!v.is_array() || v.size() != n) return false;
  for (const auto& e : v) {
    if (!isFloat(e)) return false;
    out.push_back(e.get<float>());
  }
  return true;
}

// An absent key is normal and gives nothing silently; a malformed one is noted first. Either way
// the caller keeps its default.
std::optional<Vec2> vec2(const json& o, const char* key, const std::string& where, Problems& p) {
  auto it = o.find(key);
  if (it == o.end()) return std::nullopt;
  std::vector<float> v;
  if (!numbers(*it, 2, v)) {
    p.add(where + ": '" + key + "' needs two numbers");
    return std::nullopt;
  }
  return Vec2(v[0], v[1]);
}

std::optional<float> number(const json& o, const char* key, const std::string& where, Problems& p) {
  auto it = o.find(key);
  if (it == o.end()) return std::nullopt;
  if (!isFloat(*it)) {
    p.add(where + ": '" + key + "' needs a number");
    return std::nullopt;
  }
  return it->get<float>();
}

// An absent key and a value of the wrong type both come back as "", so callers cannot tell them
// apart from an empty text.
std::string text(const json& o, const char* key, const std::string& where, Problems& p) {
  auto it = o.find(key);
  if (it == o.end()) return "";
  if (!it->is_string()) {
    p.add(where + ": '" + key + "' needs a text");
    return "";
  }
  return it->get<std::string>();
}

// An absent or unknown word falls back to left, and in vAlign to top, without being noted as a
// problem.
HAlign hAlign(const std::string& s) {
  return s == "center" ? HAlign::Center : s == "right" ? HAlign::Right : HAlign::Left;
}
VAlign vAlign(const std::string& s) {
  return s == "center" ? VAlign::Center : s == "bottom" ? VAlign::Bottom : VAlign::Top;
}

Ref<Node> makeNode(const json& o, const std::string& where, Problems& p) {
  std::string type = o.contains("type") ? text(o, "type", where, p) : "node";
  if (type == "node") return Node::create();
  if (type == "sprite") return Sprite::create(text(o, "image", where, p));
  if (type == "button")
    return LayoutButton::create(text(o, "normal", where, p), text(o, "pressed", where, p),
                                text(o, "disabled", where, p));
  if (type == "label") {
    // Without a "box" the size stays empty and the label grows to fit its text.
    Size box;
    if (auto b = vec2(o, "box", where, p)) box = Size(b->x, b->y);
    float size = number(o, "fontSize", where, p).value_or(24);
    std::string font = text(o, "font", where, p);
    HAlign h = hAlign(text(o, "hAlign", where, p));
    VAlign v = vAlign(text(o, "vAlign", where, p));
    std::string s = text(o, "text", where, p);
    return font.empty() ? Ref<Node>(Label::createWithSystemFont(s, "", size, box, h, v))
                        : Ref<Node>(Label::createWithTTF(s, font, size, box, h, v));
  }
  p.add(where + ": unknown type '" + type + "', made a plain node");
  return Node::create();
}

// Returns null only when the value is not an object. An unknown type still yields a plain node, so
// its children are not lost.
Ref<Node> build(const json& o, const std::string& where, int depth, Problems& p) {
  if (!o.is_object()) {
    p.add(where + ": a node must be an object");
    return nullptr;
  }
  Ref<Node> n = makeNode(o, where, p);
  n->setName(text(o, "name", where, p));
  if (auto t = number(o, "tag", where, p)) n->setTag(whole(*t));
  if (auto v = vec2(o, "size", where, p)) n->setContentSize({v->x, v->y});
  if (auto v = vec2(o, "anchor", where, p)) n->setAnchorPoint(*v);
  if (auto v = vec2(o, "position", where, p)) n->setPosition(*v);
  if (auto it = o.find("scale"); it != o.end()) {
    std::vector<float> v;
    if (numbers(*it, 1, v))
      n->setScale(v[0]);
    else if (numbers(*it, 2, v))
      n->setScale(v[0], v[1]);
    else
      p.add(where + ": 'scale' needs one or two numbers");
  }
  if (auto r = number(o, "rotation", where, p)) n->setRotation(*r);
  // Clamped before the cast, since 300 cast straight to uint8_t would wrap round to 44 instead of
  // stopping at 255.
  if (auto op = number(o, "opacity", where, p)) n->setOpacity(uint8_t(std::clamp(std::lround(*op), 0L, 255L)));
  if (auto it = o.find("visible"); it != o.end()) {
    if (it->is_boolean())
      n->setVisible(it->get<bool>());
    else
      p.add(where + ": 'visible' needs true or false");
  }
  if (auto it = o.find("flipX"); it != o.end() && it->is_boolean()) n->setFlippedX(it->get<bool>());
  if (auto it = o.find("color"); it != o.end()) {
    std::vector<float> c;
    if (numbers(*it, 3, c)) {
      auto ch = [](float f) { return uint8_t(std::clamp(std::lround(f), 0L, 255L)); };
      n->setColor({ch(c[0]), ch(c[1]), ch(c[2])});
    } else {
      p.add(where + ": 'color' needs three numbers");
    }
  }
  auto kids = o.find("children");
  if (kids == o.end()) return n;
  if (!kids->is_array()) {
    p.add(where + ": 'children' must be a list");
    return n;
  }
  // The node at the limit is kept and returned; only what lies below it is dropped.
  if (depth >= kMaxDepth) {
    p.add(where + ": nested too deep, children left out");
    return n;
  }
  int i = 0;
  for (const auto& k : *kids) {
    // The name only builds the path shown in messages, such as "root/panel/#2". The index counts
    // named siblings too, so it is the position in the list.
    std::string name = k.is_object() && k.contains("name") && k["name"].is_string() ? k["name"].get<std::string>()
                                                                                    : "#" + std::to_string(i);
    ++i;
    if (auto c = build(k, where + "/" + name, depth + 1, p)) {
      // The draw order is read here and not with the child's other fields, because it is an
      // argument of addChild. It is 0 when absent.
      int z = 0;
      if (auto zz = number(k, "z", where + "/" + name, p)) z = whole(*zz);
      n->addChild(c, z);
    }
  }
  return n;
}

std::optional<Timeline::Property> property(const std::string& s) {
  if (s == "position") return Timeline::Property::Position;
  if (s == "scale") return Timeline::Property::Scale;
  if (s == "rotation") return Timeline::Property::Rotation;
  if (s == "opacity") return Timeline::Property::Opacity;
  if (s == "visible") return Timeline::Property::Visible;
  return std::nullopt;
}

// Makes one track for each animated property of a node, so a node that moves and fades gives two
// tracks with the same name.
void collectTracks(const json& o, const std::string& where, int depth, std::vector<Timeline::Track>& out, Problems& p) {
  if (!o.is_object() || depth > kMaxDepth) return;
  if (auto tl = o.find("timeline"); tl != o.end()) {
    std::string name = o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>() : "";
    if (!tl->is_object()) {
      p.add(where + ": 'timeline' must be an object");
    } else if (name.empty()) {
      p.add(where + ": a node with a timeline needs a name");
    } else {
      for (auto it = tl->begin(); it != tl->end(); ++it) {
        auto prop = property(it.key());
        if (!prop) {
          p.add(where + ": no timeline for '" + it.key() + "'");
          continue;
        }
        if (!it->is_array()) {
          p.add(where + ": the keyframes of '" + it.key() + "' must be a list");
          continue;
        }
        Timeline::Track t{name, *prop, {}};
        // Values expected per key. Scale does not use this count, because it takes one number or
        // two.
        size_t n = (*prop == Timeline::Property::Position) ? 2 : 1;
        for (const auto& k : *it) {
          // For a keyframe that is not an object both iterators are just end(); the test below
          // checks is_object first, so they are not dereferenced.
          auto f = k.is_object() ? k.find("frame") : k.end();
          auto v = k.is_object() ? k.find("value") : k.end();
          if (!k.is_object() || f == k.end() || !f->is_number() || !(f->get<double>() >= 0) ||
              f->get<double>() > kMaxFrame || v == k.end()) {
            p.add(where + ": a keyframe of '" + it.key() + "' needs a frame from 0 to 1000000 and a value");
            continue;
          }
          Timeline::Key key{f->get<double>(), {}, true};
          bool ok = false;
          if (*prop == Timeline::Property::Visible) {
            ok = v->is_boolean();
            // Stored as 1 or 0 so that all properties share one float vector; apply turns it back
            // with a test against zero.
            if (ok) key.value = {v->get<bool>() ? 1.0f : 0.0f};
          } else if (*prop == Timeline::Property::Scale) {
            ok = numbers(*v, 1, key.value) || numbers(*v, 2, key.value);
            // A single number scales both axes: 2 becomes (2, 2). apply relies on there being two
            // values.
            if (ok && key.value.size() == 1) key.value.push_back(key.value[0]);
          } else {
            ok = numbers(*v, n, key.value);
          }
          if (!ok) {
            p.add(where + ": a keyframe of '" + it.key() + "' has a wrong value");
            continue;
          }
          if (auto tw = k.find("tween"); tw != k.end() && tw->is_boolean()) key.tween = tw->get<bool>();
          t.keys.push_back(std::move(key));
        }
        // apply finds keys by binary search, which needs them in frame order. The sort is stable,
        // so of two keys on the same frame the later one in the file holds from that frame on,
        // which allows a sudden jump.
        std::stable_sort(t.keys.begin(), t.keys.end(),
                         [](const Timeline::Key& a, const Timeline::Key& b) { return a.frame < b.frame; });
        // A track without valid keys is dropped here; loadTimeline calls keys.back() on each track
        // and relies on that.
        if (!t.keys.empty()) out.push_back(std::move(t));
      }
    }
  }
  if (auto kids = o.find("children"); kids != o.end() && kids->is_array()) {
    int i = 0;
    for (const auto& k : *kids) collectTracks(k, where + "/#" + std::to_string(i++), depth + 1, out, p);
  }
}

}  // namespace

// --- LayoutButton

Ref<LayoutButton> LayoutButton::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled) {
  Ref<LayoutButton> b(new LayoutButton());
  // Only the normal image becomes the texture here; the names of the other two are just stored.
  b->setTexture(normal);
  b->pressed_ = pressed;
  b->disabled_ = disabled;
  return b;
}

// --- LayoutFile

Ref<Node> LayoutFile::load(const std::string& name) {
  auto j = parseFile(name);
  if (!j) return nullptr;
  auto root = j->find("root");
  if (root == j->end() || !root->is_object()) {
    log("layout file %s: no root node", name.c_str());
    return nullptr;
  }
  Problems p;
  p.file = name;
  Ref<Node> n = build(*root, "root", 0, p);
  p.report();
  return n;
}

Ref<Timeline> LayoutFile::loadTimeline(const std::string& name) {
  auto j = parseFile(name);
  if (!j) return nullptr;
  Problems p;
  p.file = name;
  std::vector<Timeline::Track> tracks;
  // Unlike load, a missing root is no failure here: the result is a timeline without tracks. Null
  // means the file could not be read or parsed.
  if (auto root = j->find("root"); root != j->end()) collectTracks(*root, "root", 0, tracks, p);
  // Stays 0 if "duration" is present but refused, as 60.0 is for not being an integer. If it is
  // absent, the last keyframe is rounded up: 47.5 gives 48.
  int duration = 0;
  if (auto d = j->find("duration"); d != j->end()) {
    if (d->is_number_integer() && d->get<long>() >= 0 && d->get<long>() <= 1000000)
      duration = d->get<int>();
    else
      p.add("'duration' needs a whole number of frames >= 0");
  } else {
    // Without a duration, the last keyframe ends the timeline.
    for (auto& t : tracks) duration = std::max(duration, int(std::ceil(std::min(t.keys.back().frame, kMaxFrame))));
  }
  p.report();
  return Timeline::create(std::move(tracks), duration);
}

// --- Timeline

Ref<Timeline> Timeline::create(std::vector<Track> tracks, int duration) {
  return Ref<Timeline>(new Timeline(std::move(tracks), std::max(0, duration)));
}

void Timeline::start(Node* target) {
  Action::start(target);
  nodes_.clear();
  // One entry per track, at the same index, as apply pairs them by position. A name that is not
  // found leaves a null, which apply skips. Names are looked up only here, so a node added or
  // renamed later is not noticed until the next start.
  for (auto& t : tracks_) nodes_.emplace_back(target ? target->findNodeByName(t.node) : nullptr);
  started_ = true;
  // Shows the first frame at once when gotoFrameAndPlay was called before start.
  if (playing_) apply(frame_);
}

void Timeline::stop() {
  playing_ = false;
  started_ = false;
  nodes_.clear();
}

void Timeline::gotoFrameAndPlay(int a, int b, bool loop) {
  from_ = std::max(0, a);
  // The end cannot come before the start: (10, 5) becomes 10 to 10, which shows frame 10 and stops
  // at the next advance, even if looping was asked for.
  to_ = std::max(from_, b);
  loop_ = loop;
  frame_ = from_;
  playing_ = true;
  // Before start there are no nodes to write to, so the range is only remembered.
  if (started_) apply(frame_);
}

void Timeline::gotoFrameAndPause(int frame) {
  frame_ = std::max(0, frame);
  playing_ = false;
  if (started_) apply(frame_);
}

int Timeline::getCurrentFrame() const {
  return int(std::floor(frame_ + kFrameEpsilon));
}

double Timeline::advance(double dt) {
  // A paused timeline writes nothing, so other code may change its nodes meanwhile without being
  // overwritten.
  if (!playing_) return -1;
  frame_ += dt * kFramesPerSecond;
  if (frame_ + kFrameEpsilon >= to_) {
    // An empty range does not loop, as fmod by a span of 0 gives NaN.
    if (loop_ && to_ > from_) {
      double span = to_ - from_;
      // Keeps the overshoot so that a loop does not lose time: in the range 10 to 40, frame 95
      // becomes 10 + (85 mod 30) = 35.
      frame_ = from_ + std::fmod(frame_ - from_, span);
      // A frame a hair short of the end passes the test above but is left unchanged by fmod;
      // without this line it would show the end frame instead of wrapping to the start.
      if (frame_ + kFrameEpsilon >= to_) frame_ = from_;
    } else {
      // Set to the end exactly, so that the apply below still writes the final values although
      // playing has ended.
      frame_ = to_;
      playing_ = false;
    }
  }
  apply(frame_);
  return -1;  // stays on its node, to be played again
}

void Timeline::apply(double frame) {
  for (size_t i = 0; i < tracks_.size() && i < nodes_.size(); ++i) {
    Node* n = nodes_[i].get();
    const auto& keys = tracks_[i].keys;
    if (!n || keys.empty()) continue;
    Property prop = tracks_[i].property;
    // The last key at or before the frame, and the one after it.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame + kFrameEpsilon,
                                 [](double f, const Key& k) { return f < k.frame; });
    std::vector<float> v;
    // Outside the keys nothing is extrapolated: before the first key its value holds, and after
    // the last key that one's does.
    if (next == keys.begin()) {
      v = keys.front().value;
    } else if (next == keys.end()) {
      v = keys.back().value;
    } else {
      const Key& k0 = *(next - 1);
      const Key& k1 = *next;
      v = k0.value;
      // The earlier key's tween flag decides for the whole stretch up to the next key; without it
      // the value holds and then jumps. Visible always jumps.
      if (k0.tween && prop != Property::Visible && k1.frame > k0.frame) {
        // Position (0, 0) at frame 10 and (100, 40) at frame 20 give t = 0.5 and (50, 20) at frame
        // 15. The search tolerance can pick a key slightly ahead of the frame, which makes the
        // quotient negative; the clamp turns that into 0.
        float t = std::clamp(float((frame - k0.frame) / (k1.frame - k0.frame)), 0.0f, 1.0f);
        if (frame - k0.frame < kFrameEpsilon) t = 0;  // on the key itself: its value exactly
        for (size_t c = 0; c < v.size() && c < k1.value.size(); ++c)
          v[c] = k0.value[c] + (k1.value[c] - k0.value[c]) * t;
      }
    }
    // Position and scale read two values without checking. collectTracks supplies both, and tracks
    // handed to Timeline::create from elsewhere must do so too, with their keys in frame order.
    switch (prop) {
      case Property::Position: n->setPosition(v[0], v[1]); break;
      case Property::Scale: n->setScale(v[0], v[1]); break;
      case Property::Rotation: n->setRotation(v[0]); break;
      case Property::Opacity: n->setOpacity(uint8_t(std::clamp(std::lround(v[0]), 0L, 255L))); break;
      case Property::Visible: n->setVisible(v[0] != 0); break;
    }
  }
}

}  // namespace eng
