#pragma once
// The player's own character, always the first unit of the squad. It fights through the unit base and adds
// its own: its body is the skin the player wears, its fire rate follows the hero's FireRate perk, it wakes
// the inert enemies placed around it, it aims at unopened chests when no enemy is in view, and it alone
// takes the level's pickups. It shoots as a rifle unit with the hero's bullets.
#include <vector>

#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "squad/UnitController.h"

namespace engine {
class Collider;
}

namespace game {

class HeroManager;
class SkinScript_Hero;

class HeroController : public UnitController {
  ENGINE_TYPE(HeroController)

 public:
  static void Reflect(engine::FieldsBuilder<HeroController>& b);

  static constexpr float kEndlessActivationRadius = 40.0f;

  engine::Ref<HeroManager> heroM;
  // The mount the skin is built under, and the weapon moved onto the skin's hand.
  engine::Ref<engine::Object> parentModel;
  engine::Ref<engine::Object> weaponObj;
  float enemyActivationRadius = 10.0f;
  // Worn when there is no hero manager (a game scene started on its own).
  engine::Ref<SkinScript_Hero> skinDefault;
  engine::Ref<SkinScript_Hero> currentSkin;

  void OnCreate() override;
  void Initialize() override;
  void OnStart() override;
  void OnUpdate() override;
  engine::Object* GetNearestVisibleTarget(int index) override;

  // Builds the worn skin under the mount and takes its bones.
  void GetSkin();
  // Wakes every inert enemy within the activation radius.
  void CheckForDisabledEnemies();
  static bool hasEnemyInTargets(const std::vector<engine::Collider*>* colliders);
  void SwitchType(UnitType newType) { SetType(newType); }

 private:
  std::vector<engine::Collider*> nearby_;  // reused by the per-frame queries
};

}  // namespace game
