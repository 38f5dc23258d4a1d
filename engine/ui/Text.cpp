/*
 * Registers Text, which keeps the defaults it inherits from TextBase.
 */
#include "engine/ui/Text.h"

namespace engine {

ENGINE_REGISTER(Text, TextBase, "Text")

Text::Text() = default;

}  // namespace engine
