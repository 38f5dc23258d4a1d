/*
 * Drives the sweep with one routine at a time: OnStart begins it, StartShine stops the running one
 * before starting another, and Shine writes the eased position once a frame.
 */
#include "ui/UIShineEffect.h"

#include "engine/kernel/Time.h"

namespace game {

ENGINE_REGISTER(UIShineEffect, engine::Component, "UIShineEffect")

void UIShineEffect::Reflect(engine::FieldsBuilder<UIShineEffect>& b) {
  b.Field("spriteMaterial", &UIShineEffect::spriteMaterial)
      .Field("shineSpeed", &UIShineEffect::shineSpeed)
      .Field("loop", &UIShineEffect::loop)
      .Field("shineRepeats", &UIShineEffect::shineRepeats)
      .Field("shineWaitTime", &UIShineEffect::shineWaitTime);
}

// At 0.5 this is 0.125 * (0.5 * -12 + 10) = 0.5; the ends 0 and 1 map to themselves.
float UIShineEffect::ShineCurve(float x) {
  return x * x * x * (x * (6 * x - 15) + 10);
}

void UIShineEffect::OnStart() {
  shineLocationParameterID = kShineLocation;
  StartShine(shineWaitTime);
}

void UIShineEffect::StartShine(float delay) {
  StopShine();
  shineRoutine = StartRoutine(Shine(delay));
}

void UIShineEffect::StopShine() {
  if (shineRoutine) StopRoutine(shineRoutine);
  shineRoutine = {};
}

engine::Routine UIShineEffect::Shine(float delay) {
  co_await engine::WaitSeconds{delay};
  // Keeps the division by shineSpeed below valid.
  if (shineSpeed <= 0) co_return;
  int count = loop ? 1 : shineRepeats;
  if (count <= 0) co_return;
  // Adds to delay: started from OnStart with the default 1 second, the first sweep begins after 2.
  co_await engine::WaitSeconds{shineWaitTime};
  for (;;) {
    // Looping holds count at 1, so the exit below is not taken; two repeats count 2, 1, 0.
    count = loop ? 1 : count - 1;
    const float start = engine::Time::time();
    while (engine::Time::time() < start + 1.0f / shineSpeed) {
      shinePositon = ShineCurve((engine::Time::time() - start) * shineSpeed);
      if (engine::Material* material = spriteMaterial.get())
        material->SetFloat(shineLocationParameterID, shinePositon);
      co_await engine::EndOfFrame{};
    }
    if (count <= 0) co_return;
    co_await engine::WaitSeconds{shineWaitTime};
  }
}

}  // namespace game
