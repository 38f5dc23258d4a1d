/*
 * Shows a key count as text and as a row of pictures. The caller passes the count in; only the
 * maximum in the text is read from TR_KeyManager.
 */
#include "economy/TR_GameplayKeyDisplayer.h"

#include <string>

#include "economy/TR_KeyManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"

namespace game {

ENGINE_REGISTER(TR_GameplayKeyDisplayer, engine::Component, "TR_GameplayKeyDisplayer")

void TR_GameplayKeyDisplayer::Reflect(engine::FieldsBuilder<TR_GameplayKeyDisplayer>& b) {
  b.Field("_currentKeyRecoltedText", &TR_GameplayKeyDisplayer::_currentKeyRecoltedText);
  b.Field("_keyIcons", &TR_GameplayKeyDisplayer::_keyIcons);
  b.Field("_enabledColor", &TR_GameplayKeyDisplayer::_enabledColor);
  b.Field("_disabledColor", &TR_GameplayKeyDisplayer::_disabledColor);
}

void TR_GameplayKeyDisplayer::UpdateKeyDisplay(int count) {
  if (engine::TextBase* text = _currentKeyRecoltedText.get())
    text->text = std::to_string(count) + " / " + std::to_string(TR_KeyManager::Instance()->MaxKeyNumber());
  for (size_t i = 0; i < _keyIcons.size(); ++i) {
    engine::Image* icon = _keyIcons[i].get();
    if (icon == nullptr) continue;
    // Positions start at 0, so a count of 2 lights icons 0 and 1 and leaves icon 2 dim.
    const bool lit = static_cast<int>(i) < count;
    icon->color = lit ? glm::vec4(1.0f) : glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    // Both strings are used as sprites here; the tint comes from the fixed values above.
    icon->sprite = lit ? _enabledColor : _disabledColor;
  }
}

}  // namespace game
