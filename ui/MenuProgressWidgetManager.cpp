/*
 * Builds the strip in one pass: saved progress picks the level, its room slots decide how many
 * child positions are on, and each position's RoomTickManager is given a kind. Ticks later look up
 * their own place through Instance and roomTickManagers, so the order of that list decides which
 * room a tick stands for.
 */
#include "ui/MenuProgressWidgetManager.h"

#include "engine/log/Log.h"
#include "flow/LevelController.h"
#include "flow/LevelManager.h"
#include "flow/LevelsData.h"
#include "ui/RoomTickManager.h"

namespace game {

ENGINE_REGISTER(MenuProgressWidgetManager, engine::Component, "MenuProgressWidgetManager")

void MenuProgressWidgetManager::Reflect(engine::FieldsBuilder<MenuProgressWidgetManager>& b) {
  b.Field("levelsData", &MenuProgressWidgetManager::levelsData);
}

void MenuProgressWidgetManager::OnCreate() {
  Instance = this;
}

void MenuProgressWidgetManager::OnDestroy() {
  // A second strip may have taken over Instance in its OnCreate; the older one must not clear it
  // then.
  if (Instance.get() == this) Instance = nullptr;
}

// With a cumulative level above 0 the saved theme and level choose; at 0 the level number indexes
// the tutorial theme. With three tutorial levels, 0 to 2 are valid and 3 gives null.
LevelController* MenuProgressWidgetManager::CurrentLevel() const {
  LevelsData* data = levelsData.get();
  if (data == nullptr) return nullptr;
  const int level = LevelManager::GetPlayerPrefCurrentLevel();
  if (LevelManager::GetPlayerPrefCumulativeLevel() > 0)
    return data->LevelAtSavedPosition(LevelManager::GetPlayerPrefCurrentTheme(), level);
  const auto& tutorial = data->tutoTheme.vanillaLevels();
  if (level < 0 || level >= static_cast<int>(tutorial.size())) return nullptr;
  return tutorial[static_cast<std::size_t>(level)].get();
}

void MenuProgressWidgetManager::Initialize() {
  const LevelController* level = CurrentLevel();
  if (level == nullptr) return engine::Log::Error("The room strip has no level to show");
  const auto& slots = level->roomsSetup;
  const std::vector<engine::Object*> positions = object().children();
  for (engine::Object* position : positions) position->SetActive(false);
  if (slots.size() > positions.size())
    engine::Log::Warning("The room strip shows " + std::to_string(positions.size()) + " of the level's " +
                         std::to_string(slots.size()) + " rooms");
  // With 5 positions and 3 rooms, positions 3 and 4 stay off; with 7 rooms all 5 are on and the
  // last two rooms have none.
  for (std::size_t i = 0; i < positions.size(); ++i) positions[i]->SetActive(i < slots.size());
  for (RoomTickManager* position : object().GetComponentsInChildren<RoomTickManager>())
    roomTickManagers.emplace_back(position);
  // The list must be full before this loop: setting a kind switches a tick on, and its OnEnable
  // asks for its index in the list.
  for (std::size_t i = 0; i < roomTickManagers.size() && i < slots.size(); ++i) {
    RoomTickManager* position = roomTickManagers[i].get();
    if (position == nullptr) continue;
    const LevelController::RoomSetup& slot = slots[i];
    using Type = RoomTickManager::RoomTickType;
    // Boss is tested first, so a boss room that also has a lottery reward shows as Boss.
    position->SetCurrentRoomTickType(slot.roomType == RoomType::Boss ? Type::Boss
                                     : slot.lotteryReward            ? Type::Loot
                                                                     : Type::Normal);
  }
}

}  // namespace game
