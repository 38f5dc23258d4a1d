/*
 * Keeps a chosen index in step with a list of options and mirrors the chosen text into a caption.
 * Both setters go through Set, which stores the index and refreshes the caption before it raises
 * the event, so listeners see the new state. Adding or clearing options refreshes the caption
 * without raising it.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/TextBase.h"

namespace engine {

ENGINE_REGISTER(Dropdown, Selectable, "Dropdown")

void DropdownOption::Reflect(FieldsBuilder<DropdownOption>& b) {
  b.Field("text", &DropdownOption::text).Field("image", &DropdownOption::image);
}

void Dropdown::Reflect(FieldsBuilder<Dropdown>& b) {
  b.Field("options", &Dropdown::options).Field("value", &Dropdown::value_).Field("captionText", &Dropdown::captionText);
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::Set(int v, bool notify) {
  const int last = static_cast<int>(options.size()) - 1;
  // Without options the index rests at 0; with three options a request for 7 becomes 2.
  v = last < 0 ? 0 : std::clamp(v, 0, last);
  const bool changed = v != value_;
  value_ = v;
  RefreshShownValue();
  if (changed && notify) onValueChanged.Raise(value_);
}

std::string Dropdown::selectedText() const {
  // options is public and value_ is a reflected field, so the index can lie outside the list until
  // the next Set.
  if (value_ < 0 || value_ >= static_cast<int>(options.size())) return {};
  return options[static_cast<size_t>(value_)].text;
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (auto& t : texts) options.push_back(DropdownOption{t, {}});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (TextBase* caption = captionText.get()) caption->text = selectedText();
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  expanded_ = !expanded_;
}

}  // namespace engine
