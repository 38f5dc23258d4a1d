/*
 * Holds one tick object per kind of room and keeps just the chosen one on. Setting the kind also
 * sizes the layout slot, and enabling the chosen tick makes it work out its state, for which it
 * calls back into Index.
 */
#include "ui/RoomTickManager.h"

#include <algorithm>

#include "ui/MenuProgressWidgetManager.h"
#include "ui/RoomTickController.h"

namespace game {

ENGINE_REGISTER(RoomTickManager, engine::Component, "RoomTickManager")

void RoomTickManager::Reflect(engine::FieldsBuilder<RoomTickManager>& b) {
  b.Field("roomTicks", &RoomTickManager::roomTicks)
      .Field("currentRoomTickType", &RoomTickManager::currentRoomTickType);
}

void RoomTickManager::OnCreate() {
  layoutElement = GetComponent<engine::LayoutElement>();
}

// Searches the strip's list for this very object; -1 means the strip exists but has not listed it.
int RoomTickManager::Index() const {
  const MenuProgressWidgetManager* strip = MenuProgressWidgetManager::Instance.get();
  if (strip == nullptr) return 0;
  const auto& list = strip->roomTickManagers;
  const auto found =
      std::find_if(list.begin(), list.end(), [this](const auto& ref) { return ref.get() == this; });
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

void RoomTickManager::SetCurrentRoomTickType(RoomTickType type) {
  currentRoomTickType = type;
  // All ticks go off first, so the chosen one is enabled afresh even when the kind is unchanged,
  // and decides its state again.
  for (const auto& tick : roomTicks)
    if (RoomTickController* t = tick.get()) t->object().SetActive(false);
  struct Size {
    float preferredWidth, preferredHeight, minWidth;
  };
  // One row per kind, in the order of the enum, so a new kind needs a row here: Loot is taller at
  // 75, and Boss has a minimum width of 75.
  static constexpr Size kSizes[] = {{40, 50, 0}, {40, 75, 0}, {40, 50, 75}};
  const auto at = static_cast<std::size_t>(type);
  if (at < roomTicks.size())
    if (RoomTickController* t = roomTicks[at].get()) t->object().SetActive(true);
  if (engine::LayoutElement* layout = layoutElement.get()) {
    layout->preferredWidth = kSizes[at].preferredWidth;
    layout->preferredHeight = kSizes[at].preferredHeight;
    layout->minWidth = kSizes[at].minWidth;
  }
}

}  // namespace game
