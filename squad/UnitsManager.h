#pragma once
// The squad roster of a run: the living units, those that died since the last revive, the saved recruit
// count and the shared health pool. The squad levels, shield, drones and the unit behaviours build on it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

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

  int unitsAmount = 0;
  int dronesAmount = 0;
  int damageLevel = 0;
  int shootRateLevel = 0;
  int speedLevel = 0;
  float maxHealthPoints = 100.0f;
  float healthPoints = 100.0f;
  // The template the hero is created from when the squad is built; none builds no hero.
  engine::Ref<engine::Object> heroController;
  // The living squad (unit objects), the hero first; and the units removed since the last revive.
  std::vector<engine::Ref<engine::Object>> units;
  std::vector<engine::Ref<engine::Object>> deadUnits;
  bool initialized = false;

  // The saved count key of a kind: its name + "sAmount", with the two irregular plurals.
  static std::string CountKey(UnitType type);

  void OnCreate() override;
  void OnDestroy() override;

  float HealthPoints() const { return healthPoints; }
  // Clamped to [0, maxHealthPoints]; kept in the store in Normal mode.
  void SetHealthPoints(float value);

  // Builds the squad once the level and its first room stand: the hero at the current room's respawn point
  // and, in Normal mode, at least one saved recruit.
  void Initialize();
  void AddUnit(engine::Object* unit, bool shallSave);
  void RemoveUnit(engine::Object* unit, bool shallSave);
  // A new run: the stored squad of the run is cleared (the premium kinds' counts survive).
  void ResetSquad();
  // The revive: every unit that died comes back, in the order it died, with the pool full again.
  void ResurrectUnits(bool nova);
};

}  // namespace game
