#include "economy/SeasonalEventManager.h"

#include "engine/kernel/World.h"

namespace game {

ENGINE_REGISTER(SeasonalEventManager, engine::Component, "SeasonalEventManager")

void SeasonalEventManager::Reflect(engine::FieldsBuilder<SeasonalEventManager>& b) {
  b.Field("currentSeasonalEventType", &SeasonalEventManager::currentSeasonalEventType);
  b.Field("currentSeasonalEventMode", &SeasonalEventManager::currentSeasonalEventMode);
}

// The first manager is the event's for the process; a later one removes itself.
void SeasonalEventManager::OnCreate() {
  if (SeasonalEventManager* live = Instance.get(); live && live != this && !live->isDestroying()) {
    engine::Destroy(&object());
    return;
  }
  Instance = this;
  engine::KeepAcrossLoads(&object());
  isInitialized = true;
  OnSeasonalEventChanged.Raise(currentSeasonalEventType, currentSeasonalEventMode);
}

void SeasonalEventManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

}  // namespace game
