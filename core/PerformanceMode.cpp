/*
 * Compares the screen size with the configured thresholds once, in OnCreate, and writes the
 * outcome to the log. The platforms list gates everything, so it has to be filled before OnCreate
 * runs, and an empty list logs nothing. useReferenceHeight then chooses between a scaled size and
 * the plain screen size.
 */
#include "core/PerformanceMode.h"

#include <charconv>
#include <cmath>

#include "engine/device/Application.h"
#include "engine/kernel/Screen.h"
#include "engine/log/Log.h"

namespace game {

ENGINE_REGISTER(PerformanceMode, engine::Component, "PerformanceMode")

void PerformanceMode::Reflect(engine::FieldsBuilder<PerformanceMode>& b) {
  b.Field("platforms", &PerformanceMode::platforms);
  b.Field("useReferenceHeight", &PerformanceMode::useReferenceHeight);
  b.Field("referenceHeight", &PerformanceMode::referenceHeight);
  b.Field("heightRequired", &PerformanceMode::heightRequired);
  b.Field("widthRequired", &PerformanceMode::widthRequired);
  b.Field("targetFPS", &PerformanceMode::targetFPS);
}

namespace {
// The shortest text that reads back as the same float. to_chars writes no terminator, so the
// string is built from the end pointer.
std::string FloatText(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}
// Nearest integer, halves to the even neighbour.
long RoundEven(float value) {
  return std::lrint(value);
}
}  // namespace

void PerformanceMode::OnCreate() {
  const int height = engine::Screen::height();
  const int width = engine::Screen::width();
  for (const auto& platform : platforms) {
    if (platform != engine::Application::Platform()) continue;
    engine::Log::Info("PERFORMANCE MODE: ENABLED!");
    if (useReferenceHeight) {
      // The height > 0 test keeps the division valid even when referenceHeight is zero or
      // negative. A screen 2668 high and 1500 wide with reference 1334 gives ratio 0.5 and logs
      // 1334 x 750, height first.
      if (height >= referenceHeight && height > 0) {
        const float ratio = static_cast<float>(referenceHeight) / static_cast<float>(height);
        engine::Log::Info("PERFORMANCE MODE: SET TO REFERENCE RESOLUTION (" +
                          std::to_string(RoundEven(ratio * static_cast<float>(height))) + " x " +
                          std::to_string(RoundEven(ratio * static_cast<float>(width))) +
                          ") with reference height: " + std::to_string(referenceHeight) +
                          " with ratio: " + FloatText(ratio));
      }
    } else if (height >= heightRequired && width >= widthRequired) {
      engine::Log::Info("PERFORMANCE MODE: SET TO RESOLUTION (" + std::to_string(height) + " x " +
                        std::to_string(width) + ")");
    }
  }
}

}  // namespace game
