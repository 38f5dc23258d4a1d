#pragma once
// Shows or hides a scene object that may not be set.
#include "engine/object/Handle.h"
#include "engine/object/Object.h"

namespace game {

inline void SetShown(const engine::Ref<engine::Object>& object, bool shown) {
  if (engine::Object* o = object.get()) o->SetActive(shown);
}

}  // namespace game
