/*
 * Keeps the player's prestige level, moves it up when a loop of the worlds is complete, and
 * answers the enemies' questions about it. OnCreate restores the index and copies that level's row
 * into currentPrestige, which the static getters and CollectReward read, so index and copy must
 * change together. CheckWorldLoops decides whether a level is due and Graduate carries it out,
 * saves it and opens the popup.
 */
#include "economy/PrestigeManager.h"

#include <algorithm>

#include "core/ZqPlayerPrefs.h"
#include "economy/AchievementsManager.h"
#include "economy/CurrencyManager.h"
#include "economy/PrestigeRewardPopup.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/Resources.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "flow/LevelManager.h"
#include "flow/LevelsData.h"

namespace game {

ENGINE_REGISTER(PrestigeManager, engine::Component, "PrestigeManager")

void PrestigeManager::Reflect(engine::FieldsBuilder<PrestigeManager>& b) {
  b.Field("prestigeData", &PrestigeManager::prestigeData);
  b.Field("prestigeName", &PrestigeManager::prestigeName);
  b.Field("KEY_currentPrestigeIndex", &PrestigeManager::KEY_currentPrestigeIndex);
}

void PrestigeManager::OnCreate() {
  // A predecessor already being destroyed does not count as live, so this copy takes over from it.
  if (PrestigeManager* live = Instance.get(); live && live != this && !live->isDestroying()) {
    engine::Destroy(&object());
    return;
  }
  Instance = this;
  engine::KeepAcrossLoads(&object());
  const int stored = ZqPlayerPrefs::GetInt(KEY_currentPrestigeIndex, 0);
  const int levels = LevelCount();
  // A stored 7 in a table of 5 levels becomes 4. With no table the upper bound is max(0, -1) = 0,
  // so the index is 0 and currentPrestige keeps its default values.
  currentPrestigeIndex = std::clamp(stored, 0, std::max(0, levels - 1));
  if (currentPrestigeIndex != stored)
    engine::Log::Error("PrestigeManager: the stored level " + std::to_string(stored) +
                       " is not in the table of " + std::to_string(levels) + " levels; level " +
                       std::to_string(currentPrestigeIndex) + " is used");
  if (levels > 0) currentPrestige = prestigeData->prestiges[static_cast<size_t>(currentPrestigeIndex)];
}

void PrestigeManager::OnDestroy() {
  // A manager that has been replaced, or a duplicate removing itself, must not clear the Instance
  // of the one in use.
  if (Instance.get() == this) Instance = nullptr;
}

int PrestigeManager::LevelCount() const {
  const PrestigeData* data = prestigeData.get();
  return data ? static_cast<int>(data->prestiges.size()) : 0;
}

void PrestigeManager::CheckWorldLoops() {
  const LevelManager* levels = LevelManager::Instance.get();
  // Without a LevelManager, or when it has no data, the table is loaded from resources so that the
  // check still works.
  const LevelsData* worlds = levels && levels->levelsData ? levels->levelsData.get()
                                                          : engine::Resources::Load<LevelsData>("LevelsData");
  const int n = worlds ? static_cast<int>(worlds->themes.size()) : 0;
  const int w = LevelManager::GetPlayerPrefCurrentTheme();
  if (n <= 0 || w == 0) return;
  // With 5 worlds, w = 5 gives 4 / 5 = 0 loops and w = 6 gives 5 / 5 = 1.
  const int loops = (w - 1) / n;
  // Graduate stands last because it changes state, and it runs only when a loop is owed. The
  // counter goes up by one, not to loops, so further owed loops wait for later checks; at the last
  // level it stays as it is.
  if (loops >= 1 && loops > ZqPlayerPrefs::GetInt(kWorldLoopsKey, 0) && Graduate())
    ZqPlayerPrefs::SetInt(kWorldLoopsKey, ZqPlayerPrefs::GetInt(kWorldLoopsKey, 0) + 1);
}

bool PrestigeManager::Graduate() {
  const int levels = LevelCount();
  // Also covers a missing table: LevelCount is then 0 and prestigeData is never dereferenced
  // below.
  if (currentPrestigeIndex + 1 >= levels) return false;
  // Searched for at each graduation, since the manager outlives scenes and an earlier popup may
  // have gone with its scene.
  rewardPopup = engine::FindObjectOfType<PrestigeRewardPopup>(true);
  currentPrestigeIndex = std::min(currentPrestigeIndex + 1, levels - 1);
  currentPrestige = prestigeData->prestiges[static_cast<size_t>(currentPrestigeIndex)];
  ZqPlayerPrefs::SetInt(KEY_currentPrestigeIndex, currentPrestigeIndex);
  engine::Log::Info("PRESTIGE - Current Prestige Level " + std::to_string(currentPrestigeIndex));
  if (PrestigeRewardPopup* popup = rewardPopup.get()) {
    // Setup gets the manager after index and row have moved on, so it sees the new level.
    popup->Setup(*this);
    popup->Open();
  } else {
    engine::Log::Error("PrestigeManager: no reward popup in this scene; the level's reward is not offered");
  }
  AchievementsManager::Report(kReachedAchievement, 1);
  return true;
}

void PrestigeManager::CollectReward() {
  CurrencyManager* wallet = CurrencyManager::Instance.get();
  // Checked first, so that a missing wallet is logged instead of dereferenced.
  if (wallet == nullptr) {
    engine::Log::Error("PrestigeManager: no wallet in this scene; the level's reward is not granted");
    return;
  }
  const PrestigeData::Prestige::Reward& reward = currentPrestige.reward;
  PrestigeRewardPopup* popup = rewardPopup.get();
  wallet->AddCurrency(
      reward.amount, 0.0f,
      reward.type == PrestigeData::PrestigeRewardType::Gems ? CurrencyType::Hard : CurrencyType::Soft, false,
      popup ? &popup->object() : nullptr, true);
}

glm::vec4 PrestigeManager::EnemyColor() {
  const PrestigeManager* manager = Instance.get();
  return manager ? manager->currentPrestige.enemyColor : kNoPrestigeColor;
}

glm::vec4 PrestigeManager::EnemyDimColor() {
  const glm::vec4 color = EnemyColor();
  return {color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, color.a};
}

float PrestigeManager::EnemyHealthIncrement() {
  const PrestigeManager* manager = Instance.get();
  return manager ? manager->currentPrestige.enemyHealthIncrement : 0.0f;
}

float PrestigeManager::EnemyDamageIncrement() {
  const PrestigeManager* manager = Instance.get();
  return manager ? manager->currentPrestige.enemyDamageIncrement : 0.0f;
}

}  // namespace game
