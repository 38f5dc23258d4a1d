/*
 * Passes registered debug operations on to Refresh of the solo run's and the endless mode's
 * widgets. Each widget is optional: one that is not set is skipped, so RefreshEvents still
 * refreshes the other when a scene has only one of them.
 */
#include "economy/SkipsEvents.h"

#include "economy/EventWidgetController.h"
#include "engine/ui/PersistentCall.h"

namespace game {

ENGINE_REGISTER(SkipsEvents, engine::Component, "SkipsEvents")
ENGINE_OPERATIONS(SkipsEvents, ENGINE_OP(RefreshSoloRun), ENGINE_OP(RefreshEndless), ENGINE_OP(RefreshEvents),
                  ENGINE_OP(ChooseInGameAdSDK))

void SkipsEvents::Reflect(engine::FieldsBuilder<SkipsEvents>& b) {
  b.Field("soloRunWidget", &SkipsEvents::soloRunWidget).Field("endlessWidget", &SkipsEvents::endlessWidget);
}

void SkipsEvents::RefreshSoloRun() {
  if (EventWidgetController* widget = soloRunWidget.get()) widget->Refresh();
}

void SkipsEvents::RefreshEndless() {
  if (EventWidgetController* widget = endlessWidget.get()) widget->Refresh();
}

void SkipsEvents::RefreshEvents() {
  RefreshEndless();
  RefreshSoloRun();
}

void SkipsEvents::ChooseInGameAdSDK(int /*choice*/) {}

}  // namespace game
