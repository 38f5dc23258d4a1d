/*
 * Offers the squad's unit templates in a dropdown by kind name and recruits from the template
 * whose kind name equals the chosen text. Each action looks up UnitsManager afresh, so the squad
 * may appear after this component has started.
 */
#include "ui/UnitSpawner.h"

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/ui/PersistentCall.h"
#include "squad/UnitController.h"
#include "squad/UnitsManager.h"

namespace game {

ENGINE_REGISTER(UnitSpawner, engine::Component, "UnitSpawner")
ENGINE_OPERATIONS(UnitSpawner, ENGINE_OP(SpawnSelectedUnits), ENGINE_OP(ResetSquad))

void UnitSpawner::Reflect(engine::FieldsBuilder<UnitSpawner>& b) {
  b.Field("unitSelector", &UnitSpawner::unitSelector);
}

void UnitSpawner::PopulateSpawnableUnits() {
  UnitsManager* squad = UnitsManager::Instance.get();
  std::vector<std::string> kinds;
  if (squad)
    for (const auto& ref : squad->unitPrefabs)
      if (const UnitController* unit = ref.get()) {
        engine::Log::Info("Spawnable unit: " + unit->object().name());
        kinds.emplace_back(UnitTypeName(unit->type));
      }
  // A missing squad and an empty template list are treated alike: the call schedules itself again
  // until a kind is found.
  if (kinds.empty()) {
    Invoke("PopulateSpawnableUnits", kRetrySeconds, [this] { PopulateSpawnableUnits(); });
    return;
  }
  if (engine::Dropdown* selector = unitSelector.get()) {
    selector->ClearOptions();
    selector->AddOptions(kinds);
  }
}

void UnitSpawner::SpawnSelectedUnits() {
  UnitsManager* squad = UnitsManager::Instance.get();
  const engine::Dropdown* selector = unitSelector.get();
  if (squad == nullptr || selector == nullptr) return;
  const std::string chosen = selector->selectedText();
  if (chosen.empty()) return;
  // Matching is by name, so of several templates of one kind the first is recruited.
  for (const auto& ref : squad->unitPrefabs)
    if (const UnitController* unit = ref.get(); unit && UnitTypeName(unit->type) == chosen)
      return squad->RecruitUnit(*unit);
}

void UnitSpawner::ResetSquad() {
  UnitsManager* squad = UnitsManager::Instance.get();
  if (squad == nullptr) return;
  // Stops at one unit. The cap ends the loop when the last reference is empty or a kill does not
  // shrink the list.
  for (int kills = 0; squad->units.size() >= 2 && kills < kMaxKills; ++kills)
    if (const UnitController* last = squad->units.back().get()) squad->KillUnitDebugMenu(last->type);
  squad->deadUnits.clear();
}

}  // namespace game
