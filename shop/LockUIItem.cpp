/*
 * Records the element's position on creation and writes it back in an update that finds it moved.
 */
#include "shop/LockUIItem.h"

namespace game {

ENGINE_REGISTER(LockUIItem, engine::Component, "LockUIItem")

void LockUIItem::OnCreate() {
  position = transform().position();
  rectT = GetComponent<engine::RectTransform>();
}

void LockUIItem::OnUpdate() {
  if (transform().position() != position) transform().SetPosition(position);
}

}  // namespace game
