#pragma once
// A choice among option texts. value is the chosen index (clamped to the options); the caption text shows
// the chosen option. A click opens or closes the list; choosing goes through SetValue.
#include <string>
#include <vector>

#include "engine/kernel/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class TextBase;

struct DropdownOption {
  std::string text;
  std::string image;  // sprite name
  static void Reflect(FieldsBuilder<DropdownOption>& b);
};

class Dropdown : public Selectable, public IPointerClickHandler {
  ENGINE_TYPE(Dropdown)
 public:
  static void Reflect(FieldsBuilder<Dropdown>& b);

  std::vector<DropdownOption> options;
  Ref<TextBase> captionText;
  Event<int> onValueChanged;

  int value() const { return value_; }
  void SetValue(int v);
  void SetValueWithoutNotify(int v);
  // The chosen option's text; empty without options.
  std::string selectedText() const;
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  void RefreshShownValue();
  bool isExpanded() const { return expanded_; }
  void Show() { expanded_ = true; }
  void Hide() { expanded_ = false; }

  void OnPointerClick(PointerEventData& data) override;
  void OnEnable() override { RefreshShownValue(); }

 private:
  void Set(int v, bool notify);
  int value_ = 0;
  bool expanded_ = false;
};

}  // namespace engine
