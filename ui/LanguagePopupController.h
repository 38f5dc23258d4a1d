#pragma once
// The language choice: a popup with one button per language. Choosing stores the language and re-runs the
// translation of the scenes; the chosen button is drawn in the selected colour.
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "ui/Juicy/JuicyPopup.h"

namespace game {

class LanguageButtonController;

class LanguagePopupController : public engine::Component {
  ENGINE_TYPE(LanguagePopupController)
 public:
  static void Reflect(engine::FieldsBuilder<LanguagePopupController>& b);

  std::vector<engine::Ref<LanguageButtonController>> languageButtons;
  glm::vec4 selectedColor{1.0f, 0.84f, 0.0f, 1.0f};
  glm::vec4 unselectedColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Ref<Juicy::JuicyPopup> juicyPopup;

  void OnStart() override;

  void Open();
  void Close();
  // By enumerator name ("ENG", "KR", "JP", "CN").
  void SetGameLanguage(const std::string& ID);
  void UpdateDisplay();
};

}  // namespace game
