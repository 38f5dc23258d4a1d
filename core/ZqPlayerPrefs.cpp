/*
 * Answers reads from the process-wide maps and falls back to the settings store on a miss,
 * remembering the result. Writes go to the map and then the store, so both hold the new value.
 */
#include "core/ZqPlayerPrefs.h"

#include "engine/store/SettingsStore.h"

namespace game {

int ZqPlayerPrefs::GetInt(std::string_view key, int value) {
  if (auto it = prefsInt.find(key); it != prefsInt.end()) return it->second;
  int answer = engine::SettingsStore::Current().GetInt(key, value);
  // Also remembers a default answer; the key is copied because the map must own it.
  prefsInt.emplace(std::string(key), answer);
  return answer;
}

void ZqPlayerPrefs::SetInt(std::string_view key, int value) {
  if (auto it = prefsInt.find(key); it != prefsInt.end())
    it->second = value;
  else
    prefsInt.emplace(std::string(key), value);
  engine::SettingsStore::Current().SetInt(key, value);
}

std::string ZqPlayerPrefs::GetStr(std::string_view key, std::string_view value) {
  if (auto it = prefsStr.find(key); it != prefsStr.end()) return it->second;
  std::string answer = engine::SettingsStore::Current().GetString(key, value);
  prefsStr.emplace(std::string(key), answer);
  return answer;
}

void ZqPlayerPrefs::SetStr(std::string_view key, std::string_view value) {
  // Looking up first means an already cached key needs no new key string.
  if (auto it = prefsStr.find(key); it != prefsStr.end())
    it->second = std::string(value);
  else
    prefsStr.emplace(std::string(key), std::string(value));
  engine::SettingsStore::Current().SetString(key, value);
}

// Touches only memory; stored values stay.
void ZqPlayerPrefs::ClearCaches() {
  prefsInt.clear();
  prefsStr.clear();
}

}  // namespace game
