#pragma once
// The base of every collider. A collider takes part in the collision world while it is enabled and its
// object is active; it follows its object's world pose and scale. Layer and tag are its object's.
#include <string>

#include "engine/object/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

class Rigidbody;
struct PhysicsBody;

class Collider : public Component {
  ENGINE_TYPE(Collider)
 public:
  bool isTrigger = false;

  static void Reflect(FieldsBuilder<Collider>& b) { b.Field("isTrigger", &Collider::isTrigger); }

  ~Collider() override;

  // The shape in world space as the object stands now.
  virtual ShapeGeometry Geometry() const = 0;
  // World-space axis-aligned bounds, computed from the current pose.
  Bounds bounds() const { return Geometry().WorldBounds(); }
  // The body this collider moves with: a Rigidbody on its object or the nearest parent; nullptr when none.
  Rigidbody* attachedRigidbody() const;
  int layer() const { return object().layer(); }
  const std::string& tag() const { return object().tag(); }
  bool CompareTag(const std::string& t) const { return object().CompareTag(t); }
  // True while the collision world holds this collider.
  bool inCollisionWorld() const { return body_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class BodySync;
  PhysicsBody* body_ = nullptr;
};

}  // namespace engine
