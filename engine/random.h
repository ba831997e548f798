// The game's only source of randomness: uniform 32-bit numbers and one shuffle,
// each from its own generator, both seeded from one seed (--seed).
#pragma once
#include <cstdint>
#include <random>
#include <vector>

namespace eng::random {

void seed(uint64_t s);
uint64_t currentSeed();
// Uniform over 0 … 2^32 − 1.
uint32_t next();
// The generator behind shuffles.
std::mt19937& shuffleEngine();

template <class T>
void shuffle(std::vector<T>& v) {
  // Fisher–Yates with our own reduction, so the order is the same on every library.
  for (size_t i = v.size(); i > 1; --i) {
    size_t j = shuffleEngine()() % i;
    std::swap(v[i - 1], v[j]);
  }
}

}  // namespace eng::random
