/*
 * Registers the marker component under the name "ShopPanel" and adds nothing else.
 */
#include "shop/ShopPanel.h"

namespace game {

ENGINE_REGISTER(ShopPanel, engine::Component, "ShopPanel")

}  // namespace game
