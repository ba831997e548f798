/*
 * Gives a touch's place in a node's space, remembers which scrollers dragged it, and unties a
 * dying listener from the dispatcher.
 */
#include "engine/input/touch.h"

#include <algorithm>

#include "engine/input/event_dispatcher.h"
#include "engine/node.h"

namespace eng {

Vec2 Touch::getLocationIn(const Node* node) const {
  return node ? node->convertToNodeSpace(location_) : location_;
}

void Touch::markDragged(Node* scroller) {
  if (scroller && !hasDragged(scroller)) draggedBy_.emplace_back(scroller);
}

bool Touch::hasDragged(const Node* scroller) const {
  return std::any_of(draggedBy_.begin(), draggedBy_.end(), [&](const Ref<Node>& n) { return n.get() == scroller; });
}

bool Touch::hasDraggedAncestorOf(const Node* node) const {
  if (draggedBy_.empty() || !node) return false;
  // Starts at the parent, so a node's own drag does not count.
  for (const Node* p = node->getParent(); p; p = p->getParent())
    if (hasDragged(p)) return true;
  return false;
}

Ref<TouchListener> TouchListener::create() {
  return Ref<TouchListener>(new TouchListener());
}

TouchListener::~TouchListener() {
  // The dispatcher's bound_ lists hold plain pointers, which would dangle without this.
  if (node_) EventDispatcher::get().unbind(this);
}

}  // namespace eng
