/*
 * Finds the text on its own object in OnCreate, then OnStart runs one endless back-and-forth
 * colour tween on it; without a text nothing happens.
 */
#include "ui/TintFade.h"

#include "engine/tween/UiTweens.h"
namespace game {

ENGINE_REGISTER(TintFade, engine::Component, "TintFade")

void TintFade::Reflect(engine::FieldsBuilder<TintFade>& b) {
  b.Field("endColor", &TintFade::endColor).Field("duration", &TintFade::duration);
}

void TintFade::OnCreate() {
  m_Text = GetComponent<engine::TextBase>();
}

void TintFade::OnStart() {
  if (engine::TextBase* text = m_Text.get())
    engine::DOColor(*text, endColor, duration).SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace game
