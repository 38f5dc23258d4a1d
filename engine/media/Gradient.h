#pragma once
// A colour ramp over [0, 1]: colour keys and alpha keys, each sorted by time, blended linearly.
//   {"colorKeys": [{"color": [1, 0, 0], "time": 0}], "alphaKeys": [{"alpha": 1, "time": 0}]}
// No keys reads as opaque white.
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Reflection.h"

namespace engine {

struct GradientColorKey {
  glm::vec3 color{1, 1, 1};
  float time = 0;
  static void Reflect(FieldsBuilder<GradientColorKey>& b) {
    b.Field("color", &GradientColorKey::color).Field("time", &GradientColorKey::time);
  }
};

struct GradientAlphaKey {
  float alpha = 1;
  float time = 0;
  static void Reflect(FieldsBuilder<GradientAlphaKey>& b) {
    b.Field("alpha", &GradientAlphaKey::alpha).Field("time", &GradientAlphaKey::time);
  }
};

struct Gradient {
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;

  static void Reflect(FieldsBuilder<Gradient>& b) {
    b.Field("colorKeys", &Gradient::colorKeys).Field("alphaKeys", &Gradient::alphaKeys);
  }
  // Keys are kept sorted by time.
  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  // A two-key ramp from `start` to `end`.
  static Gradient Between(const glm::vec4& start, const glm::vec4& end);
  glm::vec4 Evaluate(float time) const;
};

}  // namespace engine
