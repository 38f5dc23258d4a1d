#pragma once
// The kinds that fire projectiles of their own or more than the base shot:
//   ShockController           a charge cue on the fire clock; the shot, then 0.1 s later a volley from
//                             every canon
//   IcethrowerController      the flame shot with an ice cone
//   HomingMissileController   one missile per launcher, each at a random visible target, 0.05 s apart
//   MinigunController         the fire rate winds up shot by shot and drops at every new aim
//   ScientistController       a poison vial beside the shot
//   BoomerangUnitController   a boomerang beside the shot
//   MolotovController         the base shot (the fire comes from its bullet)
#include <vector>

#include "engine/kernel/Routine.h"
#include "squad/UnitController.h"

namespace game {

class BoomerangController;
class HomingMissile;
class VialBulletController;

class ShockController : public UnitController {
 public:
  ENGINE_TYPE(ShockController)

 public:
  static void Reflect(engine::FieldsBuilder<ShockController>& b);

  static constexpr float kReadyAt = 0.8f;
  static constexpr float kVolleyDelay = 0.1f;
  static constexpr float kVolleyShake = 0.3f;

  engine::Ref<engine::ParticleSystem> ps_anticipation, ps_impact, ps_lightning, ps_lightning_ready;
  bool shownImpact = false;

  void OnUpdate() override;
  void Shoot() override;
  void Volley();

 private:
  engine::Routine ShotSequence();
};

class IcethrowerController : public UnitController {
 public:
  ENGINE_TYPE(IcethrowerController)

 public:
  static void Reflect(engine::FieldsBuilder<IcethrowerController>& b);

  engine::Ref<engine::ParticleSystem> ps_icethrower;

  void StateChangedCallback(State newState) override;
  void Shoot() override;
};

class HomingMissileController : public UnitController {
 public:
  ENGINE_TYPE(HomingMissileController)

 public:
  static void Reflect(engine::FieldsBuilder<HomingMissileController>& b);

  std::vector<engine::Ref<engine::Object>> launchers;
  float pauseBetweenLaunches = 0.05f;
  engine::Ref<HomingMissile> homingMisilePrefab;

  void Shoot() override;

 private:
  engine::Routine Launch();
};

class MinigunController : public UnitController {
 public:
  ENGINE_TYPE(MinigunController)

 public:
  static void Reflect(engine::FieldsBuilder<MinigunController>& b);

  static constexpr float kBarrelStep = 30.0f;

  engine::Ref<engine::Object> minigunTurret;
  float ramp = 0.2f;
  float originalShootRate = 1.0f;

  void OnStart() override;
  void StateChangedCallback(State newState) override;
  void Shoot() override;
};

class ScientistController : public UnitController {
 public:
  ENGINE_TYPE(ScientistController)

 public:
  static void Reflect(engine::FieldsBuilder<ScientistController>& b);

  engine::Ref<VialBulletController> vialBulletController;

  void Shoot() override;
};

class BoomerangUnitController : public UnitController {
 public:
  ENGINE_TYPE(BoomerangUnitController)

 public:
  static void Reflect(engine::FieldsBuilder<BoomerangUnitController>& b);

  static constexpr float kThrowHeight = 0.9f;

  engine::Ref<BoomerangController> boomerang;

  void Shoot() override;
};

class MolotovController : public UnitController {
 public:
  ENGINE_TYPE(MolotovController)
};

}  // namespace game
