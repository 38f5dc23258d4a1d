#pragma once
// Triangle meshes the drawing layer can draw for real, and the built-in ones a MeshFilter names.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Mesh {
  std::vector<glm::vec3> vertices;
  // Three vertex indices per triangle, counter-clockwise seen from outside.
  std::vector<std::uint32_t> triangles;

  // The built-in mesh of that name ("Sphere": diameter 1 around the origin, 24 segments by 16 rings;
  // "Plane": 10 x 10 in XZ with 11 x 11 vertices), or nullptr for a name that is not built in.
  static const Mesh* Builtin(std::string_view name);
};

}  // namespace engine
