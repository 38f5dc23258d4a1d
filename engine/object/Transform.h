/*
 * Stores the pose as three local fields and derives the world-space values from them and the
 * owner's parents on request. Directions use rotation alone, while points and vectors go through
 * the full matrix.
 */
#pragma once
// Position, rotation and scale of an object relative to its parent. +Z is forward, +Y is up; Euler angles
// are degrees applied as Z, then X, then Y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Object;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(Object& owner) : object_(&owner) {}
  // A copy would point at the source's owner and follow that owner's parents, so copying is ruled
  // out.
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& object() const { return *object_; }
  Transform* parent() const;

  glm::vec3 localPosition() const { return localPosition_; }
  glm::quat localRotation() const { return localRotation_; }
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p) { localPosition_ = p; }
  // Normalized because the other methods use the stored value as a unit quaternion when they
  // rotate vectors and build matrices.
  void SetLocalRotation(const glm::quat& r) { localRotation_ = glm::normalize(r); }
  void SetLocalScale(const glm::vec3& s) { localScale_ = s; }
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 lossyScale() const;
  glm::vec3 eulerAngles() const;
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& r);
  void SetEulerAngles(const glm::vec3& degrees);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  void SetForward(const glm::vec3& direction);

  glm::mat4 localToWorldMatrix() const;
  // Walks the parent chain and inverts a 4x4 matrix on each call, so keep the result when
  // converting many points.
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  // Keeps the length of d: under scale 2 without rotation, (1,0,0) stays (1,0,0) here but becomes
  // (2,0,0) in TransformVector.
  glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
  glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
  glm::vec3 TransformVector(const glm::vec3& v) const;

  void Translate(const glm::vec3& delta, Space space = Space::Self);
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

 private:
  // Not owned; set from a reference, and the owner must outlive this transform.
  Object* object_;
  glm::vec3 localPosition_{0.0f};
  // The identity rotation, with w given first.
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1.0f};
};

}  // namespace engine
