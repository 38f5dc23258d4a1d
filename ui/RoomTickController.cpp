/*
 * Each time a tick is enabled it compares its position's index with the saved room index and
 * switches to the matching visual. The index comes from the parent RoomTickManager, which finds
 * itself in the strip's list.
 */
#include "ui/RoomTickController.h"

#include "core/ZqPlayerPrefs.h"
#include "ui/RoomTickManager.h"

namespace game {

ENGINE_REGISTER(RoomTickController, engine::Component, "RoomTickController")

void RoomTickController::Reflect(engine::FieldsBuilder<RoomTickController>& b) {
  b.Field("visuals", &RoomTickController::visuals)
      .Field("lootIcon", &RoomTickController::lootIcon)
      .Field("currentRoomTickState", &RoomTickController::currentRoomTickState);
}

void RoomTickController::OnCreate() {
  roomTickManager = object().GetComponentInParent<RoomTickManager>(true);
}

void RoomTickController::OnEnable() {
  // With a saved room of 2, positions 0 and 1 are done, 2 is active and 3 onwards are default. An
  // index of -1, from a position not yet in the list, counts as done.
  const int index = roomTickManager ? roomTickManager->Index() : 0;
  const int room = ZqPlayerPrefs::GetInt("CurrentRoomIndex", 0);
  if (index < room)
    SetCurrentRoomTickState(RoomTickState::Done);
  else if (index == room)
    SetCurrentRoomTickState(RoomTickState::Active);
  else
    SetCurrentRoomTickState(RoomTickState::Default);
}

void RoomTickController::SetCurrentRoomTickState(RoomTickState state) {
  // A tick already in the wanted state keeps its visuals as they are, including those set up in
  // the scene.
  if (state == currentRoomTickState) return;
  currentRoomTickState = state;
  Show(state);
}

void RoomTickController::Show(RoomTickState state) {
  for (const auto& visual : visuals)
    if (engine::Object* v = visual.get()) v->SetActive(false);
  const auto at = static_cast<std::size_t>(state);
  if (at < visuals.size())
    if (engine::Object* v = visuals[at].get()) v->SetActive(true);
  // Only Done touches the loot icon; the other states leave it as it stands.
  if (state == RoomTickState::Done)
    if (engine::Object* icon = lootIcon.get()) icon->SetActive(false);
}

}  // namespace game
