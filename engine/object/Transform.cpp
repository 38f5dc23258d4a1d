/*
 * Works out world-space pose by recursing up the parent chain and turns world-space requests back
 * into local values. Nothing is cached, so a getter's cost grows with depth and its result
 * reflects the parents as they stand at the call. The setters write only this object's local
 * fields, so a later move of a parent carries the object along.
 */
#include "engine/object/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Mathf.h"
#include "engine/object/Object.h"

namespace engine {

Transform* Transform::parent() const {
  Object* p = object_->parent();
  return p ? &p->transform() : nullptr;
}

glm::vec3 Transform::localEulerAngles() const { return Quat::ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { localRotation_ = Quat::Euler(d); }

glm::mat4 Transform::localToWorldMatrix() const {
  // Applied right to left: scale, rotation, translation. With position (1,0,0), no rotation and
  // scale 2, local point (1,0,0) lands at (3,0,0).
  glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1.0f), localScale_);
  const Transform* p = parent();
  return p ? p->localToWorldMatrix() * local : local;
}

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

glm::quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

glm::vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  // A per-axis product that ignores rotation: under a parent scaled (2,1,1), a child turned 90
  // degrees about Z still reports (2,1,1), although its own Y axis is the one stretched.
  return p ? p->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::eulerAngles() const { return Quat::ToEuler(rotation()); }

void Transform::SetPosition(const glm::vec3& p) {
  const Transform* par = parent();
  localPosition_ = par ? par->InverseTransformPoint(p) : p;
}

void Transform::SetRotation(const glm::quat& r) {
  const Transform* par = parent();
  // Undoing the parent's rotation first makes parent times local equal r again in rotation().
  localRotation_ = glm::normalize(par ? glm::inverse(par->rotation()) * r : r);
}

void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(Quat::Euler(d)); }

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  SetPosition(p);
  SetRotation(r);
}

void Transform::SetForward(const glm::vec3& direction) { SetRotation(Quat::LookRotation(direction)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.0f));
}

void Transform::Translate(const glm::vec3& delta, Space space) {
  if (space == Space::World)
    SetPosition(position() + delta);
  else
    SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
  glm::quat q = Quat::Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    localRotation_ = glm::normalize(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  glm::quat q = Quat::AngleAxis(degrees, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
  glm::vec3 d = worldPoint - position();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (glm::length(d) < 1e-6f) return;
  SetRotation(Quat::LookRotation(d, worldUp));
}

}  // namespace engine
