#pragma once
// Starts the device benchmark in the start-up scene and, once it is over, sets the target frame rate:
// 30 on a low-quality device, 60 otherwise, and says which in the game's log.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class JMGameCtrl : public engine::Component {
 public:
  ENGINE_TYPE(JMGameCtrl)

 public:
  static constexpr int kLowQualityFrameRate = 30;
  static constexpr int kNormalFrameRate = 60;

  void OnStart() override;
};

}  // namespace game
