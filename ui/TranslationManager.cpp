/*
 * Replaces the texts on screen with those of a tab-separated table, matching them by what they
 * say. OnCreate loads the table and keeps a single instance alive across scenes; each scene load
 * then schedules Initialize, which sets the language and sweeps the active and the persistent
 * scene. A sweep walks the object tree and asks Lookup about each text. Replacements always come
 * from one column: the chosen language is stored and passed along but does not affect the lookup.
 * Texts are overwritten in place, so the written original is not kept.
 */
#include "ui/TranslationManager.h"

#include <algorithm>
#include <cctype>

#include "core/ZqPlayerPrefs.h"
#include "engine/kernel/Files.h"
#include "engine/kernel/Paths.h"
#include "engine/kernel/SceneManager.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/log/Quote.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace game {

ENGINE_REGISTER(TranslationManager, engine::Component, "TranslationManager")

void TranslationManager::Reflect(engine::FieldsBuilder<TranslationManager>& b) {
  b.Field("translationFilepath", &TranslationManager::translationFilepath)
      .Field("gameLanguage", &TranslationManager::gameLanguage)
      .Field("specialTraductionFont", &TranslationManager::specialTraductionFont)
      .Field("translateSucceed", &TranslationManager::translateSucceed)
      .Field("translateFailed", &TranslationManager::translateFailed);
}

