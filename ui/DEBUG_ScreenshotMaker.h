#pragma once
// Saves screenshots for the store pages, numbered and stamped with the minute and second they were taken.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class DEBUG_ScreenshotMaker : public engine::Component {
  ENGINE_TYPE(DEBUG_ScreenshotMaker)
 public:
  static void Reflect(engine::FieldsBuilder<DEBUG_ScreenshotMaker>& b);

  std::string screenshotName;
  int currentScreenshot = 0;
  int superSizeScreenshot = 1;

  // "Screenshot_<name>_<counter><minute><second>.png" in the data folder.
  void TakeScreenshot();
  std::string NextFileName() const;
};

}  // namespace game
