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

// 10 x 10 units in the XZ plane around the origin, 11 x 11 vertices row by row: vertex r * 11 + c stands at
// x = c - 5, z = r - 5, so vertices 0, 10 and 110 are three of its corners.
Mesh MakePlane() {
  constexpr int kSide = 11;
  Mesh mesh;
  for (int r = 0; r < kSide; ++r)
    for (int c = 0; c < kSide; ++c)
      mesh.vertices.emplace_back(static_cast<float>(c - 5), 0.0f, static_cast<float>(r - 5));
  const auto at = [](int r, int c) { return static_cast<std::uint32_t>(r * kSide + c); };
  for (int r = 0; r + 1 < kSide; ++r)
    for (int c = 0; c + 1 < kSide; ++c)
      mesh.triangles.insert(mesh.triangles.end(),
                            {at(r, c), at(r + 1, c), at(r, c + 1), at(r, c + 1), at(r + 1, c), at(r + 1, c + 1)});
  return mesh;
}

}  // namespace

const Mesh* Mesh::Builtin(std::string_view name) {
  static const Mesh sphere = MakeSphere(24, 16, 0.5f);
  static const Mesh plane = MakePlane();
  if (name == "Sphere") return &sphere;
  if (name == "Plane") return &plane;
  return nullptr;
}

}  // namespace engine
