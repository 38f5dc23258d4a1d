/*
 * Registers the component under its name; its few overrides sit in the header.
 */
#include "ui/ToggleDataCollection.h"

namespace game {

ENGINE_REGISTER(ToggleDataCollection, ConsentToggle, "ToggleDataCollection")

}  // namespace game
