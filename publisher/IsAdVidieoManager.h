#pragma once
// Whether the game shows its little "ad video" icons, as the publisher's remote switch "vlogo" says. The
// switch is asked when the manager starts and again every 2 s for as long as it answers blank; until then
// the icons show. One persistent component.
#include <string>

#include "engine/kernel/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class IsAdVidieoManager : public engine::Component {
  ENGINE_TYPE(IsAdVidieoManager)
 public:
  static constexpr const char* kSwitchKey = "vlogo";
  static constexpr float kRetrySeconds = 2.0f;

  static inline engine::Ref<IsAdVidieoManager> Instance;

  bool isSwitch = true;

  bool IsSwitch() const { return isSwitch; }
  void SetIsSwitch(bool value) { isSwitch = value; }
  // The rich-text tag of the "Ad" sprite for button labels while icons show, else "".
  std::string AdText() const;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Routine AskSwitch();
};

}  // namespace game
