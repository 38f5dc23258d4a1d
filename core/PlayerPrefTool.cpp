/*
 * Moves settings between the store and JSON text through PlayerPrefData, which holds three lists
 * split by value type. Saving starts from the configured key lists, reads each value and hands the
 * result to ToJson; loading runs the other way through FromJson and replaces those key lists with
 * the names found. Integers go through ZqPlayerPrefs in both directions because it caches them,
 * while strings and floats use the store directly.
 */
#include "core/PlayerPrefTool.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/ZqPlayerPrefs.h"
#include "engine/log/Log.h"
#include "engine/kernel/Files.h"
#include "engine/kernel/Paths.h"
#include "engine/store/SettingsStore.h"

namespace game {

ENGINE_REGISTER(PlayerPrefTool, engine::Component, "PlayerPrefTool")

void PlayerPrefTool::Reflect(engine::FieldsBuilder<PlayerPrefTool>& b) {
  b.Field("saveFilePath", &PlayerPrefTool::saveFilePath);
  b.Field("PlayerPrefNameString", &PlayerPrefTool::PlayerPrefNameString);
  b.Field("PlayerPrefNameFloat", &PlayerPrefTool::PlayerPrefNameFloat);
  b.Field("PlayerPrefNameInt", &PlayerPrefTool::PlayerPrefNameInt);
}

// ordered_json keeps the members in insertion order, where plain json would sort them by name.
// Each member is made an array before it is filled, so an empty list is written as [] instead of
// being left out.
std::string PlayerPrefTool::ToJson(const PlayerPrefData& data) {
  nlohmann::ordered_json root;
  root["playerPrefsString"] = nlohmann::ordered_json::array();
  for (const auto& p : data.playerPrefsString)
    root["playerPrefsString"].push_back({{"name", p.name}, {"value", p.value}});
  root["playerPrefsFloat"] = nlohmann::ordered_json::array();
  for (const auto& p : data.playerPrefsFloat)
    root["playerPrefsFloat"].push_back({{"name", p.name}, {"value", p.value}});
  root["playerPrefsInt"] = nlohmann::ordered_json::array();
  for (const auto& p : data.playerPrefsInt)
    root["playerPrefsInt"].push_back({{"name", p.name}, {"value", p.value}});
  return root.dump(4) + "\n";
}

// Accepts partial dumps: a missing or null member leaves its list empty, and a pair without a name
// or value gets an empty text or zero in its place. A wrong type, such as text where a number
// belongs, throws, and the entries read so far are lost with the local data.
PlayerPrefData PlayerPrefTool::FromJson(const std::string& text) {
  PlayerPrefData data;
  try {
    nlohmann::json root = nlohmann::json::parse(text);
    if (!root.is_object()) throw std::runtime_error("the dump is not a JSON object");
    auto each = [&root](const char* member, auto fill) {
      auto it = root.find(member);
      if (it == root.end() || it->is_null()) return;
      if (!it->is_array()) throw std::runtime_error(std::string(member) + " is not an array");
      for (const auto& pair : *it) fill(pair);
    };
    each("playerPrefsString", [&](const nlohmann::json& p) {
      data.playerPrefsString.push_back({p.value("name", ""), p.value("value", "")});
    });
    each("playerPrefsFloat", [&](const nlohmann::json& p) {
      data.playerPrefsFloat.push_back({p.value("name", ""), p.value("value", 0.0f)});
    });
    each("playerPrefsInt", [&](const nlohmann::json& p) {
      data.playerPrefsInt.push_back({p.value("name", ""), p.value("value", 0)});
    });
  } catch (const nlohmann::json::exception& e) {
    // The JSON library's exceptions do not derive from std::runtime_error, so they are rethrown as
    // the one type the header promises.
    throw std::runtime_error(e.what());
  }
  return data;
}

std::string PlayerPrefTool::ResolvedPath() const {
  std::filesystem::path path(saveFilePath);
  if (path.is_relative()) path = engine::Paths::PersistentDataPath() / path;
  return path.string();
}

// A key missing from the store is dumped with its default, empty text or 0, so loading that dump
// later writes the default as a stored value.
void PlayerPrefTool::SavePlayerPref() {
  engine::SettingsStore& store = engine::SettingsStore::Current();
  PlayerPrefData data;
  for (const auto& key : PlayerPrefNameString)
    data.playerPrefsString.push_back({key, store.GetString(key, "")});
  for (const auto& key : PlayerPrefNameFloat)
    data.playerPrefsFloat.push_back({key, store.GetFloat(key, 0.0f)});
  for (const auto& key : PlayerPrefNameInt)
    data.playerPrefsInt.push_back({key, ZqPlayerPrefs::GetInt(key, 0)});
  engine::Files::WriteAll(ResolvedPath(), ToJson(data));
}

void PlayerPrefTool::LoadPayerPref() {
  const std::string path = ResolvedPath();
  PlayerPrefData data;
  try {
    std::optional<std::string> text = engine::Files::ReadText(path);
    if (!text) throw std::runtime_error("cannot read the file");
    data = FromJson(*text);
  } catch (const std::exception&) {
    engine::Log::Error("PlayerPrefTool : Error while loading file " + path + " please verify your data");
    data = PlayerPrefData{};
  }
  // Reached after a failed read too: the key lists then end up empty and the loops below write
  // nothing, so the store keeps its values.
  PlayerPrefNameString.clear();
  PlayerPrefNameFloat.clear();
  PlayerPrefNameInt.clear();
  for (const auto& p : data.playerPrefsString) PlayerPrefNameString.push_back(p.name);
  for (const auto& p : data.playerPrefsFloat) PlayerPrefNameFloat.push_back(p.name);
  for (const auto& p : data.playerPrefsInt) PlayerPrefNameInt.push_back(p.name);
  engine::SettingsStore& store = engine::SettingsStore::Current();
  for (const auto& p : data.playerPrefsInt) ZqPlayerPrefs::SetInt(p.name, p.value);
  for (const auto& p : data.playerPrefsString) store.SetString(p.name, p.value);
  for (const auto& p : data.playerPrefsFloat) store.SetFloat(p.name, p.value);
}

void PlayerPrefTool::ClearPlayerPref() {
  engine::SettingsStore::Current().DeleteAll();
  // The facade would otherwise keep answering, and later write back, the wiped integers.
  ZqPlayerPrefs::ClearCaches();
}

}  // namespace game
