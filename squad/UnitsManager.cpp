/*
 * Holds the squad of a run: the living units, the stored counts by kind, the health pool they
 * share, the upgrade levels, the shield and the drones. OnCreate reads the stored values and
 * Initialize builds units from them, so it has to come second. Each frame refreshes one list of
 * enemy candidates for the whole squad, and the late step decides the outcome once no unit is
 * left. An empty pool sends the units to the Dead state through the health event; units that leave
 * wait in deadUnits until ResurrectUnits brings them back.
 */
#include "squad/UnitsManager.h"

#include <algorithm>

#include "combat/DroneController.h"
#include "combat/EnemyController.h"
#include "combat/ShieldController.h"
#include "combat/TelepathShieldController.h"
#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/store/SettingsStore.h"
#include "flow/CameraController.h"
#include "flow/GameManager.h"
#include "flow/LevelController.h"
#include "flow/RoomController.h"
#include "flow/RunKeys.h"
#include "flow/ZoneController.h"
#include "shop/VIPManager.h"
#include "squad/HealthBarController.h"
#include "squad/HeroManager.h"
#include "squad/RallyPointController.h"
#include "squad/UnitController.h"

namespace game {

ENGINE_REGISTER(UnitsManager, engine::Component, "UnitsManager")

std::string_view UnitTypeName(UnitType type) {
  for (auto& [name, value] : engine::EnumNames<UnitType>::Names())
    if (value == type) return name;
  // A value without a registered name gives an empty view, so the caller needs no failure path.
  return {};
}

// The match is exact, case included; an unknown text gives no value rather than a default kind.
std::optional<UnitType> ParseUnitType(std::string_view name) {
  for (auto& [text, value] : engine::EnumNames<UnitType>::Names())
    if (name == text) return value;
  return std::nullopt;
}

namespace {

using M = UnitsManager;
// The kinds table. The premium kinds (template indices 20 to 22) are built after all others.
const std::array<UnitsManager::Kind, 39> kKinds = {{
    {UnitType::Rifle, &M::riflesAmount, "RiflesAmount", nullptr, 0, 1, "RIFLE"},
    {UnitType::Shotgun, &M::shotgunsAmount, "ShotgunsAmount", nullptr, 1, 2, "SHOTGUN"},
    {UnitType::Sniper, &M::snipersAmount, "SnipersAmount", nullptr, 2, 3, "SNIPER"},
    {UnitType::Grenade, &M::grenadesAmount, "GrenadesAmount", nullptr, 3, 4, "GRENADE"},
    {UnitType::DroneOperator, &M::operatorsAmount, "DroneOperatorsAmount", nullptr, 4, 5, "DRONE OPERATOR"},
    {UnitType::Bazooka, &M::bazookasAmount, "BazookasAmount", nullptr, -1, 0, ""},
    {UnitType::Bow, &M::bowsAmount, "BowsAmount", nullptr, 5, 6, "SHOCKBOW"},
    {UnitType::Akimbo, &M::akimbosAmount, "AkimbosAmount", nullptr, 6, 7, "AKIMBO"},
    {UnitType::Flamethrower, &M::flamethrowersAmount, "FlamethrowersAmount", nullptr, 7, 8, "FLAMETHROWER"},
    {UnitType::Railgun, &M::railgunsAmount, "RailgunsAmount", nullptr, 19, 20, "RAILGUN"},
    {UnitType::Minigun, &M::minigunsAmount, "MinigunsAmount", nullptr, 8, 9, "MINIGUN"},
    {UnitType::Ninja, &M::ninjasAmount, "NinjasAmount", nullptr, 9, 10, "NINJA"},
    {UnitType::Icethrower, &M::icethrowersAmount, "IcethrowersAmount", nullptr, 10, 11, "ICETHROWER"},
    {UnitType::CarOperator, &M::carOperatorsAmount, "CarOperatorsAmount", nullptr, 14, 15, "CAR OPERATOR"},
    {UnitType::Scientist, &M::scientistsAmount, "ScientistsAmount", nullptr, 12, 13, "SCIENTIST"},
    {UnitType::Detonator, &M::detonatorsAmount, "DetonatorsAmount", nullptr, 11, 12, "DETONATOR"},
    {UnitType::Telepath, &M::telepathsAmount, "TelepathsAmount", nullptr, 13, 14, "TELEPATH"},
    {UnitType::LaserDroneOperator, &M::laserDroneOperatorsAmount, "LaserDroneOperatorsAmount", nullptr, 15,
     16, "LASER DRONE OPERATOR"},
    {UnitType::Crossbow, &M::crossbowsAmount, "CrossbowsAmount", nullptr, 16, 17, "CROSSBOW"},
    {UnitType::LifeVacuum, &M::lifeVacuumsAmount, "LifeVacuumsAmount", nullptr, 17, 18, "LIFE VACUUM"},
    {UnitType::LaserBeam, &M::laserBeamsAmount, "LaserBeamsAmount", nullptr, 18, 19, "LASER BEAM"},
    {UnitType::Paladin, &M::paladinsAmount, "PaladinsAmount", "TempPaladinsAmount", 20, 36, "PALADIN"},
    {UnitType::FutureSoldier, &M::futureSoldiersAmount, "FutureSoldiersAmount", "TempFutureSoldiersAmount",
     21, 37, "FUTURE SOLDIER"},
    {UnitType::SkyBeamOperator, &M::skyBeamOperatorsAmount, "SkyBeamOperatorsAmount",
     "TempSkyBeamOperatorsAmount", 22, 38, "SKY BEAM OPERATOR"},
    {UnitType::FragGrenade, &M::fragGrenadesAmount, "FragGrenadesAmount", nullptr, 23, 21, "FRAG GRENADE"},
    {UnitType::Shuriken, &M::shurikensAmount, "ShurikensAmount", nullptr, 24, 22, "SHURIKEN"},
    {UnitType::Revolver, &M::revolversAmount, "RevolversAmount", nullptr, 25, 23, "REVOLVER"},
    {UnitType::AkimboShotgun, &M::akimboShotgunsAmount, "AkimboShotgunsAmount", nullptr, 26, 24,
     "AKIMBO SHOTGUN"},
    {UnitType::AkimboMinigun, &M::akimboMinigunsAmount, "AkimboMinigunsAmount", nullptr, 27, 25,
     "AKIMBO MINIGUN"},
    {UnitType::Boomerang, &M::boomerangsAmount, "BoomerangsAmount", nullptr, 28, 26, "BOOMERANG"},
    {UnitType::MetalArms, &M::metalArmsAmount, "MetalArmsAmount", nullptr, 29, 27, "METAL ARMS"},
    {UnitType::Shock, &M::shocksAmount, "ShocksAmount", nullptr, 30, 28, "SHOCK"},
    {UnitType::RocketLauncher, &M::rocketLaunchersAmount, "RocketLaunchersAmount", nullptr, 31, 29,
     "ROCKET LAUNCHER"},
    {UnitType::HomingMissile, &M::homingMissilesAmount, "HomingMissilesAmount", nullptr, 32, 30,
     "HOMING MISSILE"},
    {UnitType::Molotov, &M::molotovsAmount, "MolotovsAmount", nullptr, 33, 31, "MOLOTOV"},
    {UnitType::Flashbang, &M::flashbangsAmount, "FlashbangsAmount", nullptr, 34, 32, "FLASHBANG"},
    {UnitType::Spy, &M::spiesAmount, "SpiesAmount", nullptr, 35, 33, "SPY"},
    {UnitType::CombatShotgun, &M::combatShotgunsAmount, "CombatShotgunsAmount", nullptr, 36, 34,
     "COMBAT SHOTGUN"},
    {UnitType::Commando, &M::commandosAmount, "CommandosAmount", nullptr, 37, 35, ""},
}};

// The squad's shield grows for squads of more than this many units.
constexpr size_t kLargeShieldFrom = 8;
// How far in front of the extraction zone a squad that left a cleared room stands again.
constexpr float kExtractionStandOff = 5.0f;

engine::SettingsStore& Store() {
  return engine::SettingsStore::Current();
}

// Null while no vibration manager exists, which is why every caller tests the result first.
VibrationManager* Haptics() {
  return VibrationManager::Instance.get();
}


// A missing run counts as not playing, so callers need no null check of their own.
bool Playing(const GameManager* run) {
  return run && run->IsPlaying();
}

}  // namespace

void UnitsManager::Reflect(engine::FieldsBuilder<UnitsManager>& b) {
  // The bound maximum is what GoldRoom and Endless play with; in Normal and SoloRun, OnCreate
  // overwrites it.
  b.Field("maxHealthPoints", &UnitsManager::maxHealthPoints)
      .Field("invulnerabilityDuration", &UnitsManager::invulnerabilityDuration)
      .Field("heroController", &UnitsManager::heroController)
      .Field("unitPrefabs", &UnitsManager::unitPrefabs)
      .Field("dronePrefab", &UnitsManager::dronePrefab)
      .Field("telepathShield", &UnitsManager::telepathShield)
      .Field("reviveNovaRadius", &UnitsManager::reviveNovaRadius)
      .Field("reviveNovaKnockBackStrength", &UnitsManager::reviveNovaKnockBackStrength)
      .Field("reviveNovaTargets", &UnitsManager::reviveNovaTargets)
      .Field("reviveEffect", &UnitsManager::reviveEffect)
      .Field("isHardcoreMode", &UnitsManager::isHardcoreMode)
      .Field("effectDodge", &UnitsManager::effectDodge)
      .Field("maximumShootRateLevel", &UnitsManager::maximumShootRateLevel)
      .Field("maximumDamageLevel", &UnitsManager::maximumDamageLevel)
      .Field("maximumUnitsAmount", &UnitsManager::maximumUnitsAmount);
}

// Looks the kind up by position, not by search: row i of the table must hold the kind whose enum
// value is i + 1. A kind inserted in the enum without its row at the same place would shift every
// later kind onto the wrong count and key.
const UnitsManager::Kind* UnitsManager::KindOf(UnitType type) {
  const auto index = static_cast<size_t>(type);
  // Value 0 has no row, and values beyond the table's 39 rows are refused, so callers get null
  // instead of a read past the end.
  if (index == 0 || index > kKinds.size()) return nullptr;
  return &kKinds[index - 1];
}

std::string UnitsManager::CountKey(UnitType type) {
  const Kind* kind = KindOf(type);
  return kind ? kind->countKey : "";
}

std::string UnitsManager::CardLevelKey(UnitType type) {
  const Kind* kind = KindOf(type);
  // The key is built from the card title, which can differ from the kind's name: Bow gives
  // "SHOCKBOWLevel". Bazooka and Commando have an empty title and so get an empty key.
  return kind && *kind->cardTitle ? std::string(kind->cardTitle) + "Level" : std::string();
}

int UnitsManager::Count(UnitType type) const {
  const Kind* kind = KindOf(type);
  // The table stores a pointer to member, so this reads the count field of that kind in this
  // object; a kind without a row counts as 0.
  return kind ? this->*kind->count : 0;
}

// ---------------------------------------------------------------- creation

void UnitsManager::OnCreate() {
  Instance = this;
  engine::SettingsStore& store = Store();
  switch (GameManager::gameMode) {
    case GameMode::Normal:
      // The maximum has to be set before the pool, because SetHealthPoints clamps to it. With
      // nothing stored, the pool falls back to this maximum and the squad starts full.
      maxHealthPoints = store.GetFloat(kMaxHealthKey, LifeMaxPerkValue());
      SetHealthPoints(store.GetFloat(kHealthKey, maxHealthPoints));
      // The levels are assigned directly, not through their setters, so loading them raises no
      // upgrade event.
      damageLevel = ZqPlayerPrefs::GetInt("DamageLevel", 0);
      shootRateLevel = ZqPlayerPrefs::GetInt("ShootRateLevel", 0);
      speedLevel = ZqPlayerPrefs::GetInt("SpeedLevel", 0);
      break;
    case GameMode::SoloRun:
      // A solo run starts full: the stored pool belongs to a Normal run.
      maxHealthPoints = LifeMaxPerkValue();
      SetHealthPoints(maxHealthPoints);
      break;
    case GameMode::GoldRoom:
    case GameMode::Endless:
      SetHealthPoints(maxHealthPoints);
      break;
  }
  unitsAmount = ZqPlayerPrefs::GetInt(kUnitsAmountKey, 0);
  dronesAmount = ZqPlayerPrefs::GetInt("DronesAmount", 0);
  for (const Kind& kind : kKinds) {
    int count = ZqPlayerPrefs::GetInt(kind.countKey, 0);
    // A lent count replaces the owned one instead of adding to it: with 1 owned and 2 lent the
    // squad gets 2. A lent count of 0 leaves the owned one in force.
    if (kind.temporaryKey)
      if (int lent = ZqPlayerPrefs::GetInt(kind.temporaryKey, 0); lent > 0) count = lent;
    this->*kind.count = count;
  }
}

void UnitsManager::OnDestroy() {
  Uninitialize();
  // The pointer is cleared just when it still names this object, so a newer manager that has
  // already taken the place keeps it.
  if (Instance.get() == this) Instance = nullptr;
}

// ---------------------------------------------------------------- the build

void UnitsManager::Initialize() {
  initialized = true;
  // Subscribed after OnCreate has set the pool, so loading the health does not run the callback,
  // which could kill units or write to the store. The handle is kept for Uninitialize.
  healthSubscription_ =
      OnHealthPointsChanged.Add([this](float value) { HealthPointChangedCallback(value); }, this);
  rallyPointController = engine::FindObjectOfType<RallyPointController>();
  // The rally point is placed first because the camera below and each new unit take their position
  // from it.
  PlaceRallyPoint();
  cameraController = engine::FindObjectOfType<CameraController>();
  if (CameraController* camera = cameraController.get(); camera && rallyPointController)
    camera->transform().SetPosition(rallyPointController->transform().position() + camera->offset);
  // The hero joins before the others and so stands at the front of the list, which the wipe in
  // HealthPointChangedCallback walks from the back.
  SpawnHero();
  if (HealthBarController* bar = HealthBarController::Instance.get()) bar->UpdateFillAmount(healthPoints);
  // Outside Normal the squad starts as the hero alone: stored shield, drones and counted units are
  // not brought in.
  if (GameManager::gameMode != GameMode::Normal) return;
  if (ZqPlayerPrefs::GetInt("HasShield", 0) == 1) GetShield(true);
  // The drones come before the counted units, so the hero is the one unit they can start beside.
  // They are already in the stored count, hence false.
  for (int i = 0; i < dronesAmount; ++i) GetDrone(false);
  // SpawnHero adds the hero without counting it, so an empty count, as ResetSquad leaves it, is
  // set to 1 here before any recruit adds to it.
  if (unitsAmount == 0) {
    unitsAmount = 1;
    ZqPlayerPrefs::SetInt(kUnitsAmountKey, 1);
  }
  std::vector<const Kind*> order;
  // A negative template index means that the kind has no template here and is left out of the
  // build, as with Bazooka.
  for (const Kind& kind : kKinds)
    if (kind.templateIndex >= 0) order.push_back(&kind);
  // The build follows buildPosition, not the table: Railgun is the tenth row but is built
  // twentieth. This also fixes the order in which the units enter the list.
  std::sort(order.begin(), order.end(),
            [](const Kind* a, const Kind* b) { return a->buildPosition < b->buildPosition; });
  for (const Kind* kind : order) {
    const auto index = static_cast<size_t>(kind->templateIndex);
    const UnitController* unitTemplate = index < unitPrefabs.size() ? unitPrefabs[index].get() : nullptr;
    const int count = this->*kind->count;
    // A kind with a stored count but no template is logged and passed over; its count stays as it
    // is and the other kinds are still built.
    if (count > 0 && !unitTemplate) {
      engine::Log::Error("[UnitsManager] No unit template for " + std::string(UnitTypeName(kind->type)));
      continue;
    }
    // These units are already part of the stored counts, so adding them with saving on would count
    // them twice.
    for (int i = 0; i < count; ++i) AddUnit(CreateUnit(*unitTemplate), false);
  }
}

void UnitsManager::Uninitialize() {
  if (healthSubscription_) OnHealthPointsChanged.Remove(healthSubscription_);
  // The handle is emptied so that a second call, such as the one from OnDestroy after an earlier
  // direct one, removes nothing.
  healthSubscription_ = {};
}

void UnitsManager::PlaceRallyPoint() {
  RallyPointController* rally = rallyPointController.get();
  LevelController* level = LevelController::Instance.get();
  RoomController* room = level ? level->currentRoom.get() : nullptr;
  if (!rally || !room) return;
  std::optional<glm::vec3> at;
  const int cleared = ZqPlayerPrefs::GetInt(RunKeys::kHasClearedRoom, 0);
  engine::Object* respawn = room->respawn.get();
  engine::Object* extraction = room->extractionPoint ? &room->extractionPoint->object() : nullptr;
  // A squad that has not cleared its room, and a solo run in any case, starts at the respawn
  // point. After a cleared room it starts 5 units before the extraction point along z, so a point
  // at z 40 gives 35; without an extraction point the respawn serves again.
  if (cleared == 0 || GameManager::gameMode == GameMode::SoloRun) {
    if (respawn) at = respawn->transform().position();
  } else if (cleared == 1) {
    if (extraction)
      at = extraction->transform().position() + glm::vec3(0.0f, 0.0f, -kExtractionStandOff);
    else if (respawn)
      at = respawn->transform().position();
  }
  // With no matching point, or a cleared value other than 0 or 1, the rally point stays where it
  // is.
  if (!at) return;
  // When the rally point has a rigid body the move goes through the body, and the transform is set
  // directly just when there is none.
  if (engine::Rigidbody* body = rally->rb.get())
    body->SetPosition(*at);
  else
    rally->transform().SetPosition(*at);
}

// Makes the unit at the rally point, under the rally point's own parent and so beside it in the
// hierarchy, not below it. The unit is not yet part of the squad: the caller has to pass it to
// AddUnit.
UnitController* UnitsManager::CreateUnit(const UnitController& unitTemplate) {
  RallyPointController* rally = rallyPointController.get();
  const glm::vec3 at = rally ? rally->transform().position() : glm::vec3(0.0f);
  engine::Object* parent = rally ? rally->object().parent() : nullptr;
  return engine::InstantiateComponent(unitTemplate, at, unitTemplate.transform().rotation(), parent);
}

UnitController* UnitsManager::SpawnHero() {
  UnitController* hero = heroController.get();
  if (!hero) return nullptr;
  UnitController* made = CreateUnit(*hero);
  AddUnit(made, false);
  return made;
}

// ---------------------------------------------------------------- the roster

void UnitsManager::ChangeCount(UnitController& unit, int delta) {
  // The split mode's rifles come and go through its gates, uncounted.
  if (unit.type == UnitType::Rifle && GameManager::isDoubleMode) return;
  // A kind without a row in the table has no count, so nothing is changed or stored for it.
  const Kind* kind = KindOf(unit.type);
  if (!kind) return;
  this->*kind->count += delta;
  ZqPlayerPrefs::SetInt(kind->countKey, this->*kind->count);
}

void UnitsManager::AddUnit(UnitController* unit, bool shallSave) {
  if (!unit) return;
  engine::Ref<UnitController> ref(unit);
  // A unit already in the list is ignored before anything is counted. ResurrectUnits relies on
  // this when it passes the hero a second time.
  if (std::find(units.begin(), units.end(), ref) != units.end()) return;
  units.push_back(ref);
  if (CameraController* camera = cameraController.get()) camera->AddTarget(&unit->object());
  // The formation is updated after the unit is in the list, so the new size is what it finds.
  if (RallyPointController* rally = rallyPointController.get()) rally->UpdateFormation();
  // Without saving, the unit plays along but leaves the counts alone, which suits units that are
  // counted already or are not meant to last.
  if (!shallSave) return;
  ++unitsAmount;
  ZqPlayerPrefs::SetInt(kUnitsAmountKey, unitsAmount);
  ChangeCount(*unit, +1);
}

void UnitsManager::RemoveUnit(UnitController* unit, bool shallSave) {
  if (!unit) return;
  engine::Ref<UnitController> ref(unit);
  // The unit is noted for a revive even when it is no longer in the list, and the search keeps it
  // from being noted twice, so repeated removals do no harm.
  if (std::find(deadUnits.begin(), deadUnits.end(), ref) == deadUnits.end()) deadUnits.push_back(ref);
  auto it = std::find(units.begin(), units.end(), ref);
  if (it == units.end()) return;
  units.erase(it);
  if (CameraController* camera = cameraController.get()) camera->RemoveTarget(&unit->object());
  if (RallyPointController* rally = rallyPointController.get()) rally->UpdateFormation();
  if (shallSave) ChangeCount(*unit, -1);
}

UnitController* UnitsManager::RecruitUnitRet(const UnitController& unitTemplate) {
  UnitController* unit = CreateUnit(unitTemplate);
  AddUnit(unit, true);
  if (VibrationManager* haptics = Haptics()) haptics->VibrateSuccess();
  return unit;
}

void UnitsManager::RecruitUnit(const UnitController& unitTemplate) {
  RecruitUnitRet(unitTemplate);
}

// Unlike RecruitUnitRet, this leaves the stored counts alone, so the next build of the squad does
// not bring the unit back.
void UnitsManager::RecruitUnitTemporarly(const UnitController& unitTemplate) {
  AddUnit(CreateUnit(unitTemplate), false);
  if (VibrationManager* haptics = Haptics()) haptics->VibrateSuccess();
}

// Takes the first match in list order. The hero and units already in the Dead state are passed
// over, so null can come back even when units of the kind are present.
UnitController* UnitsManager::FirstKillable(UnitType type) const {
  for (const auto& ref : units)
    if (UnitController* unit = ref.get();
        unit && unit->type == type && !unit->isHero && unit->CurrentState() != UnitController::State::Dead)
      return unit;
  return nullptr;
}

void UnitsManager::KillUnit(UnitType unitTypeToKill) {
  // The kill goes through the state, so whatever listens to the state change takes part;
  // KillUnitDebugMenu calls Die directly instead.
  if (UnitController* unit = FirstKillable(unitTypeToKill))
    unit->SetCurrentState(UnitController::State::Dead);
}

void UnitsManager::KillUnitDebugMenu(UnitType unitTypeToKill) {
  if (UnitController* unit = FirstKillable(unitTypeToKill)) unit->Die(true);
}

// Writes to the stores alone. The fields of a live manager keep their values until an OnCreate
// reads the stores again.
void UnitsManager::ResetSquad() {
  const float value = LifeMaxPerkValue();
  Store().SetFloat(kMaxHealthKey, value);
  Store().SetFloat(kHealthKey, value);
  for (const char* key :
       {"HasShield", "DamageLevel", "ShootRateLevel", "SpeedLevel", kUnitsAmountKey, "DronesAmount"})
    ZqPlayerPrefs::SetInt(key, 0);
  for (const Kind& kind : kKinds) {
    if (kind.temporaryKey) continue;  // bought premium units stay
    ZqPlayerPrefs::SetInt(kind.countKey, 0);
  }
  // The VIP unit belongs to the player for as long as the VIP state holds, whatever the run.
  VIPManager* vip = VIPManager::Instance.get();
  // This has to follow the loop, which has just set the Shock count to 0 along with the other
  // kinds.
  ZqPlayerPrefs::SetInt(CountKey(UnitType::Shock), vip && vip->IsVIP() ? 1 : 0);
}

// ---------------------------------------------------------------- the health pool

void UnitsManager::SetHealthPoints(float value) {
  // The clamp needs a maximum that is not negative. With a maximum of 100, a value of 130 becomes
  // 100 and one of -5 becomes 0, so listeners get a figure within the range.
  healthPoints = std::clamp(value, 0.0f, maxHealthPoints);
  // Raised even when the value has not changed.
  OnHealthPointsChanged.Raise(healthPoints);
}

void UnitsManager::HealthPointChangedCallback(float newValue) {
  // In Normal the stored health is still the previous value at this point, so a drop from 100 to
  // 80 costs a unit while a heal does not. The comparison must therefore stay ahead of the write
  // below.
  if (isHardcoreMode && !units.empty() && newValue < Store().GetFloat(kHealthKey, 0.0f)) {
    const int count = static_cast<int>(units.size());
    // Never the last unit of the list.
    const int index = engine::Random::Range(0, count - 1);
    // The draw settles a kind rather than a unit: KillUnit takes the first living unit of that
    // kind other than the hero, so drawing the hero can cost nobody.
    if (UnitController* unit = units[static_cast<size_t>(index)].get()) KillUnit(unit->type);
  }
  if (GameManager::gameMode == GameMode::Normal) Store().SetFloat(kHealthKey, newValue);
  if (newValue > 0.0f) return;
  GameManager* run = GameManager::Instance.get();
  // Once the run is decided, an empty pool kills no more units.
  if (run &&
      (run->CurrentGameState == GameState::GAME_OVER || run->CurrentGameState == GameState::LEVEL_SUCCESS))
    return;
  // Each death leaves the list, so the walk goes from the last unit to the first.
  for (size_t i = units.size(); i-- > 0;) {
    // A death may take more than one entry off the list, so the index is checked again before it
    // is used.
    if (i >= units.size()) continue;
    // A handle whose unit is gone has no state to set and is erased instead; left in, it would
    // keep the list from becoming empty and DecideOutcome from acting.
    if (UnitController* unit = units[i].get())
      unit->SetCurrentState(UnitController::State::Dead);
    else
      units.erase(units.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// ---------------------------------------------------------------- every frame

void UnitsManager::OnUpdate() {
  squadTargets = GetNearestSquadTargets();
}

void UnitsManager::OnLateUpdate() {
  DecideOutcome();
}

// An empty list while the run is playing ends or suspends it. In Endless and SoloRun the first
// wipe offers a revive; a wipe after it is a success in Endless and a game over in SoloRun. Normal
// and GoldRoom end at once.
void UnitsManager::DecideOutcome() {
  if (!units.empty()) return;
  GameManager* run = GameManager::Instance.get();
  if (!Playing(run)) return;
  if (GameManager::isDoubleMode) run->LevelSuccess();
  const bool revived = run->CurrentGameState == GameState::IN_GAME_REVIVED;
  // Asked again because LevelSuccess above may have ended the run, and a second outcome must not
  // follow it.
  if (!Playing(run)) return;
  switch (GameManager::gameMode) {
    case GameMode::Endless:
      if (revived)
        run->LevelSuccess();
      else
        run->AskRevive();
      break;
    case GameMode::SoloRun:
      if (revived)
        run->GameOver();
      else
        run->AskRevive();
      break;
    case GameMode::Normal:
    case GameMode::GoldRoom:
      run->GameOver();
      break;
  }
}

std::vector<glm::vec3> UnitsManager::UnitPositions() const {
  std::vector<glm::vec3> positions;
  positions.reserve(units.size());
  for (const auto& ref : units)
    if (UnitController* unit = ref.get()) positions.push_back(unit->transform().position());
  return positions;
}

glm::vec3 UnitsManager::GetMiddlePosition() const {
  const std::vector<glm::vec3> positions = UnitPositions();
  glm::vec3 sum(0.0f);
  for (const glm::vec3& p : positions) sum += p;
  RallyPointController* rally = rallyPointController.get();
  const float height = rally ? rally->transform().position().y : 0.0f;
  // Guards the division below: with no unit left, the middle is the origin at the rally point's
  // height.
  if (positions.empty()) return glm::vec3(0.0f, height, 0.0f);
  const float count = static_cast<float>(positions.size());
  // Only x and z are averaged, so units at x 0 and 4 give 2; the height is the rally point's,
  // whatever the units stand on.
  return glm::vec3(sum.x / count, height, sum.z / count);
}

std::vector<engine::Ref<engine::Object>> UnitsManager::GetNearestSquadTargets() const {
  std::vector<engine::Ref<engine::Object>> found;
  UnitController* first = units.empty() ? nullptr : units.front().get();
  // The query takes its layers from the first unit, so without one there are no candidates, and
  // that unit's mask decides for all the others.
  if (!first) return found;
  const glm::vec3 centre = GetMiddlePosition();
  float radius = 0.0f;
  for (const auto& ref : units)
    if (UnitController* unit = ref.get()) radius = std::max(radius, unit->shootRange);
  // The sphere is centred on the middle of the squad and sized by the longest range in it, plus a
  // margin for units off the centre: ranges of 5 and 9 give a radius of 11.
  radius += 2.0f;
  // One query for the whole squad; each unit then tests its sight against this list.
  std::vector<engine::Collider*>& overlapping = overlapping_;
  engine::Physics::OverlapSphereNonAlloc(centre, radius, overlapping, first->targets);
  std::vector<std::pair<float, engine::Object*>> byDistance;
  byDistance.reserve(overlapping.size());
  for (engine::Collider* collider : overlapping) {
    // Squared distances sort the same way as real ones and need no root: an offset of (3, 0, 4)
    // gives 25. They are measured from the squad's middle, so the order is not that of a single
    // unit.
    const glm::vec3 offset = collider->transform().position() - centre;
    byDistance.emplace_back(glm::dot(offset, offset), &collider->object());
  }
  // A stable sort leaves candidates at equal distance in the order the query gave them.
  std::stable_sort(byDistance.begin(), byDistance.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  found.reserve(byDistance.size());
  for (auto& [distance, node] : byDistance) found.emplace_back(node);
  return found;
}

// ---------------------------------------------------------------- levels

void UnitsManager::SetDamageLevel(int level) {
  // The level is stored before the event, so a listener that reads it gets the new one.
  damageLevel = level;
  OnDamageUpgraded.Raise();
}

void UnitsManager::SetShootRateLevel(int level) {
  shootRateLevel = level;
  OnShootRateUpgraded.Raise();
}

void UnitsManager::SetSpeedLevel(int level) {
  speedLevel = level;
  OnSpeedUpgraded.Raise();
}

void UnitsManager::UpgradeDamage(bool shallSave) {
  SetDamageLevel(damageLevel + 1);
  // Saved after the setter has run, so the raised level is what is written; without saving, the
  // raise is lost at the next load.
  if (shallSave) ZqPlayerPrefs::SetInt("DamageLevel", damageLevel);
  if (VibrationManager* haptics = Haptics()) haptics->VibrateSuccess();
}

void UnitsManager::UpgradeShootRate(bool shallSave) {
  SetShootRateLevel(shootRateLevel + 1);
  if (shallSave) ZqPlayerPrefs::SetInt("ShootRateLevel", shootRateLevel);
  if (VibrationManager* haptics = Haptics()) haptics->VibrateSuccess();
}

void UnitsManager::UpgradeSpeed(bool shallSave) {
  SetSpeedLevel(speedLevel + 1);
  if (shallSave) ZqPlayerPrefs::SetInt("SpeedLevel", speedLevel);
  if (VibrationManager* haptics = Haptics()) haptics->VibrateSuccess();
}

void UnitsManager::UpgradeAttractionRange() {
  for (const auto& ref : units)
    if (UnitController* unit = ref.get())
      if (engine::SphereCollider* pickup = unit->sphereCollider.get()) pickup->radius *= 2.0f;
  if (VibrationManager* haptics = Haptics()) haptics->VibrateSuccess();
}

void UnitsManager::UpgradeMaxHP(int value) {
  // Raises the ceiling alone: a pool of 80 out of 100 becomes 80 out of 120 with a value of 20,
  // and no health event is raised.
  maxHealthPoints += static_cast<float>(value);
  Store().SetFloat(kMaxHealthKey, maxHealthPoints);
}

// ---------------------------------------------------------------- shield and drones

void UnitsManager::GetShield(bool shallSave) {
  hasShield = true;
  // The hero counts towards the size: eight entries in the list give 0.625, seven give 0.5.
  if (ShieldController* bubble = ShieldController::Instance.get()) {
    // The size is taken when the shield is gained and does not follow the squad afterwards.
    bubble->targetScale = glm::vec3(units.size() >= kLargeShieldFrom ? 0.625f : 0.5f);
    bubble->PopOut();
  }
  if (HealthBarController* bar = HealthBarController::Instance.get()) bar->GetShieldAnimation();
  if (shallSave) ZqPlayerPrefs::SetInt("HasShield", 1);
}

void UnitsManager::LoseShield() {
  hasShield = false;
  if (HealthBarController* bar = HealthBarController::Instance.get()) bar->LoseShieldAnimation();
  if (ShieldController* bubble = ShieldController::Instance.get()) bubble->PopOff();
  ZqPlayerPrefs::SetInt("HasShield", 0);
}

void UnitsManager::GetDrone(bool shallSave) {
  UnitController* hero = nullptr;
  // The hero is looked up among all units in the world, not in the squad's list; with none found,
  // the drone is left without an operator.
  for (UnitController* unit : engine::FindObjectsOfType<UnitController>())
    if (unit->isHero) {
      hero = unit;
      break;
    }
  DroneController* drone = dronePrefab.get();
  // The random index below needs at least one unit, so an empty squad gets no drone and the count
  // stays as it is.
  if (units.empty() || !drone) return;
  const int index = engine::Random::Range(0, static_cast<int>(units.size()));
  UnitController* near = units[static_cast<size_t>(index)].get();
  if (!near) return;
  const glm::vec3 offset(engine::Random::Range(-1.6f, 1.6f), 2.0f, engine::Random::Range(-1.6f, 1.6f));
  if (DroneController* made = engine::InstantiateComponent(*drone, near->transform().position() + offset,
                                                           drone->transform().rotation()))
    made->droneOperator = hero;
  // Initialize and ResurrectUnits make drones that are already counted and pass false; counting
  // them again would add to the total at every build or revive.
  if (shallSave) {
    ++dronesAmount;
    ZqPlayerPrefs::SetInt("DronesAmount", dronesAmount);
  }
}

void UnitsManager::UseTelepathShield() {
  TelepathShieldController* bubble = telepathShield.get();
  if (!bubble) return;
  // The gain compounds with each use: a frequency of 1 becomes 1.2, then 1.44. It is raised first
  // so that Activate starts with the new value.
  bubble->frequency *= 1.2f;
  bubble->Activate();
}

// ---------------------------------------------------------------- invulnerability and revive

engine::Routine UnitsManager::Invulnerability() {
  for (const auto& ref : units)
    if (UnitController* unit = ref.get()) unit->isInvunerable = true;
  co_await engine::WaitSeconds{invulnerabilityDuration};
  // The list is walked afresh after the wait, since units may have joined or left meanwhile; no
  // iterator may be held across the pause.
  for (const auto& ref : units)
    if (UnitController* unit = ref.get()) unit->isInvunerable = false;
}

void UnitsManager::TriggerInvulnerability() {
  StartRoutine(Invulnerability());
}

void UnitsManager::ResurrectUnits(bool nova) {
  StartRoutine(Invulnerability());
  // Works on a copy, so the walks below do not depend on what getting up does to deadUnits.
  std::vector<engine::Ref<UnitController>> risen = deadUnits;
  for (const auto& ref : risen)
    if (UnitController* unit = ref.get()) unit->Resurrect();
  // The hero leads again: the wipe killed it last, so it would otherwise come back at the end of the list.
  for (const auto& ref : risen)
    if (UnitController* unit = ref.get(); unit && unit->isHero) {
      engine::Ref<UnitController> hero(unit);
      if (std::find(units.begin(), units.end(), hero) != units.end()) continue;
      // Put in directly because AddUnit would append it. That bypasses AddUnit's other steps too,
      // so the camera target is added here and the formation updated further down.
      units.insert(units.begin(), hero);
      if (CameraController* camera = cameraController.get()) camera->AddTarget(&unit->object());
    }
  for (const auto& ref : risen)
    if (UnitController* unit = ref.get()) AddUnit(unit, false);
  if (RallyPointController* rally = rallyPointController.get()) rally->UpdateFormation();
  // The drones have to wait until the units are back in the list, as GetDrone places each one
  // beside a unit.
  for (int i = 0; i < dronesAmount; ++i) GetDrone(false);
  SetHealthPoints(maxHealthPoints);
  // Emptied last, so that the next revive raises just the units lost after this one.
  deadUnits.clear();
  if (nova) ReviveNova();
}

void UnitsManager::ReviveNova() {
  RallyPointController* rally = rallyPointController.get();
  const glm::vec3 at = rally ? rally->transform().position() : GetMiddlePosition();
  if (engine::ParticleSystem* effect = reviveEffect.get())
    engine::Instantiate(effect->object(), at, effect->transform().rotation());
  if (VibrationManager* haptics = Haptics()) haptics->VibrateHeavy();
  if (CameraController* camera = cameraController.get()) camera->ShakeCamera(1.0f);
  for (engine::Collider* caught : engine::Physics::OverlapSphere(at, reviveNovaRadius, reviveNovaTargets)) {
    // An enemy has to carry both the tag and, on the same object as the collider, the controller;
    // anything else in the sphere is left alone.
    if (!caught->CompareTag("Enemy")) continue;
    if (EnemyController* enemy = caught->GetComponent<EnemyController>()) {
      enemy->KnockBack(reviveNovaKnockBackStrength, at);
      // The hit is worth the enemy's own maximum health, so it grows with the enemy instead of
      // being a fixed figure.
      enemy->GetHit(enemy->maxHealthPoints);
    }
  }
}

}  // namespace game
