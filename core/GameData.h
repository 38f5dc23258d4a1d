#pragma once
// The portable record of the player's long-term progress (wallet, unit cards, hero skins and perks, season
// pass) and its binary object-stream form. The class names, member names, member types and member order
// below are the stored format: files and cloud copies written by earlier builds must keep reading.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "economy/BattlePassSave.h"
#include "engine/format/Nrbf.h"

namespace game {

class GameData {
 public:
  struct SquaddieCardData {
    int level = 0;
    int experience = 0;
    std::string id;  // the card kind's enumerator name ("Rifle")
    friend bool operator==(const SquaddieCardData&, const SquaddieCardData&) = default;
  };
  struct CostumeData {
    int id = 0;  // the skin type's integer value
    bool purchased = false;
    friend bool operator==(const CostumeData&, const CostumeData&) = default;
  };
  struct PerksData {
    int id = 0;  // the perk type's integer value
    int level = 0;
    friend bool operator==(const PerksData&, const PerksData&) = default;
  };

  // The library every class of the game's own records is recorded under, as the managed runtime writes an
  // assembly's display name. The reader compares libraries by simple name ("Velmorand"), which must never
  // change: classes of any other library are refused.
  static constexpr const char* kLibrary = "Velmorand, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

  std::string version;
  int hardCurrency = 0;
  int softCurrency = 0;
  // nullopt is a null array in the stream (a record built without the manager that fills it).
  std::optional<std::vector<SquaddieCardData>> squaddieCardData;
  std::optional<std::vector<CostumeData>> costumeData;
  std::optional<std::vector<PerksData>> perksData;
  std::optional<BattlePassSave> battlePassSave;

  // The stream with `GameData` as its top object. Throws engine::nrbf::FormatError when a text is not UTF-8.
  std::vector<std::uint8_t> Serialize() const;
  // Reads and checks the whole stream: every class name, member name, member type and count must be exactly
  // the stored format's. Throws engine::nrbf::FormatError naming the first problem; nothing partial is
  // returned.
  static GameData Deserialize(std::span<const std::uint8_t> stream);

  // The season-pass record's own stream mapping, shared with the season file.
  static engine::nrbf::ClassObject& WriteBattlePassSave(engine::nrbf::Graph& graph,
                                                        const BattlePassSave& save);
  static BattlePassSave ReadBattlePassSave(const engine::nrbf::ClassObject& object);
};

bool operator==(const BattlePassSave& a, const BattlePassSave& b);
bool operator==(const GameData& a, const GameData& b);

}  // namespace game
