#pragma once
// The fragmentation grenade: a bullet that, the first frame it starts to fall, bursts into fragments
// thrown out evenly around it and then explodes as a bullet does. Each fragment hops away and blows up
// where it lands.
#include "combat/BulletController.h"
#include "engine/tween/Ease.h"

namespace game {

class FragmentController;

class FragGrenadeController : public BulletController {
 public:
  ENGINE_TYPE(FragGrenadeController)

 public:
  static void Reflect(engine::FieldsBuilder<FragGrenadeController>& b);

  float previousY = 0.0f;
  bool hasFragemented = false;
  float fragmentRadius = 1.5f;
  int numberOfFragments = 6;
  engine::Ref<FragmentController> fragmentPrefab;
  engine::Ease ease = engine::Ease::OutQuad;

  void OnUpdate() override;
  // Throws the fragments and explodes.
  void Burst();
  // The yaw of fragment `index` in whole degrees: 360 divided evenly, the division truncated.
  static int FragmentYaw(int index, int fragments);
};

class FragmentController : public engine::Component {
 public:
  ENGINE_TYPE(FragmentController)

 public:
  static void Reflect(engine::FieldsBuilder<FragmentController>& b);

  engine::Ref<engine::ParticleSystem> ps_explosion;
  int affectedEntities = 0;  // kept for the designers: the blast reaches every layer
  float radius = 0.3f;
  float damage = 1.0f;

  // Hops to `end` and explodes on landing.
  void Launch(const glm::vec3& end, float duration, engine::Ease ease);
  void Explode();
};

}  // namespace game
