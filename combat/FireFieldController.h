#pragma once
// The burning ground a fire bullet leaves: it burns for `maxLifeTime`, then fades for 0.5 s and is gone.
// Its collider is a trigger tagged "Fire": an enemy walking into it sets itself alight with strength 2
// (the enemy's own trigger rule), whatever `fireStrength` holds.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class CapsuleCollider;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

class FireFieldController : public engine::Component {
 public:
  ENGINE_TYPE(FireFieldController)

 public:
  static void Reflect(engine::FieldsBuilder<FireFieldController>& b);

  static constexpr float kFadeSeconds = 0.5f;

  float maxLifeTime = 3.0f;
  float fireStrength = 0.0f;  // kept for the designers; the enemy's trigger rule burns with 2
  float verticalOffset = 0.05f;
  float lifeTime = 0.0f;
  bool isFading = false;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void FadeOut();

 private:
  engine::Ref<engine::ParticleSystem> fire_;
  engine::Ref<engine::CapsuleCollider> collider_;
  engine::Ref<engine::SpriteRenderer> sprite_;
};

}  // namespace game
