/*
 * Answers text lookups from a map that is filled on demand. GetValue calls Load while the map is
 * empty, then searches it. Load reports its failures to the log and does not pass content errors
 * on, so a caller gets an empty text instead of an exception.
 */
#include "ui/LanguageManager.h"

#include "engine/kernel/ContentLoader.h"
#include "engine/kernel/Resources.h"
#include "engine/log/Log.h"

namespace game {

ENGINE_REGISTER(LanguageManager, engine::Component, "LanguageManager")

void LanguageManager::Load() {
  std::optional<std::string> text = engine::Resources::LoadText(kResourceName);
  if (!text) return engine::Log::Error(std::string("The text resource ") + kResourceName + " is missing");
  try {
    const engine::Json doc = engine::ContentLoader::ParseJson(*text, kResourceName);
    if (!doc.is_object())
      return engine::Log::Error(std::string(kResourceName) + ": expected an object of texts");
    for (const auto& [key, value] : doc.items()) {
      // A member of the wrong type is logged and skipped, so one bad entry does not cost the
      // remaining texts.
      if (value.is_string())
        _language[key] = value.get<std::string>();
      else
        engine::Log::Error(std::string(kResourceName) + ": the member " + engine::Quote(key) +
                           " is not a text");
    }
  } catch (const engine::ContentError& e) {
    engine::Log::Error(e.what());
  }
}

std::string LanguageManager::GetValue(const std::string& key) {
  // An empty map is the only sign of not being loaded, so a failed load is tried and logged again
  // at the next lookup.
  if (_language.empty()) Load();
  auto found = _language.find(key);
  if (found != _language.end()) return found->second;
  engine::Log::Error(kMissingKey + key);
  return "";
}

}  // namespace game
