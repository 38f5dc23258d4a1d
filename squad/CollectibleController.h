#pragma once
// A floating pickup of a level: coins, heals, gems, perks, keys and seasonal currency. It pops out of where
// it was dropped, lands, floats and spins, flies to the hero once the hero comes near, and is taken when the
// hero touches it; the hero's side of that touch grants what it carries. Only the hero takes pickups, and a
// heal waits on the ground while the squad is at full health.
#include <vector>

#include "engine/kernel/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class AudioSource;
class Collider;
class ParticleSystem;
}  // namespace engine

namespace game {

class UnitController;

enum class CollectibleType {
  None = 0,
  Coin = 1,
  Heal = 2,
  Lootbox = 3,
  gem = 4,
  Perk = 5,
  Key = 6,
  Blister = 7,
  SeasonalCurrency = 8
};

enum class CollectiblePerk { Drone = 0, FireRate = 1, Shield = 2, Damage = 3, Speed = 4 };

class CollectibleController : public engine::Component {
 public:
  ENGINE_TYPE(CollectibleController)

 public:
  static void Reflect(engine::FieldsBuilder<CollectibleController>& b);

  CollectibleType type = CollectibleType::Coin;
  CollectiblePerk perk = CollectiblePerk::Drone;
  int value = 10;
  float attractionSpeed = 12.0f;
  // Dropped by a chest or a coin reward: no bounce, no floating.
  bool isFromChest = false;
  // Its coins go to the saved wallet; it lands a little after its bounce.
  bool isFromPerks = false;
  engine::AnimationCurve bounceCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
  float bounceDuration = 0.5f;
  float bounceRadius = 1.0f;
  float rotationSpeed = 90.0f, levitationSpeed = 2.0f, levitationAmplitude = 0.1f, levitationOffset = 0.3f;
  engine::Ref<engine::Object> pivot;
  // One visual per seasonal event, for seasonal currency.
  std::vector<engine::Ref<engine::Object>> visualVariants;
  engine::Ref<engine::ParticleSystem> pickUpEffect;  // template
  engine::Ref<engine::Object> perk_drone, perk_firerate, perk_shield, perk_damage, perk_speed;
  // The unit the pickup is flying to, or none.
  engine::Ref<UnitController> targetUnit;
  // The contact collider, off until the pickup has landed.
  engine::Ref<engine::Collider> sphereCollider;
  engine::Ref<engine::AudioSource> audioSource;
  bool hasLanded = false;
  // Its effect was granted: a second touch grants nothing.
  bool hasBeenPickedUp = false;
  // Taken: its collider is off and it is about to vanish.
  bool isCollect = false;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnContactEnter(const engine::Contact& contact) override;

  // A perk pickup shows the perk it carries; other kinds ignore it.
  void SetPerk(CollectiblePerk perkType);
  // Removes the pickup after `time` seconds unless it is flying to a unit by then.
  void SetForDestruction(float time);
  void Land();

 private:
  engine::Routine Bounce();
  // Whether the pickup goes to the hero now: always, except a heal while the squad is at full health.
  bool IsAttractable() const;
  static bool IsHero(const engine::Collider& collider);
  engine::RoutineHandle bounce_;
  bool bouncing_ = false;
};

// A marker on a child of a pickup: it records the pickup it belongs to.
class CollectiblePickUpTrigger : public engine::Component {
 public:
  ENGINE_TYPE(CollectiblePickUpTrigger)

 public:
  engine::Ref<CollectibleController> collectibleController;
  void OnStart() override;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::CollectibleType, {"None", game::CollectibleType::None},
                  {"Coin", game::CollectibleType::Coin}, {"Heal", game::CollectibleType::Heal},
                  {"Lootbox", game::CollectibleType::Lootbox}, {"gem", game::CollectibleType::gem},
                  {"Perk", game::CollectibleType::Perk}, {"Key", game::CollectibleType::Key},
                  {"Blister", game::CollectibleType::Blister},
                  {"SeasonalCurrency", game::CollectibleType::SeasonalCurrency})
ENGINE_ENUM_NAMES(game::CollectiblePerk, {"Drone", game::CollectiblePerk::Drone},
                  {"FireRate", game::CollectiblePerk::FireRate}, {"Shield", game::CollectiblePerk::Shield},
                  {"Damage", game::CollectiblePerk::Damage}, {"Speed", game::CollectiblePerk::Speed})
