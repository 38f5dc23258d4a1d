#pragma once
// The squad of the level being played: the living units (the hero first), those that died since the last
// revive, the saved count of every unit kind, the one health pool all units share and the squad-wide
// levels, shield, drones and revive. It builds the squad when the level starts, keeps the counts in the
// store so the next room or launch rebuilds the same squad, turns an empty pool into deaths, and after
// every frame decides the run's outcome once no unit is left. Every frame it also lists the enemy
// candidates all units aim from.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/kernel/Event.h"
#include "engine/kernel/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

namespace game {

class CameraController;
class DroneController;
class TelepathShieldController;
class RallyPointController;
class UnitController;

enum class UnitType {
  None = 0,
  Rifle,
  Shotgun,
  Sniper,
  Grenade,
  DroneOperator,
  Bazooka,
  Bow,
  Akimbo,
  Flamethrower,
  Railgun,
  Minigun,
  Ninja,
  Icethrower,
  CarOperator,
  Scientist,
  Detonator,
  Telepath,
  LaserDroneOperator,
  Crossbow,
  LifeVacuum,
  LaserBeam,
  Paladin,
  FutureSoldier,
  SkyBeamOperator,
  FragGrenade,
  Shuriken,
  Revolver,
  AkimboShotgun,
  AkimboMinigun,
  Boomerang,
  MetalArms,
  Shock,
  RocketLauncher,
  HomingMissile,
  Molotov,
  Flashbang,
  Spy,
  CombatShotgun,
  Commando
};

// The enumerator name ("Rifle"); "" for a value outside the enumeration.
std::string_view UnitTypeName(UnitType type);
// Exact, case-sensitive match of an enumerator name.
std::optional<UnitType> ParseUnitType(std::string_view name);

class UnitsManager : public engine::Component {
 public:
  ENGINE_TYPE(UnitsManager)

 public:
  static inline engine::Ref<UnitsManager> Instance;

  static void Reflect(engine::FieldsBuilder<UnitsManager>& b);

  static constexpr const char* kUnitsAmountKey = "UnitsAmount";
  static constexpr const char* kHealthKey = "HealthPoints";
  static constexpr const char* kMaxHealthKey = "MaxHealthPoints";

  // One row of the kinds table: how a kind is counted, saved, created and built.
  struct Kind {
    UnitType type;
    int UnitsManager::*count;
    const char* countKey;
    const char* temporaryKey;  // the one-run loan of a premium kind; nullptr for the others
    int templateIndex;         // -1: counted and saved but never built
    int buildPosition;
    const char* cardTitle;  // the stem of the kind's card keys; "" for a kind without a card
  };
  // The 39 kinds in enumeration order; nullptr for None or a value outside the enumeration.
  static const Kind* KindOf(UnitType type);
  static std::string CountKey(UnitType type);
  // The key of a kind's card level ("RIFLELevel"); "" for a kind without a card.
  static std::string CardLevelKey(UnitType type);

  // ---- squad levels (saved in Normal runs) ----
  int damageLevel = 0, shootRateLevel = 0, speedLevel = 0;
  // The most a gold upgrade button sells of each (designers' data).
  int maximumShootRateLevel = 10, maximumDamageLevel = 10, maximumUnitsAmount = 30;
  engine::Event<> OnDamageUpgraded, OnShootRateUpgraded, OnSpeedUpgraded;

  // ---- the shared health pool ----
  float maxHealthPoints = 100.0f;
  float healthPoints = 100.0f;
  engine::Event<float> OnHealthPointsChanged;

