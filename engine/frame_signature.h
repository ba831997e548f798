// A fingerprint of what a frame would draw: every picture and text call the
// scene makes, with its place, colour and opacity, hashed without drawing.
// Two frames with the same fingerprint show the same picture, so a window can
// leave the last one on screen. Places are taken to the pixel of the target
// (the design area stretched by scaleX, scaleY): what moves less than a pixel
// there, and a picture wholly outside it, leave the fingerprint as it was.
#pragma once
#include <cstdint>

namespace eng {

class Node;

uint64_t frameSignature(Node* scene, float scaleX = 1, float scaleY = 1);

}  // namespace eng
