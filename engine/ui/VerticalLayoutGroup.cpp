/*
 * Registers the top-to-bottom layout under its shared base class.
 */
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

ENGINE_REGISTER(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup, "VerticalLayoutGroup")

}  // namespace engine
