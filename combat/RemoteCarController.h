#pragma once
// A small explosive car sent by its operator: every 0.05 s it picks the nearest target in `range` and
// drives there; it blows up on touching an enemy, or where it stands when no target is left. The blast
// loses `explosionDamageFalloff` per metre. When its operator falls it stops dead, harmless.
#include "engine/kernel/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class Collider;
class NavMeshAgent;
class ParticleSystem;
}  // namespace engine

namespace game {

class RemoteCarController : public engine::Component {
 public:
  ENGINE_TYPE(RemoteCarController)

 public:
  static void Reflect(engine::FieldsBuilder<RemoteCarController>& b);

  static constexpr float kRetargetSeconds = 0.05f;

  engine::Ref<engine::NavMeshAgent> agent;
  float range = 6.0f;
  float explosionRange = 6.0f;
  float explosionDamage = 10.0f;
  float explosionDamageFalloff = 5.0f;  // per metre
  int targets = 0;
  bool active = true;
  engine::Ref<engine::ParticleSystem> ps_explosion;

  void OnStart() override;
  void OnContactEnter(const engine::Contact& contact) override;

  // Starts the chase.
  void Attack();
  // Stops where it is, without collisions.
  void Deactivate();
  void Explode();
  // The nearest object in range on the target layers (the first found wins a tie); none when empty.
  engine::Object* GetRandomClosestTarget();
  // The blast's damage at a distance.
  float DamageAt(float distance) const;
  bool hasExploded() const { return exploded_; }

 private:
  engine::Routine UpdateTargetPosition();
  engine::Ref<engine::Collider> collider_;
  bool exploded_ = false;
};

}  // namespace game
