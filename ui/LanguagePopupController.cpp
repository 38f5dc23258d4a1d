/*
 * Opens and closes the language popup with its sounds, passes a choice on to TranslationManager
 * and colours the buttons to match. Open and Close are also registered as operations. The current
 * language is not stored here: UpdateDisplay reads it from the manager each time, at start and
 * after each choice.
 */
#include "ui/LanguagePopupController.h"

#include "core/AudioManager.h"
#include "engine/kernel/Find.h"
#include "engine/ui/PersistentCall.h"
#include "ui/LanguageButtonController.h"
#include "ui/TranslationManager.h"

namespace game {

ENGINE_REGISTER(LanguagePopupController, engine::Component, "LanguagePopupController")
ENGINE_OPERATIONS(LanguagePopupController, ENGINE_OP(Open), ENGINE_OP(Close))

void LanguagePopupController::Reflect(engine::FieldsBuilder<LanguagePopupController>& b) {
  b.Field("languageButtons", &LanguagePopupController::languageButtons)
      .Field("selectedColor", &LanguagePopupController::selectedColor)
      .Field("unselectedColor", &LanguagePopupController::unselectedColor)
      .Field("juicyPopup", &LanguagePopupController::juicyPopup);
}

void LanguagePopupController::OnStart() {
  UpdateDisplay();
}

void LanguagePopupController::Open() {
  if (Juicy::JuicyPopup* popup = juicyPopup.get()) popup->Open();
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayPanelOpenSound();
}

void LanguagePopupController::Close() {
  if (Juicy::JuicyPopup* popup = juicyPopup.get()) popup->Close();
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayPanelClosedSound();
}

void LanguagePopupController::SetGameLanguage(const std::string& ID) {
  // The manager must be told first, because UpdateDisplay reads the language back from it and not
  // from ID. A choice made without a manager therefore changes nothing on the buttons.
  if (TranslationManager* translation = TranslationManager::instance.get())
    translation->SetGameLanguage(ID, true);
  UpdateDisplay();
}

void LanguagePopupController::UpdateDisplay() {
  const TranslationManager* translation = TranslationManager::instance.get();
  // Without a manager, CN is shown as the selected language.
  const auto language = translation ? translation->gameLanguage : TranslationManager::Language::CN;
  std::string current;
  // Buttons carry the language as text, so the enum value is turned into its name first. For CN,
  // the button whose ID is "CN" gets selectedColor and the others unselectedColor.
  for (const auto& [name, value] : engine::EnumNames<TranslationManager::Language>::Names())
    if (value == language) current = name;
  for (const auto& ref : languageButtons) {
    LanguageButtonController* button = ref.get();
    if (button == nullptr) continue;
    if (engine::Image* image = button->fill.get())
      image->color = button->ID == current ? selectedColor : unselectedColor;
  }
}

}  // namespace game
