#pragma once
// Poses a shooter on its animator's inverse-kinematics pass: the chest turns (smoothly) toward the middle of
// its targets and the hands hold the weapon's handles. Whoever owns the pose switches it with ikActive.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class Animator;
}

namespace game {

class IKControl : public engine::Component {
 public:
  ENGINE_TYPE(IKControl)

 public:
  static void Reflect(engine::FieldsBuilder<IKControl>& b);

  engine::Ref<engine::Animator> animator;
  float lookAtSpeed = 1.0f;
  bool ikActive = false;
  bool shallLookAt = false;
  engine::Ref<engine::Object> rightHandle;
  engine::Ref<engine::Object> leftHandle;
  std::vector<engine::Ref<engine::Object>> targets;
  bool shallUpdateLookAt = true;
  glm::quat lookRotation{1.0f, 0.0f, 0.0f, 0.0f};

  void OnStart() override;

  // The first target's position for one target, else the middle of the box around them; destroyed targets
  // are passed over. Nothing (false) when no target is left.
  bool GetCenterPoint(glm::vec3& centre) const;
  // The animator's inverse-kinematics pass.
  void OnAnimatorIK(int layer);
};

}  // namespace game
