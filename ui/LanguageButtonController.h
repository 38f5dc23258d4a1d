#pragma once
// One language of the language popup; a press of its own button chooses that language.
#include <string>

#include "engine/kernel/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Image.h"

namespace game {

class LanguagePopupController;

class LanguageButtonController : public engine::Component {
  ENGINE_TYPE(LanguageButtonController)
 public:
  static void Reflect(engine::FieldsBuilder<LanguageButtonController>& b);

  std::string ID;  // "ENG", "KR", "JP" or "CN"
  engine::Ref<engine::Image> fill;
  engine::Ref<LanguagePopupController> languagePopupController;

  void OnCreate() override;
  void OnClick();
};

}  // namespace game
