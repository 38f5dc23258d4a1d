#pragma once
// Developer tool: dumps chosen keys of the settings store to a JSON file and writes such a dump back, or
// wipes the store. Bound to developer controls only; nothing in the game calls it.
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

struct PPD_String {
  std::string name;
  std::string value;
};
struct PPD_Float {
  std::string name;
  float value = 0;
};
struct PPD_Int {
  std::string name;
  int value = 0;
};

struct PlayerPrefData {
  std::vector<PPD_String> playerPrefsString;
  std::vector<PPD_Float> playerPrefsFloat;
  std::vector<PPD_Int> playerPrefsInt;
};

class PlayerPrefTool : public engine::Component {
 public:
  ENGINE_TYPE(PlayerPrefTool)
  static void Reflect(engine::FieldsBuilder<PlayerPrefTool>& b);

 public:
  // A relative path is taken inside the persistent data folder.
  std::string saveFilePath = "PlayerPrefDump.json";
  std::vector<std::string> PlayerPrefNameString;
  std::vector<std::string> PlayerPrefNameFloat;
  std::vector<std::string> PlayerPrefNameInt;

  // Writes one pair per listed key, in list order, as indented JSON with a line end.
  void SavePlayerPref();
  // Reads the dump (an unreadable one counts as empty, logged), takes its key names as the lists and writes
  // every pair back to the store.
  void LoadPayerPref();
  // Wipes the whole store and the integer facade's memory of it.
  void ClearPlayerPref();
  void SaveAllPlayerPref() {}

  static std::string ToJson(const PlayerPrefData& data);
  // Throws std::runtime_error when the text is not a dump.
  static PlayerPrefData FromJson(const std::string& text);

 private:
  std::string ResolvedPath() const;
};

}  // namespace game
