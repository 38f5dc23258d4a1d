/*
 * Draws random numbers from one generator state shared by the whole program. NextUInt advances
 * that state, and the other draws are built on it, so one extra draw anywhere shifts all later
 * results. Calling InitState restarts the sequence from a seed; without it a fixed default seed
 * applies.
 */
#include "engine/math/Random.h"

#include <cmath>

namespace engine {
namespace {
// xoshiro128** with a splitmix64 seeder: small, fast and the same on every platform.
struct State {
  uint32_t s[4];
};
State& Rng() {
  static State state = [] {
    State st{};
    return st;
  }();
  static bool seeded = false;
  if (!seeded) {
    // Set before seeding because InitState calls Rng again, which would otherwise recurse without
    // end.
    seeded = true;
    Random::InitState(0x5EEDu);
  }
  return state;
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::InitState(uint64_t seed) {
  State& st = Rng();
  for (auto& word : st.s) {
    seed += 0x9E3779B97F4A7C15ull;
    uint64_t z = seed;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    word = static_cast<uint32_t>(z ^ (z >> 31));
  }
  // An all-zero state would produce zeros forever.
  if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;
}

uint32_t Random::NextUInt() {
  uint32_t* s = Rng().s;
  uint32_t result = Rotl(s[1] * 5, 7) * 9;
  uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Scales a 32-bit draw to the span without a modulo: a draw of 0x80000000 with span 6 gives 3.
  uint64_t pick = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
  return static_cast<int>(minInclusive + static_cast<int64_t>(pick));
}

float Random::value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777215.0f); }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

glm::vec2 Random::insideUnitCircle() {
  float angle = value() * 6.2831853f;
  // The square root spreads points evenly by area; a plain radius would crowd the centre.
  float r = std::sqrt(value());
  return {std::cos(angle) * r, std::sin(angle) * r};
}

glm::vec3 Random::insideUnitSphere() {
  // Redraws points from the cube until one falls inside the sphere, so the number of draws varies.
  for (;;) {
    glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace engine
