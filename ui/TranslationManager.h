#pragma once
// The game's translation service. The interface is authored in English; this persistent manager replaces
// every text whose lower-cased wording is a key of the translation table (column 0 of a tab-separated file
// in the streaming assets) with that row's replacement (column 3). It sweeps the active and the persistent
// scene a quarter of a second after every scene load and whenever the language is chosen, and code that
// builds a text asks it for that one object. Whatever language is chosen, the replacement column is the
// same one: the choice is stored and re-runs the sweep, nothing more.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kernel/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class Scene;
class TextBase;
}  // namespace engine

namespace game {

class TranslationManager : public engine::Component {
  ENGINE_TYPE(TranslationManager)
 public:
  static void Reflect(engine::FieldsBuilder<TranslationManager>& b);

  enum class Language { ENG = 0, KR = 1, JP = 2, CN = 3 };

  static constexpr const char* CustomLanguageIndexKey = "CustomLanguageIndex";
  static constexpr const char* DefaultLanguageIndexKey = "DefaultLanguageIndex";
  static constexpr int kKeyColumn = 0;
  static constexpr int kReplacementColumn = 3;
  static constexpr float kSweepDelay = 0.25f;

  // The first manager, which survives scene loads; a later one removes itself.
  static inline engine::Ref<TranslationManager> instance;

  // Relative to the streaming assets; empty: no table.
  std::string translationFilepath;
  // Column-major: translationTexts[c][r] is cell c of line r.
  std::vector<std::vector<std::string>> translationTexts;
  Language gameLanguage = Language::CN;
  std::string specialTraductionFont;  // not used
  std::string translateSucceed;       // not used
  std::string translateFailed;        // not used

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  Language GameLanguage() const { return gameLanguage; }
  void SetGameLanguageProperty(Language value);

  // The texts of that one object (not its children). The language and the path are labels only.
  void TranslateText(engine::Object& target, Language fromLanguage, const std::string& hierarchyPath);
  void TranslateTextRecursive(engine::Object& target, Language fromLanguage,
                              const std::string& hierarchyPath);
  void TranslateAllTextInScene(engine::Scene& scene, Language fromLanguage);
  void TranslateAllTextInDDOL(Language fromLanguage);
  void SetUpTranslation(Language fromLanguage);
  void SetGameLanguage(Language language, bool shallSave);
  // By enumerator name ("ENG", "KR", "JP", "CN"); an unknown name is logged and changes nothing.
  void SetGameLanguage(const std::string& ID, bool shallSave);
  void OnLanguageChanged(Language previousLanguage);
  // The stored language (none stored: CN), applied, and the scenes swept once more.
  void Initialize();
  // `value` when the replacement column holds exactly that text, else "".
  std::string GetLanguage(const std::string& value) const;

  // Debug dump of the active scene's plain texts.
  void GetTextRecursiveRoot();
  void GetTextRecursive(engine::Object& object, std::vector<std::string>& found);
  void GetText(engine::Object& object, std::vector<std::string>& found);

  // Reads a table: lines split at line feeds, cells at tabs; the first line fixes the column count. A later
  // line with more cells than the first is bad content (an error naming the file and the line).
  static std::vector<std::vector<std::string>> ParseTable(std::string_view text, const std::string& file);
  // The replacement for a text as written, or nothing when it is no key.
  std::optional<std::string> Lookup(std::string_view text) const;

 private:
  void LoadTable();
  void OnSceneLoaded();
  engine::Subscription sceneLoaded_;
};

// Writes an English template into `text`, translated when the translation service exists, so that the caller
// replaces its placeholders in the translated wording afterwards. Answers what was written.
std::string WriteTranslated(engine::TextBase& text, const std::string& englishTemplate);

}  // namespace game

ENGINE_ENUM_NAMES(game::TranslationManager::Language, {"ENG", game::TranslationManager::Language::ENG},
                  {"KR", game::TranslationManager::Language::KR},
                  {"JP", game::TranslationManager::Language::JP},
                  {"CN", game::TranslationManager::Language::CN})
