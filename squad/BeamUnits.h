#pragma once
// The kinds whose weapon stays on while they aim:
//   LifeVacuumController  drains everything in a sphere ahead every frame; each `lifeNeeded` damage dealt
//                         heals the squad by 1
//   TelepathController    two lasers on its targets, in bursts of at most 3 s with 0.1 s between
//   CyclopController      one laser kept on the nearest target (kind LaserBeam)
//   RailgunController     charges for 2 s, then fires its laser for 0.5 s
#include "engine/kernel/Routine.h"
#include "squad/UnitController.h"

namespace game {

class LaserController;

class LifeVacuumController : public UnitController {
 public:
  ENGINE_TYPE(LifeVacuumController)

 public:
  static void Reflect(engine::FieldsBuilder<LifeVacuumController>& b);

  float attackRadius = 1.5f;
  float attackSphereOffset = 1.0f;
  float lifeNeeded = 100.0f;
  engine::Ref<engine::ParticleSystem> ps_vacuum;
  bool canAttack = false;
  float damage = 0.1f;
  float lifeCaught = 0.0f;

  void StateChangedCallback(State newState) override;
  void Shoot() override;
  // One frame of the drain.
  void DrainOnce();

 private:
  engine::Routine Drain();
  void StopDrain();
  engine::RoutineHandle drain_;
};

class TelepathController : public UnitController {
 public:
  ENGINE_TYPE(TelepathController)

 public:
  static void Reflect(engine::FieldsBuilder<TelepathController>& b);

  static constexpr float kBurstSeconds = 3.0f;
  static constexpr float kPauseSeconds = 0.1f;

  engine::Ref<LaserController> laserRight, laserLeft;
  bool canShoot = true;
  bool isShooting = false;

  // Every telepath that joins the squad calls up the squad's telepath bubble; each one more makes it pulse
  // more often.
  void OnStart() override;
  void StateChangedCallback(State newState) override;
  void Shoot() override;

 private:
  engine::Routine Burst();
  void HideLasers();
  engine::RoutineHandle burst_;
};

class CyclopController : public UnitController {
 public:
  ENGINE_TYPE(CyclopController)

 public:
  static void Reflect(engine::FieldsBuilder<CyclopController>& b);

  engine::Ref<LaserController> laser;
  bool canAttack = false;

  void StateChangedCallback(State newState) override;
  void Shoot() override;

 private:
  engine::Routine Track();
  void StopBeam();
  engine::RoutineHandle track_;
};

class RailgunController : public UnitController {
 public:
  ENGINE_TYPE(RailgunController)

 public:
  static void Reflect(engine::FieldsBuilder<RailgunController>& b);

  static constexpr float kChargeSeconds = 2.0f;
  static constexpr float kFireSeconds = 0.5f;

  engine::Ref<engine::ParticleSystem> ps_charge;
  engine::Ref<LaserController> laser;

  void Shoot() override;

 private:
  engine::Routine Fire();
};

}  // namespace game
