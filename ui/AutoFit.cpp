/*
 * Compares height over width with 16:9 once, at start, and insets the set rectangle, or its own
 * object's when none is set.
 */
#include "ui/AutoFit.h"

#include <sstream>

#include "engine/kernel/Screen.h"
#include "engine/log/Log.h"

namespace game {

ENGINE_REGISTER(AutoFit, engine::Component, "AutoFit")

void AutoFit::Reflect(engine::FieldsBuilder<AutoFit>& b) {
  b.Field("rect", &AutoFit::rect);
}

void AutoFit::OnStart() {
  const float ratio =
      static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
  std::ostringstream line;
  line << kReferenceRatio << "--当前屏幕比例：" << ratio;
  engine::Log::Info(line.str());
  // Strictly greater: 1080 x 1920 stays, 1080 x 2340 (about 2.17) moves.
  if (ratio > kReferenceRatio)
    if (engine::RectTransform* area = rect ? rect.get() : GetComponent<engine::RectTransform>())
      area->SetOffsetMax({0.0f, -kTopInset});
}

}  // namespace game
