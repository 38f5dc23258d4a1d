#pragma once
// The publisher tool layer's static helpers over the settings store. Integers and booleans go through
// ZqPlayerPrefs (and so through its caches); floats, strings, dates and JSON records go to the store
// directly, uncached. Every setter and delete flushes the store to the disk before it returns.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/DateTime.h"

namespace game::RUZURE {

class GameData {
 public:
  static int GetInt(std::string_view name, int defaultValue);
  static void SetInt(std::string_view name, int value);
  // True exactly when the stored integer is 1; an absent key reads (and caches) 1 or 0 for the default.
  static bool GetBool(std::string_view name, bool defaultValue);
  static void SetBool(std::string_view name, bool value);
  static float GetFloat(std::string_view name, float defaultValue);
  static void SetFloat(std::string_view name, float value);
  static std::string GetString(std::string_view name, std::string_view defaultValue);
  static void SetString(std::string_view name, std::string_view value);

  // Dates are kept as the general text form "MM/dd/yyyy HH:mm:ss" (whole seconds). A blank or absent text
  // returns false and leaves `value` alone; a text that does not parse returns false with `value` set to
  // DateTime::MinValue().
  static bool TryGetDateTime(std::string_view name, engine::DateTime& value);
  static engine::DateTime GetDateTime(std::string_view name, engine::DateTime defaultValue);
  static void SetDateTime(std::string_view name, engine::DateTime value);

  // A record kept as JSON text. T needs a default constructor and to_json/from_json. A blank or absent text
  // gives T{}; so does a text that is not JSON of the right shape, with a warning naming the key.
  template <typename T>
  static T LoadData(std::string_view dataKey);
  template <typename T>
  static void LoadData(std::string_view dataKey, T& data) {
    data = LoadData<T>(dataKey);
  }
  // A record that cannot be written as JSON (a string that is not UTF-8) is logged and the stored text is
  // left.
  template <typename T>
  static void SaveData(std::string_view dataKey, const T& data);

  static void Delete(std::string_view dataKey);
  // Empties the store and the ZqPlayerPrefs caches with it, so that wiped integers are not answered from
  // memory or written back by a later SetInt.
  static void DeleteAll();

 private:
  static bool IsBlank(std::string_view text);
  static void Flush();
};

template <typename T>
T GameData::LoadData(std::string_view dataKey) {
  std::string text = engine::SettingsStore::Current().GetString(dataKey, "");
  if (IsBlank(text)) return T{};
  try {
    return nlohmann::json::parse(text).get<T>();
  } catch (const nlohmann::json::exception& e) {
    engine::Log::Warning("[GameData] cannot read the record \"" + std::string(dataKey) + "\": " + e.what());
    return T{};
  }
}

template <typename T>
void GameData::SaveData(std::string_view dataKey, const T& data) {
  std::string text;
  try {
    text = nlohmann::json(data).dump();
  } catch (const nlohmann::json::exception& e) {
    engine::Log::Error("[GameData] cannot write the record \"" + std::string(dataKey) + "\": " + e.what());
    return;
  }
  engine::SettingsStore::Current().SetString(dataKey, text);
  Flush();
}

}  // namespace game::RUZURE
