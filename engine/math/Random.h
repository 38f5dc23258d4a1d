#pragma once
// The shared random source. Seedable, so tests and the host's --seed replay the same draws.
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [min, max], both ends included.
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // [0, 1]
  static glm::vec2 insideUnitCircle();
  static glm::vec3 insideUnitSphere();
  static uint32_t NextUInt();

  template <class T>
  static void Shuffle(std::vector<T>& items) {
    int n = static_cast<int>(items.size());
    for (int i = 0; i + 1 < n; ++i) {
      int j = Range(i, n);
      std::swap(items[i], items[j]);
    }
  }
};

}  // namespace engine
