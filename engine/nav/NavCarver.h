#pragma once
// What carves the navigation surfaces at run time: obstacles report their current shape, and the
// navigation system cuts it out of every built surface, updating it when the shape moves or goes away.
#include <glm/glm.hpp>

namespace engine {

struct NavCarveShape {
  bool box = true;
  glm::vec3 center{0.0f};       // box: its centre; cylinder: the centre of its bottom
  glm::vec3 halfExtents{0.5f};  // box only, in world units
  float yawRadians = 0.0f;      // box only: turn about the up axis
  float radius = 0.5f;          // cylinder only
  float height = 1.0f;          // cylinder only
  bool operator==(const NavCarveShape&) const = default;
};

class NavCarver {
 public:
  virtual ~NavCarver() = default;
  // The shape to cut out now; false while it cuts nothing (carving off).
  virtual bool CurrentCarve(NavCarveShape& shape) const = 0;
  // How far the shape may drift (metres) before the surfaces are cut again; turns count past 5 degrees.
  virtual float CarveMoveThreshold() const { return 0.1f; }
};

}  // namespace engine
