/*
 * Registers RichText and sets its starting values: markup on, font size 36.
 */
#include "engine/ui/RichText.h"

namespace engine {

ENGINE_REGISTER(RichText, TextBase, "RichText")

RichText::RichText() {
  richText = true;
  fontSize = 36;
}

}  // namespace engine
