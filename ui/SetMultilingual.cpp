/*
 * On enable, asks the translation manager to fill in the object's texts, then logs the plain and
 * rich texts found on it. Without a manager it logs an error with the object's path and stops.
 */
#include "ui/SetMultilingual.h"

#include "engine/log/Log.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "ui/TranslationManager.h"

namespace game {

ENGINE_REGISTER(SetMultilingual, engine::Component, "SetMultilingual")

void SetMultilingual::OnEnable() {
  TranslationManager* translation = TranslationManager::instance.get();
  if (translation == nullptr)
    return engine::Log::Error("SetMultilingual on " + object().path() + ": no translation service");
  // The object's own name is passed along with the language, so renaming the object changes the
  // request.
  translation->TranslateText(object(), TranslationManager::Language::ENG, object().name());
  for (engine::Text* text : object().GetComponents<engine::Text>()) engine::Log::Info(text->text);
  for (engine::RichText* text : object().GetComponents<engine::RichText>()) engine::Log::Info(text->text);
}

}  // namespace game
