/*
 * Two separate generators keep plain draws from changing the shuffle order; seed restarts both
 * from one value.
 */
#include "engine/random.h"

namespace eng::random {
namespace {
uint64_t g_seed = 1;
std::mt19937& numbers() {
  static std::mt19937 g(1);
  return g;
}
}  // namespace

void seed(uint64_t s) {
  g_seed = s;
  numbers().seed(static_cast<uint32_t>(s ^ (s >> 32)));
  shuffleEngine().seed(static_cast<uint32_t>((s ^ (s >> 32)) * 2654435761u + 1));
}

uint64_t currentSeed() {
  return g_seed;
}

uint32_t next() {
  return numbers()();
}

std::mt19937& shuffleEngine() {
  // Equals the state after seed(1): 1 * 2654435761 + 1.
  static std::mt19937 g(2654435762u);
  return g;
}

}  // namespace eng::random