namespace {

// Keys are English, so lower-casing the ASCII letters is the whole job; other scripts have no case here.
std::string Lower(std::string_view text) {
  std::string out(text);
  // The characters are taken as unsigned because tolower is undefined for negative values, which
  // UTF-8 bytes can be in a plain char.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Always gives at least one part and keeps empty ones: an empty text gives one empty part, and two
// separators in a row give an empty cell, so later cells keep their column.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos;
       at = text.find(separator, start)) {
    parts.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

// ---- table -----------------------------------------------------------------------------------------------

std::vector<std::vector<std::string>> TranslationManager::ParseTable(std::string_view text,
                                                                     const std::string& file) {
  // The table is stored by column, as columns[c][r], so that a row number found among the keys
  // also picks the replacement.
  const std::vector<std::string> lines = Split(text, '\n');
  std::vector<std::vector<std::string>> columns;
  for (std::size_t r = 0; r < lines.size(); ++r) {
    std::vector<std::string> cells = Split(lines[r], '\t');
    // The first line fixes the number of columns, and each column gets a cell for every line.
    // Shorter lines leave their last cells empty; longer ones throw.
    if (r == 0) columns.assign(cells.size(), std::vector<std::string>(lines.size()));
    if (cells.size() > columns.size())
      throw engine::ContentError(file + ": line " + std::to_string(r + 1) + " has " +
                                 std::to_string(cells.size()) + " cells, more than the " +
                                 std::to_string(columns.size()) + " of the first line");
    for (std::size_t c = 0; c < cells.size(); ++c) columns[c][r] = std::move(cells[c]);
  }
  if (!columns.empty())
    for (std::string& key : columns[kKeyColumn]) key = Lower(key);
  return columns;
}

void TranslationManager::LoadTable() {
  // Without a path there is silently no table. In that case, and when the file cannot be read,
  // translationTexts is left alone and lookups in an empty table find nothing.
  if (translationFilepath.empty()) return;
  const auto path = engine::Paths::StreamingAssetsPath() / translationFilepath;
  std::optional<std::string> text = engine::Files::ReadText(path);
  if (!text) {
    engine::Log::Error("The translation table " + engine::Quote(path.string()) +
                       " cannot be read; texts stay as written");
    return;
  }
  translationTexts = ParseTable(*text, path.string());
}

std::optional<std::string> TranslationManager::Lookup(std::string_view written) const {
  std::string s = Lower(written);
  // A text broken over lines is matched as one line: "Tap\nto play" is looked up as "tap to play".
  // One that starts with a line feed is not joined and finds nothing, since no key holds a line
  // feed.
  if (std::size_t lf = s.find('\n'); lf != std::string::npos && lf > 0) {
    std::string joined;
    const std::vector<std::string> parts = Split(s, '\n');
    for (std::size_t i = 0; i < parts.size(); ++i) joined += (i ? " " : "") + parts[i];
    s = std::move(joined);
  }
  // The size check comes before the columns are indexed, as there may be no table or one with too
  // few columns.
  if (IsBlank(s) || translationTexts.size() <= static_cast<std::size_t>(kReplacementColumn))
    return std::nullopt;
  const std::vector<std::string>& keys = translationTexts[kKeyColumn];
  // The whole text has to equal the key, and the first of several equal keys wins.
  const auto row = std::find(keys.begin(), keys.end(), s);
  if (row == keys.end()) return std::nullopt;
  // An empty cell is still a match: it returns an empty string, which blanks the text, whereas
  // nullopt leaves it unchanged.
  std::string replacement =
      translationTexts[kReplacementColumn][static_cast<std::size_t>(row - keys.begin())];
  if (std::size_t escaped = replacement.find("\\n"); escaped != std::string::npos && escaped > 0)
    ReplaceAll(replacement, "\\n", "\n");
  return replacement;
}

// Hands the value back if it is exactly one of the replacements, case included, and otherwise
// returns an empty string.
std::string TranslationManager::GetLanguage(const std::string& value) const {
  if (translationTexts.size() <= static_cast<std::size_t>(kReplacementColumn)) return "";
  const std::vector<std::string>& replacements = translationTexts[kReplacementColumn];
  return std::find(replacements.begin(), replacements.end(), value) != replacements.end() ? value : "";
}

// ---- life ------------------------------------------------------------------------------------------------

void TranslationManager::OnCreate() {
  LoadTable();
  // The first instance stays. A later one, such as the copy in a scene loaded again, destroys its
  // own object and never becomes the instance.
  if (TranslationManager* first = instance.get(); first && first != this && !first->isDestroying()) {
    engine::Destroy(&object());
    return;
  }
  instance = this;
  engine::KeepAcrossLoads(&object());
}

void TranslationManager::OnEnable() {
  // An instance that OnCreate has just given up must not subscribe, or it would schedule sweeps of
  // its own.
  if (isDestroying()) return;
  sceneLoaded_ = engine::SceneManager::sceneLoaded().Add([this](engine::Scene&) { OnSceneLoaded(); }, this);
}

void TranslationManager::OnDisable() {
  engine::SceneManager::sceneLoaded().Remove(sceneLoaded_);
}

void TranslationManager::OnDestroy() {
  // The end of a surplus copy must not clear the reference to the instance that stays.
  if (instance.get() == this) instance = nullptr;
}

void TranslationManager::OnSceneLoaded() {
  if (isDestroying()) return;
  // Drops a sweep still pending from an earlier load, so that loads in quick succession lead to
  // one sweep, kSweepDelay after the last.
  CancelInvoke();
  Invoke("Initialize", kSweepDelay, [this] { Initialize(); });
}

void TranslationManager::Initialize() {
  const int stored = ZqPlayerPrefs::GetInt(CustomLanguageIndexKey, -1);
  // Nothing chosen yet (-1), or a number that names no language, starts in Chinese.
  const Language language =
      stored >= 0 && stored <= static_cast<int>(Language::CN) ? static_cast<Language>(stored) : Language::CN;
  // Not saved, so a player who has chosen nothing still has no stored choice.
  SetGameLanguage(language, false);
  // SetGameLanguage has already swept once. This second sweep changes only texts whose replacement
  // is itself a key.
  SetUpTranslation(Language::CN);
}

// ---- language --------------------------------------------------------------------------------------------

void TranslationManager::SetGameLanguageProperty(Language value) {
  SetGameLanguage(value, false);
}

// Sweeps at once, even when the language is the same as before, and stores the choice only on
// request.
void TranslationManager::SetGameLanguage(Language language, bool shallSave) {
  const Language previous = gameLanguage;
  gameLanguage = language;
  OnLanguageChanged(previous);
  if (shallSave) ZqPlayerPrefs::SetInt(CustomLanguageIndexKey, static_cast<int>(language));
}

void TranslationManager::SetGameLanguage(const std::string& ID, bool shallSave) {
  // Names must match exactly, case included. An unknown one is logged and leaves the language and
  // the texts alone.
  for (const auto& [name, value] : engine::EnumNames<Language>::Names())
    if (ID == name) return SetGameLanguage(value, shallSave);
  engine::Log::Error("No language is called " + engine::Quote(ID));
}

void TranslationManager::OnLanguageChanged(Language previousLanguage) {
  SetUpTranslation(previousLanguage);
}

// ---- sweeps ----------------------------------------------------------------------------------------------

void TranslationManager::TranslateText(engine::Object& target, Language, const std::string&) {
  // Text and RichText components are fetched separately but handled alike. A text without a match
  // is not touched.
  auto translate = [this](engine::TextBase& element) {
    if (std::optional<std::string> replacement = Lookup(element.text)) element.text = std::move(*replacement);
  };
  for (engine::Text* text : target.GetComponents<engine::Text>()) translate(*text);
  for (engine::RichText* text : target.GetComponents<engine::RichText>()) translate(*text);
}

void TranslationManager::TranslateTextRecursive(engine::Object& target, Language fromLanguage,
                                                const std::string& hierarchyPath) {
  // The object comes before its children. The path grows by one name per level, as in
  // "Canvas/Menu/Title", but TranslateText does not read it.
  TranslateText(target, fromLanguage, hierarchyPath);
  for (engine::Object* child : target.children())
    TranslateTextRecursive(*child, fromLanguage, hierarchyPath + "/" + child->name());
}

void TranslationManager::TranslateAllTextInScene(engine::Scene& scene, Language fromLanguage) {
  for (engine::Object* root : scene.GetRootObjects())
    TranslateTextRecursive(*root, fromLanguage, root->name());
}

void TranslationManager::TranslateAllTextInDDOL(Language fromLanguage) {
  TranslateAllTextInScene(engine::World::Current().persistentScene(), fromLanguage);
}

void TranslationManager::SetUpTranslation(Language fromLanguage) {
  // Objects kept across loads live in the persistent scene, so sweeping the active scene alone
  // would miss them.
  TranslateAllTextInScene(engine::SceneManager::GetActiveScene(), fromLanguage);
  TranslateAllTextInDDOL(fromLanguage);
}

// ---- debug dump ------------------------------------------------------------------------------------------

void TranslationManager::GetTextRecursiveRoot() {
  // One list is shared by the whole walk, so the summary names each different text once, in the
  // order found.
  std::vector<std::string> found;
  for (engine::Object* root : engine::SceneManager::GetActiveScene().GetRootObjects())
    GetTextRecursive(*root, found);
  std::string res = "Res : \n";
  for (const std::string& text : found) res += "- " + text + "\n";
  engine::Log::Info(res);
}

void TranslationManager::GetTextRecursive(engine::Object& object, std::vector<std::string>& found) {
  GetText(object, found);
  for (engine::Object* child : object.children()) GetTextRecursive(*child, found);
}

void TranslationManager::GetText(engine::Object& object, std::vector<std::string>& found) {
  // Covers Text components only, not RichText. Each occurrence is logged with its object's path,
  // even when its text is already in the list.
  for (engine::Text* text : object.GetComponents<engine::Text>()) {
    engine::Log::Info(object.path() + " : " + text->text);
    if (std::find(found.begin(), found.end(), text->text) == found.end()) found.push_back(text->text);
  }
}

std::string WriteTranslated(engine::TextBase& text, const std::string& englishTemplate) {
  // Written first because TranslateText looks up what the component currently says. The whole
  // template has to be a key; without a match or a manager the English stays and is returned.
  // Other texts on the same object are translated too.
  text.text = englishTemplate;
  if (TranslationManager* translation = TranslationManager::instance.get())
    translation->TranslateText(text.object(), TranslationManager::Language::ENG, englishTemplate);
  return text.text;
}

}  // namespace game
