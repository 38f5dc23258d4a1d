/*
 * Enters the component in the World's EventRouter while it is enabled, and passes the static
 * queries on to that router. current and IsPointerOverGameObject answer null and false when there
 * is no World.
 */
#include "engine/ui/EventSystem.h"

#include "engine/kernel/Find.h"
#include "engine/ui/EventRouter.h"

namespace engine {

ENGINE_REGISTER(EventSystem, Component, "EventSystem")

void EventSystem::Reflect(FieldsBuilder<EventSystem>& b) {
  b.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

EventSystem* EventSystem::current() {
  if (!World::Exists()) return nullptr;
  return World::Current().GetSystem<EventRouter>().firstLive();
}

void EventSystem::SetInputEnabled(bool enabled) {
  // Inactive systems are switched too; otherwise one whose object is activated later would bring
  // input back.
  for (EventSystem* s : All(true)) s->SetEnabled(enabled);
}

std::vector<EventSystem*> EventSystem::All(bool includeInactive) { return FindObjectsOfType<EventSystem>(includeInactive); }

bool EventSystem::IsPointerOverGameObject(int fingerId) {
  if (!World::Exists()) return false;
  return World::Current().GetSystem<EventRouter>().IsPointerOver(fingerId);
}

void EventSystem::OnEnable() { World::Current().GetSystem<EventRouter>().Register(*this); }
void EventSystem::OnDisable() { World::Current().GetSystem<EventRouter>().Unregister(*this); }

}  // namespace engine
