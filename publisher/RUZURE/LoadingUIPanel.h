#pragma once
// Installs the tool layer once per process: the interface root and the ad-slot panel, each made from its
// template when none exists yet, and kept across scene loads.
#include "engine/object/Handle.h"
#include "engine/object/Object.h"

namespace game::RUZURE {

class LoadingUIPanel {
 public:
  static void StartRuZure(const engine::Object* toolRootTemplate, const engine::Object* slotsPanelTemplate);

  static inline engine::Ref<engine::Object> slotsPanel;
};

}  // namespace game::RUZURE
