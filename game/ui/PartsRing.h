// A ring of dashes over a button whose content is still coming in (the browser
// fetches its content in parts): the dashes light up as the parts come, and
// the ring goes once they are all in. A tap meant for the button while the
// ring is up is kept: the ring asks for its parts first and runs the button's
// action once they are in, so nothing opens on pictures that are not there yet.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"

namespace ui {

class PartsRing : public eng::Node {
 public:
  // How much of the parts is in, 0 … 1 (the least of them).
  static double progressOf(const std::vector<std::string>& parts);

  // Runs action now when the parts are all in; otherwise asks for them and
  // runs it once they are, from the ring over `button` (made by ringOver).
  static void whenIn(eng::Node* button, const std::vector<std::string>& parts, std::function<void()> action);

  // A ring over the button (a child of its parent, above it, named name), or
  // null when the parts are in already.
  static PartsRing* ringOver(eng::Node* button, const std::vector<std::string>& parts, const std::string& name);

  // The ring over this button, or null.
  static PartsRing* of(eng::Node* button);

  void update(float dt) override;

 private:
  static constexpr int kDashes = 12;
  // The ring's radius over a small button (START's); bigger buttons get a bigger one.
  static constexpr float kLeastRadius = 54;
  PartsRing() = default;
  void show(double progress);

  eng::Node* button_ = nullptr;
  std::vector<std::string> parts_;
  std::function<void()> waiting_;
};

}  // namespace ui
