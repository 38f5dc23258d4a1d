#pragma once
// A camera-side copy of the device benchmark that only reports: after each drawn frame it measures as the
// start-up benchmark does, logs the result after the eleventh and then stops. It stores and sets nothing.
#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Reflection.h"
#include "engine/kernel/Routine.h"

namespace game {

class CheckDevice : public engine::Component {
 public:
  ENGINE_TYPE(CheckDevice)

 public:
  float TestScore = 0;
  std::int32_t _TotalDrawTimes = 0;
  std::int64_t _TotalDrawMilliseconds = 0;
  int _State = 0;
  int _FrameCount = 0;

  void OnStart() override;
  // One step after a drawn frame.
  void OnPostRender();

 private:
  engine::Routine AfterEachFrame();
};

}  // namespace game
