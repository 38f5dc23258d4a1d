#include "squad/UnitsManager.h"

#include <algorithm>
#include <array>

#include "core/ZqPlayerPrefs.h"
#include "engine/store/SettingsStore.h"
#include "engine/kernel/World.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "flow/RoomController.h"

namespace game {

ENGINE_REGISTER(UnitsManager, engine::Component, "UnitsManager")

namespace {
constexpr std::array<std::string_view, 40> kUnitTypeNames = {"None",
                                                             "Rifle",
                                                             "Shotgun",
                                                             "Sniper",
                                                             "Grenade",
                                                             "DroneOperator",
                                                             "Bazooka",
                                                             "Bow",
                                                             "Akimbo",
                                                             "Flamethrower",
                                                             "Railgun",
                                                             "Minigun",
                                                             "Ninja",
                                                             "Icethrower",
                                                             "CarOperator",
                                                             "Scientist",
                                                             "Detonator",
                                                             "Telepath",
                                                             "LaserDroneOperator",
                                                             "Crossbow",
                                                             "LifeVacuum",
                                                             "LaserBeam",
                                                             "Paladin",
                                                             "FutureSoldier",
                                                             "SkyBeamOperator",
                                                             "FragGrenade",
                                                             "Shuriken",
                                                             "Revolver",
                                                             "AkimboShotgun",
                                                             "AkimboMinigun",
                                                             "Boomerang",
                                                             "MetalArms",
                                                             "Shock",
                                                             "RocketLauncher",
                                                             "HomingMissile",
                                                             "Molotov",
                                                             "Flashbang",
                                                             "Spy",
                                                             "CombatShotgun",
                                                             "Commando"};
}  // namespace

std::string_view UnitTypeName(UnitType type) {
  auto index = static_cast<std::size_t>(type);
  return index < kUnitTypeNames.size() ? kUnitTypeNames[index] : std::string_view{};
}

std::optional<UnitType> ParseUnitType(std::string_view name) {
  for (std::size_t i = 0; i < kUnitTypeNames.size(); ++i)
    if (kUnitTypeNames[i] == name) return static_cast<UnitType>(i);
  return std::nullopt;
}

void UnitsManager::Reflect(engine::FieldsBuilder<UnitsManager>& b) {
  b.Field("maxHealthPoints", &UnitsManager::maxHealthPoints);
  b.Field("heroController", &UnitsManager::heroController);
}

std::string UnitsManager::CountKey(UnitType type) {
  if (type == UnitType::MetalArms) return "MetalArmsAmount";
  if (type == UnitType::Spy) return "SpiesAmount";
  return std::string(UnitTypeName(type)) + "sAmount";
}

namespace {
constexpr const char* kHealthKey = "HealthPoints";
constexpr const char* kMaxHealthKey = "MaxHealthPoints";
// The pool of a new run: the hero's life perk when the perks are in play, else this.
constexpr float kDefaultMaxHealth = 100.0f;
}  // namespace

void UnitsManager::OnCreate() {
  if (UnitsManager* live = Instance.get(); live && live != this && !live->isDestroying()) return;
  Instance = this;
  engine::SettingsStore& store = engine::SettingsStore::Current();
  switch (GameManager::gameMode) {
    case GameMode::Normal:
      maxHealthPoints = store.GetFloat(kMaxHealthKey, kDefaultMaxHealth);
      SetHealthPoints(store.GetFloat(kHealthKey, maxHealthPoints));
      damageLevel = ZqPlayerPrefs::GetInt("DamageLevel", 0);
      shootRateLevel = ZqPlayerPrefs::GetInt("ShootRateLevel", 0);
      speedLevel = ZqPlayerPrefs::GetInt("SpeedLevel", 0);
      break;
    case GameMode::SoloRun:
      maxHealthPoints = kDefaultMaxHealth;
      SetHealthPoints(store.GetFloat(kHealthKey, maxHealthPoints));
      break;
    case GameMode::GoldRoom:
    case GameMode::Endless: SetHealthPoints(maxHealthPoints); break;
  }
  unitsAmount = ZqPlayerPrefs::GetInt(kUnitsAmountKey, 0);
  dronesAmount = ZqPlayerPrefs::GetInt("DronesAmount", 0);
}

void UnitsManager::SetHealthPoints(float value) {
  healthPoints = std::clamp(value, 0.0f, maxHealthPoints);
  if (GameManager::gameMode == GameMode::Normal) engine::SettingsStore::Current().SetFloat(kHealthKey, healthPoints);
}

void UnitsManager::Initialize() {
  initialized = true;
  LevelController* level = LevelController::Instance.get();
  RoomController* room = level ? level->currentRoom.get() : nullptr;
  if (engine::Object* hero = heroController.get()) {
    glm::vec3 at = room && room->respawn ? room->respawn->transform().position() : glm::vec3(0.0f);
    AddUnit(engine::Instantiate(*hero, at, hero->transform().rotation()), false);
  }
  if (GameManager::gameMode != GameMode::Normal) return;
  if (unitsAmount == 0) {
    unitsAmount = 1;
    ZqPlayerPrefs::SetInt(kUnitsAmountKey, 1);
  }
}

void UnitsManager::AddUnit(engine::Object* unit, bool shallSave) {
  if (!unit) return;
  engine::Ref<engine::Object> ref(unit);
  if (std::find(units.begin(), units.end(), ref) != units.end()) return;
  units.push_back(ref);
  if (shallSave) {
    ++unitsAmount;
    ZqPlayerPrefs::SetInt(kUnitsAmountKey, unitsAmount);
  }
}

void UnitsManager::RemoveUnit(engine::Object* unit, bool /*shallSave*/) {
  if (!unit) return;
  engine::Ref<engine::Object> ref(unit);
  if (std::find(deadUnits.begin(), deadUnits.end(), ref) == deadUnits.end()) deadUnits.push_back(ref);
  std::erase(units, ref);
}

void UnitsManager::ResetSquad() {
  engine::SettingsStore& store = engine::SettingsStore::Current();
  store.SetFloat(kMaxHealthKey, kDefaultMaxHealth);
  store.SetFloat(kHealthKey, kDefaultMaxHealth);
  for (const char* key : {"HasShield", "DamageLevel", "ShootRateLevel", "SpeedLevel", kUnitsAmountKey, "DronesAmount"})
    ZqPlayerPrefs::SetInt(key, 0);
  for (int kind = static_cast<int>(UnitType::Rifle); kind <= static_cast<int>(UnitType::Commando); ++kind) {
    auto type = static_cast<UnitType>(kind);
    if (type == UnitType::Paladin || type == UnitType::FutureSoldier || type == UnitType::SkyBeamOperator) continue;
    ZqPlayerPrefs::SetInt(CountKey(type), 0);
  }
}

void UnitsManager::ResurrectUnits(bool /*nova*/) {
  std::vector<engine::Ref<engine::Object>> risen = std::move(deadUnits);
  deadUnits.clear();
  for (auto& unit : risen)
    if (engine::Object* body = unit.get()) {
      body->SetActive(true);
      AddUnit(body, false);
    }
  SetHealthPoints(maxHealthPoints);
}

void UnitsManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

}  // namespace game
