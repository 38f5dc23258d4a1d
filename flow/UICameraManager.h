#pragma once
// The interface camera: one for the whole process. The first one made is kept across scene loads; the copy
// each later scene brings removes itself.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace game {

class UICameraManager : public engine::Component {
  ENGINE_TYPE(UICameraManager)
 public:
  static inline engine::Ref<UICameraManager> Instance;

  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace game
