#pragma once
// The two melee kinds. A shot starts a swing: the unit's model leaves the unit, dashes to its target and
// strikes, then jumps on from enemy to enemy for as long as one is in sight (a link every 0.6 s), and
// finally comes back. Shots that come while a swing runs only refresh the damage.
//   MetalArmsController  strikes everything around the strike point and knocks it back
//   NinjaController      strikes its target alone and shocks it; damage by its card
#include "engine/kernel/Routine.h"
#include "engine/media/AudioClip.h"
#include "engine/tween/Tween.h"
#include "squad/UnitController.h"

namespace game {

class MetalArmsController : public UnitController {
 public:
  ENGINE_TYPE(MetalArmsController)

 public:
  static void Reflect(engine::FieldsBuilder<MetalArmsController>& b);

  static constexpr float kDashSeconds = 0.4f;
  static constexpr float kStrikeWait = 0.3f;
  static constexpr float kReturnSeconds = 0.3f;

  float swingRange = 1.0f;
  int affectedEntities = 0;
  engine::Ref<engine::Object> katana;
  engine::Ref<engine::ParticleSystem> swordSlash;
  engine::AudioClip punchSound;
  engine::Ref<engine::ParticleSystem> movementTrail;
  float damage = 0.0f;
  bool canAttack = true;
  bool canJumpCloseEnemies = true;

  void StateChangedCallback(State newState) override;
  void Shoot() override;
  void Die(bool shallSave) override;

 protected:
  virtual float ShotDamage();
  virtual const engine::AudioClip& StrikeClip() const { return punchSound; }
  // The dash onto the first target and onto each next one.
  virtual void FirstDash(engine::Object& model, engine::Object& target);
  virtual void ChainDash(engine::Object& model, engine::Object& target);
  // One strike at the target (the strike point is the model's position).
  virtual void Strike(engine::Object& target);

  engine::Tween currentMove;

 private:
  engine::Routine Swing();
  void ReturnModel();
  void SetTriggers(const char* name);
  engine::RoutineHandle swing_;
};

class NinjaController : public MetalArmsController {
 public:
  ENGINE_TYPE(NinjaController)

 public:
  static void Reflect(engine::FieldsBuilder<NinjaController>& b);

  static constexpr float kShock = 0.5f;

  engine::AudioClip slashSound;

 protected:
  float ShotDamage() override;
  const engine::AudioClip& StrikeClip() const override { return slashSound; }
  void FirstDash(engine::Object& model, engine::Object& target) override;
  void ChainDash(engine::Object& model, engine::Object& target) override;
  void Strike(engine::Object& target) override;
};

}  // namespace game