  bool hasShield = false;
  float invulnerabilityDuration = 1.0f;
  // The template the hero is made from; never the living hero.
  engine::Ref<UnitController> heroController;
  // Template i is a unit of the kind whose template index is i.
  std::vector<engine::Ref<UnitController>> unitPrefabs;
  engine::Ref<DroneController> dronePrefab;
  engine::Ref<TelepathShieldController> telepathShield;
  // The living squad, the hero first; and every unit removed since the last revive, in order of death.
  std::vector<engine::Ref<UnitController>> units;
  std::vector<engine::Ref<UnitController>> deadUnits;
  int unitsAmount = 0;
  int dronesAmount = 0;
  int riflesAmount = 0, shotgunsAmount = 0, snipersAmount = 0, grenadesAmount = 0, operatorsAmount = 0,
      bazookasAmount = 0, bowsAmount = 0, akimbosAmount = 0, flamethrowersAmount = 0, railgunsAmount = 0,
      minigunsAmount = 0, ninjasAmount = 0, icethrowersAmount = 0, carOperatorsAmount = 0,
      scientistsAmount = 0, detonatorsAmount = 0, telepathsAmount = 0, laserDroneOperatorsAmount = 0,
      crossbowsAmount = 0, lifeVacuumsAmount = 0, laserBeamsAmount = 0, paladinsAmount = 0,
      futureSoldiersAmount = 0, skyBeamOperatorsAmount = 0, fragGrenadesAmount = 0, shurikensAmount = 0,
      revolversAmount = 0, akimboShotgunsAmount = 0, akimboMinigunsAmount = 0, boomerangsAmount = 0,
      metalArmsAmount = 0, shocksAmount = 0, rocketLaunchersAmount = 0, homingMissilesAmount = 0,
      molotovsAmount = 0, flashbangsAmount = 0, spiesAmount = 0, combatShotgunsAmount = 0,
      commandosAmount = 0;
  engine::Ref<RallyPointController> rallyPointController;
  // The squad camera, which frames every unit of the squad.
  engine::Ref<CameraController> cameraController;
  float reviveNovaRadius = 5.0f;
  float reviveNovaKnockBackStrength = 3.0f;
  int reviveNovaTargets = 0;
  engine::Ref<engine::ParticleSystem> reviveEffect;
  bool isHardcoreMode = false;
  // Set by the split mode's gates: a unit that dies meanwhile leaves the scene 3 s later.
  bool depopUnits = false;
  // This frame's enemy candidates (their position nodes), nearest to the squad's middle first.
  std::vector<engine::Ref<engine::Object>> squadTargets;
  engine::Ref<engine::Object> effectDodge;
  bool initialized = false;

  // The saved count of a kind; 0 for a kind without a count.
  int Count(UnitType type) const;

  void OnCreate() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

  float HealthPoints() const { return healthPoints; }
  // Clamped to [0, maxHealthPoints]; every assignment raises OnHealthPointsChanged.
  void SetHealthPoints(float value);
  void HealthPointChangedCallback(float newValue);

  // Builds the squad once the level and its first room stand.
  void Initialize();
  void Uninitialize();
  void AddUnit(UnitController* unit, bool shallSave);
  void RemoveUnit(UnitController* unit, bool shallSave);
  void RecruitUnit(const UnitController& unitTemplate);
  UnitController* RecruitUnitRet(const UnitController& unitTemplate);
  // In the squad for this level only.
  void RecruitUnitTemporarly(const UnitController& unitTemplate);
  // The first living unit of the kind that is not the hero dies, without touching the saved counts.
  void KillUnit(UnitType unitTypeToKill);
  // The same unit, dying with its saved count lowered.
  void KillUnitDebugMenu(UnitType unitTypeToKill);
  UnitController* SpawnHero();
  // A new run: the stored squad of the run is cleared (the premium kinds' counts survive).
  void ResetSquad();
  std::vector<engine::Ref<engine::Object>> GetNearestSquadTargets() const;
  // Where the living units stand, in squad order.
  std::vector<glm::vec3> UnitPositions() const;
  // The mean x and z of the units, at the rally point's height.
  glm::vec3 GetMiddlePosition() const;

