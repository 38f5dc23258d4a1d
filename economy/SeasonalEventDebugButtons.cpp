/*
 * Changes one half of the running seasonal event, its type or its mode, and keeps the other. Each
 * button method goes through Switch, which hands it the live manager with the current type and
 * mode; the method passes both to SetSeasonalEvent, so listeners are notified as for any other
 * change.
 */
#include "economy/SeasonalEventDebugButtons.h"

#include "economy/SeasonalEventManager.h"
#include "engine/ui/PersistentCall.h"

namespace game {

ENGINE_REGISTER(SeasonalEventDebugButtons, engine::Component, "SeasonalEventDebugButtons")
ENGINE_OPERATIONS(SeasonalEventDebugButtons, ENGINE_OP(SetChristmasOn), ENGINE_OP(SetChristmasOff),
                  ENGINE_OP(SetNormal), ENGINE_OP(SetLimited))

namespace {
// Without a live manager the press does nothing. The current values are passed as copies, so they
// hold while the manager changes its own.
template <class Change>
void Switch(Change change) {
  if (SeasonalEventManager* manager = SeasonalEventManager::Instance.get())
    change(*manager, manager->currentSeasonalEventType, manager->currentSeasonalEventMode);
}
}  // namespace

void SeasonalEventDebugButtons::SetChristmasOn() {
  Switch([](SeasonalEventManager& m, SeasonalEventType, SeasonalEventMode mode) {
    m.SetSeasonalEvent(SeasonalEventType::Christmas, mode);
  });
}

void SeasonalEventDebugButtons::SetChristmasOff() {
  Switch([](SeasonalEventManager& m, SeasonalEventType, SeasonalEventMode mode) {
    m.SetSeasonalEvent(SeasonalEventType::None, mode);
  });
}

void SeasonalEventDebugButtons::SetNormal() {
  Switch([](SeasonalEventManager& m, SeasonalEventType type, SeasonalEventMode) {
    m.SetSeasonalEvent(type, SeasonalEventMode::Normal);
  });
}

void SeasonalEventDebugButtons::SetLimited() {
  Switch([](SeasonalEventManager& m, SeasonalEventType type, SeasonalEventMode) {
    m.SetSeasonalEvent(type, SeasonalEventMode::Limited);
  });
}

}  // namespace game
