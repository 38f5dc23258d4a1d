#include "engine/render/Mesh.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

Mesh MakeSphere(int segments, int rings, float radius) {
  Mesh mesh;
  for (int r = 0; r <= rings; ++r) {
    const float polar = Mathf::PI * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      const float azimuth = 2.0f * Mathf::PI * static_cast<float>(s) / static_cast<float>(segments);
      mesh.vertices.emplace_back(radius * std::sin(polar) * std::cos(azimuth), radius * std::cos(polar),
                                 radius * std::sin(polar) * std::sin(azimuth));
    }
  }
  const auto at = [segments](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      // Going down from the top, with the azimuth turning from +X toward +Z: outward faces wind this way.
      if (r != 0) mesh.triangles.insert(mesh.triangles.end(), {at(r, s), at(r, s + 1), at(r + 1, s)});
      if (r != rings - 1)
        mesh.triangles.insert(mesh.triangles.end(), {at(r, s + 1), at(r + 1, s + 1), at(r + 1, s)});
    }
  }
  return mesh;
}

}  // namespace

const Mesh* Mesh::Builtin(std::string_view name) {
  static const Mesh sphere = MakeSphere(24, 16, 0.5f);
  if (name == "Sphere") return &sphere;
  return nullptr;
}

}  // namespace engine
