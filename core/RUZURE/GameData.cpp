/*
 * Routes typed reads and writes to the ZqPlayerPrefs facade or the settings store. Setters and
 * deletes change their backend first and call Flush last, so that the save includes the change;
 * ten sets in a row therefore mean ten saves, while the getters cause none.
 */
#include "core/RUZURE/GameData.h"

#include "core/ZqPlayerPrefs.h"

namespace game::RUZURE {

// Empty text counts as blank too, since the search finds no character in it.
bool GameData::IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

void GameData::Flush() {
  engine::SettingsStore::Current().Save();
}

int GameData::GetInt(std::string_view name, int defaultValue) {
  return ZqPlayerPrefs::GetInt(name, defaultValue);
}

void GameData::SetInt(std::string_view name, int value) {
  ZqPlayerPrefs::SetInt(name, value);
  Flush();
}

bool GameData::GetBool(std::string_view name, bool defaultValue) {
  return ZqPlayerPrefs::GetInt(name, defaultValue ? 1 : 0) == 1;
}

// Booleans share the integer storage, so GetInt on the same key returns 1 or 0 after this.
void GameData::SetBool(std::string_view name, bool value) {
  ZqPlayerPrefs::SetInt(name, value ? 1 : 0);
  Flush();
}

float GameData::GetFloat(std::string_view name, float defaultValue) {
  return engine::SettingsStore::Current().GetFloat(name, defaultValue);
}

void GameData::SetFloat(std::string_view name, float value) {
  engine::SettingsStore::Current().SetFloat(name, value);
  Flush();
}

std::string GameData::GetString(std::string_view name, std::string_view defaultValue) {
  return engine::SettingsStore::Current().GetString(name, defaultValue);
}

void GameData::SetString(std::string_view name, std::string_view value) {
  engine::SettingsStore::Current().SetString(name, value);
  Flush();
}

bool GameData::TryGetDateTime(std::string_view name, engine::DateTime& value) {
  std::string text = engine::SettingsStore::Current().GetString(name, "");
  if (IsBlank(text)) return false;
  return engine::DateTime::TryParse(text, value);
}

engine::DateTime GameData::GetDateTime(std::string_view name, engine::DateTime defaultValue) {
  engine::DateTime value = defaultValue;
  // The result is ignored because value already holds the answer: the default when the text was
  // blank, otherwise whatever TryParse left there.
  TryGetDateTime(name, value);
  return value;
}

void GameData::SetDateTime(std::string_view name, engine::DateTime value) {
  engine::SettingsStore::Current().SetString(name, value.ToString());
  Flush();
}

void GameData::Delete(std::string_view dataKey) {
  engine::SettingsStore::Current().DeleteKey(dataKey);
  Flush();
}

void GameData::DeleteAll() {
  engine::SettingsStore::Current().DeleteAll();
  ZqPlayerPrefs::ClearCaches();
  Flush();
}

}  // namespace game::RUZURE
