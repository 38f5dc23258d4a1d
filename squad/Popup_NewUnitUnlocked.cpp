/*
 * Fills and hides the popup for a newly met unit, with one live popup reachable through Instance.
 * OnCreate claims that handle and hides the object; Setup then writes the card's picture and
 * translated title, and activating the object plays the sound through OnEnable. Setup does not
 * show the popup itself.
 */
#include "squad/Popup_NewUnitUnlocked.h"

#include "core/AudioManager.h"
#include "engine/kernel/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PersistentCall.h"
#include "squad/SquaddieCard.h"
#include "ui/TranslationManager.h"

namespace game {

ENGINE_REGISTER(Popup_NewUnitUnlocked, engine::Component, "Popup_NewUnitUnlocked")
ENGINE_OPERATIONS(Popup_NewUnitUnlocked, ENGINE_OP(Hide))

void Popup_NewUnitUnlocked::Reflect(engine::FieldsBuilder<Popup_NewUnitUnlocked>& b) {
  b.Field("placeholder", &Popup_NewUnitUnlocked::placeholder).Field("unitName", &Popup_NewUnitUnlocked::unitName);
}

void Popup_NewUnitUnlocked::OnCreate() {
  if (Popup_NewUnitUnlocked* live = Instance.get(); live && live != this && !live->isDestroying()) {
    engine::Destroy(&object());
    return;
  }
  Instance = this;
  engine::KeepAcrossLoads(&object());
  if (auto* canvas = object().GetComponent<engine::Canvas>()) canvas->SetEnabled(true);
  object().SetActive(false);
}

void Popup_NewUnitUnlocked::OnEnable() {
  // A duplicate being removed is not the Instance and stays silent.
  if (Instance.get() != this) return;
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayNewUnitSound();
}

void Popup_NewUnitUnlocked::OnDestroy() {
  // A duplicate's end must not clear the handle of the popup that stays.
  if (Instance.get() == this) Instance = nullptr;
}

void Popup_NewUnitUnlocked::Setup(const SquaddieCard& card) {
  const UnitStats* stats = card.unitStats.get();
  if (stats == nullptr) return;
  if (engine::Image* image = placeholder.get()) image->sprite = stats->visual;
  if (engine::TextBase* text = unitName.get()) WriteTranslated(*text, stats->title);
}

void Popup_NewUnitUnlocked::Hide() {
  object().SetActive(false);
}

}  // namespace game
