#pragma once
// A plain video button: seen only while its position has a video loaded; a press opens the video and hands
// the outcome to whoever set callBack.
#include <functional>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Button.h"
#include "publisher/RUZURE/AdManager.h"

namespace game {

class IsReadyVideo : public engine::Component {
  ENGINE_TYPE(IsReadyVideo)
 public:
  static void Reflect(engine::FieldsBuilder<IsReadyVideo>& b);

  RUZURE::ADNAME adName = RUZURE::ADNAME::NONE;
  engine::Ref<engine::Button> openVideo;
  std::function<void(bool)> callBack;

  void OnEnable() override;
  void OnStart() override;

  void OpenAD();
};

}  // namespace game
