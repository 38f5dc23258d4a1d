/*
 * Connects the Button on the same object to a language choice. OnCreate subscribes to the click,
 * and OnClick hands ID to the popup controller, which applies it and recolours the buttons, then
 * plays the sound and the vibration.
 */
#include "ui/LanguageButtonController.h"

#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "engine/ui/Button.h"
#include "ui/LanguagePopupController.h"

namespace game {

ENGINE_REGISTER(LanguageButtonController, engine::Component, "LanguageButtonController")

void LanguageButtonController::Reflect(engine::FieldsBuilder<LanguageButtonController>& b) {
  b.Field("ID", &LanguageButtonController::ID)
      .Field("fill", &LanguageButtonController::fill)
      .Field("languagePopupController", &LanguageButtonController::languagePopupController);
}

void LanguageButtonController::OnCreate() {
  if (engine::Button* button = GetComponent<engine::Button>())
    button->onClick.Add([this] { OnClick(); }, this);
}

void LanguageButtonController::OnClick() {
  // The popup, the audio and the haptics are each optional; a missing one skips its own step and
  // leaves the others working.
  if (LanguagePopupController* popup = languagePopupController.get()) popup->SetGameLanguage(ID);
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonSubmitSound();
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSelection();
}

}  // namespace game