  // ---- upgrades, shield, drones, revive ----
  void UpgradeDamage(bool shallSave);
  void UpgradeShootRate(bool shallSave);
  void UpgradeSpeed(bool shallSave);
  int DamageLevel() const { return damageLevel; }
  int ShootRateLevel() const { return shootRateLevel; }
  int SpeedLevel() const { return speedLevel; }
  void SetDamageLevel(int level);
  void SetShootRateLevel(int level);
  void SetSpeedLevel(int level);
  void GetShield(bool shallSave);
  void LoseShield();
  void GetDrone(bool shallSave);
  // Each request makes the telepath bubble pulse more often, and wakes it when it sleeps.
  void UseTelepathShield();
  // The short window after a hit in which nothing hurts the squad; several may overlap.
  engine::Routine Invulnerability();
  void TriggerInvulnerability();
  // Every unit that died comes back, the hero first, then the others in the order they died, with the
  // pool full and the saved drones; with `nova` a shock wave empties the enemies around the rally point.
  void ResurrectUnits(bool nova);
  void UpgradeAttractionRange();
  void UpgradeMaxHP(int value);

 private:
  UnitController* CreateUnit(const UnitController& unitTemplate);
  UnitController* FirstKillable(UnitType type) const;
  void PlaceRallyPoint();
  void ChangeCount(UnitController& unit, int delta);
  void DecideOutcome();
  void ReviveNova();
  engine::Subscription healthSubscription_;
  mutable std::vector<engine::Collider*> overlapping_;  // reused by the per-frame query
};

}  // namespace game

#define VELMORAND_UNIT_TYPE_NAME(kind) \
  { #kind, game::UnitType::kind }
ENGINE_ENUM_NAMES(game::UnitType, VELMORAND_UNIT_TYPE_NAME(None), VELMORAND_UNIT_TYPE_NAME(Rifle),
                  VELMORAND_UNIT_TYPE_NAME(Shotgun), VELMORAND_UNIT_TYPE_NAME(Sniper),
                  VELMORAND_UNIT_TYPE_NAME(Grenade), VELMORAND_UNIT_TYPE_NAME(DroneOperator),
                  VELMORAND_UNIT_TYPE_NAME(Bazooka), VELMORAND_UNIT_TYPE_NAME(Bow),
                  VELMORAND_UNIT_TYPE_NAME(Akimbo), VELMORAND_UNIT_TYPE_NAME(Flamethrower),
                  VELMORAND_UNIT_TYPE_NAME(Railgun), VELMORAND_UNIT_TYPE_NAME(Minigun),
                  VELMORAND_UNIT_TYPE_NAME(Ninja), VELMORAND_UNIT_TYPE_NAME(Icethrower),
                  VELMORAND_UNIT_TYPE_NAME(CarOperator), VELMORAND_UNIT_TYPE_NAME(Scientist),
                  VELMORAND_UNIT_TYPE_NAME(Detonator), VELMORAND_UNIT_TYPE_NAME(Telepath),
                  VELMORAND_UNIT_TYPE_NAME(LaserDroneOperator), VELMORAND_UNIT_TYPE_NAME(Crossbow),
                  VELMORAND_UNIT_TYPE_NAME(LifeVacuum), VELMORAND_UNIT_TYPE_NAME(LaserBeam),
                  VELMORAND_UNIT_TYPE_NAME(Paladin), VELMORAND_UNIT_TYPE_NAME(FutureSoldier),
                  VELMORAND_UNIT_TYPE_NAME(SkyBeamOperator), VELMORAND_UNIT_TYPE_NAME(FragGrenade),
                  VELMORAND_UNIT_TYPE_NAME(Shuriken), VELMORAND_UNIT_TYPE_NAME(Revolver),
                  VELMORAND_UNIT_TYPE_NAME(AkimboShotgun), VELMORAND_UNIT_TYPE_NAME(AkimboMinigun),
                  VELMORAND_UNIT_TYPE_NAME(Boomerang), VELMORAND_UNIT_TYPE_NAME(MetalArms),
                  VELMORAND_UNIT_TYPE_NAME(Shock), VELMORAND_UNIT_TYPE_NAME(RocketLauncher),
                  VELMORAND_UNIT_TYPE_NAME(HomingMissile), VELMORAND_UNIT_TYPE_NAME(Molotov),
                  VELMORAND_UNIT_TYPE_NAME(Flashbang), VELMORAND_UNIT_TYPE_NAME(Spy),
                  VELMORAND_UNIT_TYPE_NAME(CombatShotgun), VELMORAND_UNIT_TYPE_NAME(Commando))
#undef VELMORAND_UNIT_TYPE_NAME
