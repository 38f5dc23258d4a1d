#pragma once
// The sticky homing bomb: it speeds up toward its target (or the first enemy it finds in range), sticks
// above it, counts down and blows up, hurting everything around it. With nothing to chase it counts down
// where it is. A target that dies during the countdown cuts it short.
#include "engine/kernel/Routine.h"
#include "engine/media/AudioClip.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class BulletController;
class HapticSource;

class FutureSoliderBulletController : public engine::Component {
 public:
  ENGINE_TYPE(FutureSoliderBulletController)

 public:
  static void Reflect(engine::FieldsBuilder<FutureSoliderBulletController>& b);

  static constexpr float kStickDistance = 0.1f;
  static constexpr float kStickSeconds = 0.3f;
  static constexpr float kShrinkSeconds = 0.3f;
  static constexpr float kNoTargetDelay = 0.1f;
  static constexpr float kBlastShake = 0.7f;

  engine::Ref<BulletController> bulletController;
  engine::Ref<engine::Object> target;
  float maxSpeed = 10.0f;
  float speed = 0.0f;
  engine::Ease speedEase = engine::Ease::InQuad;
  float speedEaseDuration = 2.0f;
  float damage = 10.0f;
  int affectedEntities = 0;
  float detectionRadius = 5.0f;
  float explosionDelay = 2.0f;
  engine::Ref<engine::Object> model;
  engine::Ref<engine::ParticleSystem> ps_flare, ps_sphere, ps_bip, ps_impact, ps_explosion, ps_flames;
  engine::AudioClip novaSound, explosionSound;
  engine::Ref<HapticSource> hapticSource;
  bool isStuck = false;

  void OnStart() override;
  void OnUpdate() override;
  bool countingDown() const { return countingDown_; }

 private:
  void Stick();
  void StartCountdown();
  engine::Routine Countdown();
  void Blast(const glm::vec3& at);
  void PointDown();
  void Play(const engine::AudioClip& clip);
  bool countingDown_ = false;
  bool exploded_ = false;
};

}  // namespace game
