#pragma once
// Marks the shop's root object; it carries no data or behaviour of its own.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class ShopPanel : public engine::Component {
  ENGINE_TYPE(ShopPanel)
};

}  // namespace game
