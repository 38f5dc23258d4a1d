/*
 * Registers the row layout, which inherits its measuring and arranging.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

namespace engine {

ENGINE_REGISTER(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup, "HorizontalLayoutGroup")

}  // namespace engine
