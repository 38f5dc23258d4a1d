/*
 * Turns panel names into text and back by a linear search of one name table, so both directions
 * agree on the spelling.
 */
#include "ui/UIPanelName.h"

namespace game {

std::string UIPanelNameText(UIPanelName name) {
  for (const auto& [text, value] : engine::EnumNames<UIPanelName>::Names())
    if (value == name) return text;
  return std::to_string(static_cast<int>(name));
}

std::optional<UIPanelName> ParseUIPanelName(std::string_view text) {
  for (const auto& [candidate, value] : engine::EnumNames<UIPanelName>::Names())
    if (text == candidate) return value;
  return std::nullopt;
}

}  // namespace game
