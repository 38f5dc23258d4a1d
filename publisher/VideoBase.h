#pragma once
// A base for components told the outcome of a video; it does nothing with it.
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class VideoBase : public engine::Component {
  ENGINE_TYPE(VideoBase)
 public:
  virtual void VideoBack(bool /*result*/) {}
};

}  // namespace game
