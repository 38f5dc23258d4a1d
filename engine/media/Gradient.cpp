/*
 * Turns a time into a colour by sampling colour keys and alpha keys separately, so the two lists
 * may differ in count and times. SetKeys stores sorted lists, but the fields can also be filled
 * directly, so Evaluate sorts again on each call.
 */
#include "engine/media/Gradient.h"

#include <algorithm>

namespace engine {

namespace {
// Needs keys sorted by time, and holds the first or last value outside their range. Between keys
// at 0.2 and 0.6, t = 0.3 gives f = 0.25.
template <class Key, class V, class Get>
V Sample(const std::vector<Key>& keys, float t, V fallback, Get get) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return get(keys.front());
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      float span = keys[i].time - keys[i - 1].time;
      float f = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
      return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
    }
  }
  return get(keys.back());
}
}  // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  colorKeys = std::move(colors);
  alphaKeys = std::move(alphas);
  // A stable sort keeps keys of equal time in their given order, which makes a hard step: the
  // first is returned at that time, the last starts the blend after it.
  std::stable_sort(colorKeys.begin(), colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

Gradient Gradient::Between(const glm::vec4& start, const glm::vec4& end) {
  Gradient g;
  g.SetKeys({{glm::vec3(start), 0.0f}, {glm::vec3(end), 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}});
  return g;
}

glm::vec4 Gradient::Evaluate(float time) const {
  // Content may list keys out of order; sampling works on sorted copies so it never depends on that.
  auto colors = colorKeys;
  auto alphas = alphaKeys;
  std::stable_sort(colors.begin(), colors.end(), [](auto& a, auto& b) { return a.time < b.time; });
  std::stable_sort(alphas.begin(), alphas.end(), [](auto& a, auto& b) { return a.time < b.time; });
  glm::vec3 c = Sample(colors, time, glm::vec3(1), [](const GradientColorKey& k) { return k.color; });
  float a = Sample(alphas, time, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
  return glm::vec4(c, a);
}

}  // namespace engine
