/*
 * Keeps one live controller in Instance and opens its panel on request, through the JuicyPopup
 * animation when the panel has one and by activating it otherwise.
 */
#include "core/PreATTPopupController.h"

#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "ui/Juicy/JuicyPopup.h"

namespace game {

ENGINE_REGISTER(PreATTPopupController, engine::Component, "PreATTPopupController")

void PreATTPopupController::Reflect(engine::FieldsBuilder<PreATTPopupController>& b) {
  b.Field("panel", &PreATTPopupController::panel);
}

void PreATTPopupController::OnCreate() {
  // A holder already being destroyed may be replaced; otherwise the newcomer destroys its whole
  // object, not only this component.
  if (PreATTPopupController* live = Instance.get(); live && live != this && !live->isDestroying()) {
    engine::Destroy(&object());
    return;
  }
  Instance = this;
}

void PreATTPopupController::OnDestroy() {
  // A rejected duplicate must not clear the live holder's reference.
  if (Instance.get() == this) Instance = nullptr;
}

void PreATTPopupController::Show() {
  engine::Object* popup = panel.get();
  engine::Log::Info(std::string("Pre-consent popup: ") + (popup ? popup->path() : "none"));
  if (popup == nullptr) return;
  if (auto* animation = popup->GetComponent<Juicy::JuicyPopup>())
    animation->Open();
  else
    popup->SetActive(true);
}

}  // namespace game
