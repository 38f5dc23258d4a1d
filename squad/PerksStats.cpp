/*
 * Keeps one hero perk's level in the player preferences and turns it into the number the game
 * uses. Init reads the level, GetValue computes from the lvlPerks field alone, and LevelUP raises
 * it through SetLvlPerks, so field and key change together. Init has to run before the other two,
 * or they start from the field's default of 0.
 */
#include "squad/PerksStats.h"

#include <array>
#include <cmath>

#include "core/GameCenterRemoteSave.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/store/SettingsStore.h"
#include "squad/HeroManager.h"
#include "squad/UnitsManager.h"

namespace game {

ENGINE_REGISTER(PerksStats, engine::Asset, "PerksStats")

namespace {
// What one level of the life perk adds to a squad's stored health.
constexpr float kLifeStep = 20.0f;
// The pool of a run without the hero's perks in play.
constexpr float kDefaultMaxHealth = 100.0f;
}  // namespace

float LifeMaxPerkValue() {
  HeroManager* heroes = HeroManager::instance.get();
  PerksStats* life = heroes ? heroes->GetPerks(static_cast<int>(perksType::lifeMax)) : nullptr;
  return life ? std::trunc(life->GetValue()) : kDefaultMaxHealth;
}

void PerksStats::Reflect(engine::FieldsBuilder<PerksStats>& b) {
  b.Field("typePerks", &PerksStats::typePerks)
      .Field("namePerks", &PerksStats::namePerks)
      .Field("spritePerks", &PerksStats::spritePerks)
      .Field("lvlPerksMax", &PerksStats::lvlPerksMax);
}

std::string_view PerksTypeName(perksType type) {
  // Indexed by the enum's number, so the order must follow perksType. The names go into the
  // preference key, and changing one would lose the level saved under it.
  static constexpr std::array<std::string_view, 6> kNames = {"lifeMax",      "FireRate", "Damage",
                                                             "PourcentGems", "Dodge",    "SquadSize"};
  auto index = static_cast<std::size_t>(type);
  return index < kNames.size() ? kNames[index] : std::string_view{};
}

void PerksStats::Init() {
  lvlPerks = ZqPlayerPrefs::GetInt(LevelKey(), 0);
}

float PerksStats::GetValue() const {
  const float level = static_cast<float>(lvlPerks);
  switch (typePerks) {
    case perksType::lifeMax:
      // Level 3 gives 100 + 20 * 3 = 160. The step of 20 has to match kLifeStep.
      return static_cast<float>(100 + 20 * lvlPerks);
    case perksType::PourcentGems:
      return 0.05f * level;
    case perksType::Dodge:
      return 1.5f * level;
    case perksType::FireRate:
    case perksType::Damage:
    case perksType::SquadSize:
      return 1.0f;
  }
  return 0.0f;
}

void PerksStats::SetLvlPerks(int newLVL) {
  lvlPerks = newLVL;
  ZqPlayerPrefs::SetInt(LevelKey(), newLVL);
}

void PerksStats::LevelUP() {
  if (lvlPerks >= lvlPerksMax) return;
  SetLvlPerks(lvlPerks + 1);
  if (typePerks == perksType::lifeMax) {
    // A squad that never stored its maximum takes the perk's new value, and the step on top of it.
    engine::SettingsStore& store = engine::SettingsStore::Current();
    const char* maxKey = UnitsManager::kMaxHealthKey;
    const char* healthKey = UnitsManager::kHealthKey;
    // The level was already raised above, so GetValue counts the new one. With 100 stored, the
    // maximum becomes 120.
    const float base = store.HasKey(maxKey) ? store.GetFloat(maxKey) : GetValue();
    const float maximum = std::trunc(base + kLifeStep);
    store.SetFloat(maxKey, maximum);
    // Current health gets the same step: 70 becomes 90. Without a stored value it starts full.
    store.SetFloat(healthKey, store.HasKey(healthKey) ? store.GetFloat(healthKey) + kLifeStep : maximum);
  }
  // Comes last, so the level and the health are already written when the save starts.
  if (GameCenterRemoteSave* cloud = GameCenterRemoteSave::Instance.get()) cloud->Save();
}

}  // namespace game
