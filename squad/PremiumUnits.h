#pragma once
// The three premium kinds, each with a weapon of its own over the premium scaling:
//   PaladinController          leaps onto its target with a hammer: full damage within 1, half damage and a
//                              knock-back within 2; comes back 2 s later
//   FutureSoldierController    adds a sticky homing bomb to each shot
//   SkyBeamOperatorController  charges for `chargeTime`, then calls a sky beam down in front of the target
#include <vector>

#include "engine/kernel/Routine.h"
#include "engine/media/AudioClip.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "squad/PremiumUnitController.h"

namespace engine {
class TrailRenderer;
}

namespace game {

class BeamController;
class FutureSoliderBulletController;

class PaladinController : public PremiumUnitController {
 public:
  ENGINE_TYPE(PaladinController)

 public:
  static void Reflect(engine::FieldsBuilder<PaladinController>& b);

  static constexpr float kJumpHeight = 2.5f;
  static constexpr float kSmashShake = 0.7f;
  static constexpr float kComeBackDelay = 2.0f;
  static constexpr float kHomeDistance = 0.5f;
  static constexpr float kReattachSeconds = 0.2f;

  engine::AnimationCurve jumpEase = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float jumpDuration = 0.82f;
  engine::Ref<engine::Object> hammerHead;
  engine::Ref<engine::ParticleSystem> hammerPoof, landPoof, hitDecal, smashGoo;
  engine::Ref<engine::TrailRenderer> hammerTrail;
  float impactRadius = 1.0f;
  float knockbackRadius = 2.0f;
  bool canAttack = true;
  bool isComingBack = false;
  float bulletDamage = 0.0f;
  engine::AudioClip swingClip, smashClip;

  void OnUpdate() override;
  void Shoot() override;
  void Die(bool shallSave) override;
  // The landing: the effects, then the blow.
  void SmashEffect();
  void Smash();

 private:
  engine::Tween leap_;
};

class FutureSoldierController : public PremiumUnitController {
 public:
  ENGINE_TYPE(FutureSoldierController)

 public:
  static void Reflect(engine::FieldsBuilder<FutureSoldierController>& b);

  engine::Ref<FutureSoliderBulletController> futureSoldierBulletPrefab;
  engine::Ref<engine::ParticleSystem> ps_nova;
  std::vector<engine::Ref<engine::ParticleSystem>> ps_propulsors;
  std::vector<engine::Ref<FutureSoliderBulletController>> missiles;

  void StateChangedCallback(State newState) override;
  void Shoot() override;
};

class SkyBeamOperatorController : public PremiumUnitController {
 public:
  ENGINE_TYPE(SkyBeamOperatorController)

 public:
  static void Reflect(engine::FieldsBuilder<SkyBeamOperatorController>& b);

  engine::Ref<BeamController> beam;
  engine::Ref<engine::ParticleSystem> ps_charge;
  float chargeTime = 1.0f;
  std::vector<engine::Ref<BeamController>> beams;

  void StateChangedCallback(State newState) override;
  void Shoot() override;

 private:
  engine::Routine CallBeam(glm::vec3 spot);
};

}  // namespace game
