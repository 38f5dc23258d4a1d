#pragma once
// An on/off switch: a click flips it (within a group, a click on the one that is on keeps it on unless the
// group allows switching off). onValueChanged is raised on every real change, from a click or from code.
#include "engine/kernel/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  ENGINE_TYPE(Toggle)
 public:
  static void Reflect(FieldsBuilder<Toggle>& b);

  Ref<ToggleGroup> group;
  Ref<Graphic> graphic;  // the check mark: enabled while on
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(PointerEventData& data) override;
  void OnEnable() override;

 private:
  void Set(bool on, bool notify);
  bool isOn_ = true;
};

}  // namespace engine
