// Finding a node of a loaded layout tree by its name.
#pragma once
#include <string>

#include "engine/node.h"

// Depth-first: a node is tested before its children, children in order; the
// first node with the name, or nullptr (also for a null root).
inline eng::Node* findNodeByName(eng::Node* root, const std::string& name) {
  return root ? root->findNodeByName(name) : nullptr;
}
