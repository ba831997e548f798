// A fingerprint of what a frame would draw: every picture and text call the
// scene makes, with its place, colour and opacity, hashed without drawing.
// Two frames with the same fingerprint show the same picture, so a window can
// leave the last one on screen.
#pragma once
#include <cstdint>

namespace eng {

class Node;

uint64_t frameSignature(Node* scene);

}  // namespace eng
