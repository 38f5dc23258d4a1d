#pragma once
// Shapes set up in the collision library's own world, straight from their dimensions, so that tests can
// check our answers against the library's: its ray test and its contact test.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace testing_support {

struct LibraryShape {
  enum Kind { Sphere, Capsule, Box } kind = Sphere;
  glm::vec3 center{0.0f};  // world centre
  glm::quat rotation{1, 0, 0, 0};
  float radius = 0.0f;          // sphere, capsule
  float core = 0.0f;            // capsule: the distance between the two cap centres
  int axis = 1;                 // capsule: 0 X, 1 Y, 2 Z
  glm::vec3 halfExtents{0.0f};  // box
};

class LibraryScene {
 public:
  LibraryScene();
  ~LibraryScene();
  LibraryScene(const LibraryScene&) = delete;
  LibraryScene& operator=(const LibraryScene&) = delete;

  // Returns the shape's index.
  int Add(const LibraryShape& shape);
  // Puts another shape in place of shape `index`.
  void Set(int index, const LibraryShape& shape);

  // Whether a ball of `radius` at `p` touches any shape.
  bool Crowded(const glm::vec3& p, float radius);

  struct RayAnswer {
    int nearest = -1;  // shape index, -1 for a miss
    float distance = 0.0f;
    float runnerUp = INFINITY;  // the nearest hit on another shape
  };
  RayAnswer Ray(const glm::vec3& from, const glm::vec3& direction, float length);

  // The smallest gap between shapes `a` and `b` (negative where they overlap) and the normal from b towards
  // a, when they come within the library's contact distance (a couple of centimetres); false otherwise.
  bool Gap(int a, int b, float& gap, glm::vec3& normalToA);

 private:
  btCollisionObject& Object(int index) { return *objects_[static_cast<size_t>(index)]; }
  std::unique_ptr<btCollisionShape> MakeShape(const LibraryShape& s) const;
  void Pose(btCollisionObject& o, const LibraryShape& s) const;

  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

}  // namespace testing_support
