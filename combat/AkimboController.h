#pragma once
// Poses a two-gun unit's arms: each gun reaches out from its shoulder toward a target (the nearer target
// goes to the gun whose shoulder is nearer to it), both guns take the one target when there is only one,
// and with none they come back to rest ahead of the shoulders. On each shot with two targets both guns
// kick back.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Tween.h"

namespace engine {
class CapsuleCollider;
}

namespace game {

class IKControl;
class UnitController;

class AkimboController : public engine::Component {
 public:
  ENGINE_TYPE(AkimboController)

 public:
  static void Reflect(engine::FieldsBuilder<AkimboController>& b);

  engine::Ref<UnitController> unit;
  engine::Ref<engine::Object> leftShoulder, rightShoulder;
  engine::Ref<engine::Object> leftGun, rightGun;
  engine::Ref<engine::Object> leftGunModel, rightGunModel;
  float radius = 0.5f;    // arm length
  float armSpace = 0.1f;  // sideways spread at rest
  engine::Tween leftRecoil, rightRecoil;
  engine::Ref<IKControl> iKControl;
  engine::Ref<engine::CapsuleCollider> leftTarget, rightTarget;

  static constexpr float kFlat = 1e-3f;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  // The unit's model calls it on each shot.
  void Shoot();

 private:
  void Reach(engine::Object& gun, const engine::Object& shoulder, const glm::vec3& aimPoint, float f,
             glm::vec3& direction) const;
  void SetIK(bool on) const;
};

}  // namespace game
