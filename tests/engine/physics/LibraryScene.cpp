/*
 * Keeps a bare Bullet collision world with no simulation step: shapes are placed in it, and each
 * ray or contact question is worked out when asked. The index Add returns is the place in both
 * shapes_ and objects_, and is also stored on the Bullet object as its user index, which is how
 * Ray names what it hit. Objects hold raw pointers to their shapes and the world holds raw
 * pointers to the objects, so Set and the destructor take objects out of the world first.
 */
#include "LibraryScene.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

namespace testing_support {

namespace {

btVector3 B(const glm::vec3& v) {
  return btVector3(v.x, v.y, v.z);
}

}  // namespace

LibraryScene::LibraryScene() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {}

// Members die in reverse order, objects_ before world_, so without this loop the world's own
// destructor would reach objects already freed.
LibraryScene::~LibraryScene() {
  for (auto& o : objects_) world_.removeCollisionObject(o.get());
}

// Bullet's capsule height is the distance between the cap centres, which is what core holds:
// radius 0.5 and total height 2 give core 1. An axis other than 0 or 2 means Y.
std::unique_ptr<btCollisionShape> LibraryScene::MakeShape(const LibraryShape& s) const {
  if (s.kind == LibraryShape::Sphere) return std::make_unique<btSphereShape>(s.radius);
  if (s.kind == LibraryShape::Capsule) {
    if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, s.core);
    if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, s.core);
    return std::make_unique<btCapsuleShape>(s.radius, s.core);
  }
  auto box = std::make_unique<btBoxShape>(B(s.halfExtents));
  // Nearly sharp edges, as our boxes have; the library's algorithms need some margin to work with.
  box->setMargin(0.001f);
  return box;
}

void LibraryScene::Pose(btCollisionObject& o, const LibraryShape& s) const {
  o.setWorldTransform(
      btTransform(btQuaternion(s.rotation.x, s.rotation.y, s.rotation.z, s.rotation.w), B(s.center)));
}

int LibraryScene::Add(const LibraryShape& s) {
  auto o = std::make_unique<btCollisionObject>();
  shapes_.push_back(MakeShape(s));
  o->setCollisionShape(shapes_.back().get());
  Pose(*o, s);
  // Set before the push, so size() is still this object's own index.
  o->setUserIndex(static_cast<int>(objects_.size()));
  world_.addCollisionObject(o.get());
  objects_.push_back(std::move(o));
  return static_cast<int>(objects_.size()) - 1;
}

void LibraryScene::Set(int index, const LibraryShape& s) {
  btCollisionObject& o = Object(index);
  // Removing and adding again gives the object a fresh broadphase entry with the new shape's
  // bounds; the user index stays as it was.
  world_.removeCollisionObject(&o);
  shapes_[static_cast<size_t>(index)] = MakeShape(s);
  o.setCollisionShape(shapes_[static_cast<size_t>(index)].get());
  Pose(o, s);
  world_.addCollisionObject(&o);
}

bool LibraryScene::Crowded(const glm::vec3& p, float radius) {
  btSphereShape ball(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&ball);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), B(p)));
  struct Any : btCollisionWorld::ContactResultCallback {
    bool hit = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      // Bullet also reports points that are still slightly apart, so only a distance of zero or
      // less counts as touching.
      hit = hit || cp.getDistance() <= 0.0f;
      return 0;
    }
  } any;
  world_.contactTest(&probe, any);
  return any.hit;
}

// Fractions run along from..to, so distance is in world units only for a unit direction: fraction
// 0.25 of length 30 is 7.5. A miss leaves nearest at -1 and distance infinite.
LibraryScene::RayAnswer LibraryScene::Ray(const glm::vec3& from, const glm::vec3& direction, float length) {
  const btVector3 a = B(from), b = B(from + direction * length);
  btCollisionWorld::AllHitsRayResultCallback hits(a, b);
  // The precise one of the library's two ways of meeting a convex shape (the default can stop a
  // centimetre or more short of the surface near edges).
  hits.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  world_.rayTest(a, b, hits);
  RayAnswer out;
  out.distance = INFINITY;
  for (int i = 0; i < hits.m_collisionObjects.size(); ++i)
    if (const float d = static_cast<float>(hits.m_hitFractions[i]) * length; d < out.distance) {
      out.distance = d;
      out.nearest = hits.m_collisionObjects[i]->getUserIndex();
    }
  // A second pass, because the nearest shape is known only after the first.
  for (int i = 0; i < hits.m_collisionObjects.size(); ++i)
    if (hits.m_collisionObjects[i]->getUserIndex() != out.nearest)
      out.runnerUp = std::min(out.runnerUp, static_cast<float>(hits.m_hitFractions[i]) * length);
  return out;
}

// When nothing is reported, gap comes back infinite and the normal zero.
bool LibraryScene::Gap(int a, int b, float& gap, glm::vec3& normalToA) {
  struct Deepest : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* a = nullptr;
    bool found = false;
    float gap = INFINITY;
    glm::vec3 normal{0.0f};
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      if (cp.getDistance() < gap) {
        found = true;
        gap = cp.getDistance();
        // The library's normal points from its second object towards its first.
        const btVector3 n = w0->getCollisionObject() == a ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        normal = glm::vec3(n.x(), n.y(), n.z());
      }
      return 0;
    }
  } deepest;
  deepest.a = &Object(a);
  world_.contactPairTest(&Object(a), &Object(b), deepest);
  gap = deepest.gap;
  normalToA = deepest.normal;
  return deepest.found;
}

}  // namespace testing_support
