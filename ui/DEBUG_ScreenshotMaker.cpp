/*
 * Builds a file name from the set name, a counter and the local time, then captures the screen
 * under it and advances the counter.
 */
#include "ui/DEBUG_ScreenshotMaker.h"

#include "engine/log/Log.h"
#include "engine/render/ScreenCapture.h"
#include "engine/time/Clock.h"

namespace game {

ENGINE_REGISTER(DEBUG_ScreenshotMaker, engine::Component, "DEBUG_ScreenshotMaker")

void DEBUG_ScreenshotMaker::Reflect(engine::FieldsBuilder<DEBUG_ScreenshotMaker>& b) {
  b.Field("screenshotName", &DEBUG_ScreenshotMaker::screenshotName)
      .Field("currentScreenshot", &DEBUG_ScreenshotMaker::currentScreenshot)
      .Field("superSizeScreenshot", &DEBUG_ScreenshotMaker::superSizeScreenshot);
}

std::string DEBUG_ScreenshotMaker::NextFileName() const {
  const engine::DateTime now = engine::Clock::Current().LocalNow();
  // The three numbers are joined without padding or separators: name Shop, counter 3, minute 5 and
  // second 7 give Screenshot_Shop_357.png.
  return "Screenshot_" + screenshotName + "_" + std::to_string(currentScreenshot) +
         std::to_string(now.Minute()) + std::to_string(now.Second()) + ".png";
}

void DEBUG_ScreenshotMaker::TakeScreenshot() {
  engine::ScreenCapture::CaptureScreenshot(NextFileName(), superSizeScreenshot);
  // Raised after the name is built, so a shot carries the old value.
  ++currentScreenshot;
  engine::Log::Info("Screenshot captured");
}

}  // namespace game
