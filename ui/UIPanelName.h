/*
 * Defines the identifiers by which panels are looked up, shown and hidden, and declares the
 * conversions between an identifier and its text. The table at the end pairs each enumerator with
 * its spelling, and both conversions read that table, so the enumeration and the table have to be
 * changed together.
 */
#pragma once
// The names of the game's screens. The enumerator names are data too: stored texts are parsed back into
// panel names, so they are spelled exactly as below.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/Reflection.h"

namespace game {

// The values run without a gap from -1 to 38. A new one needs an entry in the table below as well:
// without it UIPanelNameText gives only the number, say "39", and ParseUIPanelName finds nothing
// for the new name.
enum class UIPanelName : std::int32_t {
  // The default of UIPanel::PanelName, carried by a panel that was given no name. Being -1, it
  // rules out using a value unchecked as an array index. Its own text parses to this value, which
  // is not the same as the empty result for unknown text.
  UNDEFINED = -1,
  TITLE_SCREEN = 0,
  GAMEPLAY = 1,
  ASK_REVIVE = 2,
  GAME_OVER = 3,
  WORLD_PROGRESS = 4,
  IN_GAME_SHOP = 5,
  SHOP = 6,
  OFFER_CASH = 7,
  OFFLINE_REWARD = 8,
  LOTTERY = 9,
  IO_SESSION_END = 10,
  IO_DEAD = 11,
  LOOT_BOX = 12,
  BONUS_LEVEL = 13,
  LOADING = 14,
  POPUP = 15,
  PREMIUM_OFFER = 16,
  TUTO_UNLOCKED_CHALLENGES = 17,
  TUTO_UNLOCKED_SHOP = 18,
  TUTO_UNLOCKED_LOTTERY = 19,
  POPUP_UNLOCK = 20,
  RATE_PANEL = 21,
  TREASURE_ROOM = 22,
  LEADERBOARD = 23,
  GO_TO_CHEST_ROOM = 24,
  MYSTERY = 25,
  SQUAD = 26,
  HERO = 27,
  SETTINGS = 28,
  FORTUNE_WHEEL = 29,
  GOLD_ROOM = 30,
  NEW_WORLD = 31,
  EVENTS = 32,
  ENDLESS_SELECTION = 33,
  ENDLESS_RECAP = 34,
  SOLO_RUN_RECAP = 35,
  HALLOWEEN = 36,
  BATTLE_PASS = 37,
  CHRISTMAS = 38,
};

// The enumerator's name ("TITLE_SCREEN"); the number as text for a value outside the enumeration.
std::string UIPanelNameText(UIPanelName name);
// The panel of an enumerator name, compared exactly; nothing for any other text.
std::optional<UIPanelName> ParseUIPanelName(std::string_view text);

}  // namespace game

// Placed outside the namespace, hence the qualified names. Both searches take the first match, so
// a second text for the same value would still parse but would not be printed.
ENGINE_ENUM_NAMES(
    game::UIPanelName, {"UNDEFINED", game::UIPanelName::UNDEFINED},
    {"TITLE_SCREEN", game::UIPanelName::TITLE_SCREEN}, {"GAMEPLAY", game::UIPanelName::GAMEPLAY},
    {"ASK_REVIVE", game::UIPanelName::ASK_REVIVE}, {"GAME_OVER", game::UIPanelName::GAME_OVER},
    {"WORLD_PROGRESS", game::UIPanelName::WORLD_PROGRESS}, {"IN_GAME_SHOP", game::UIPanelName::IN_GAME_SHOP},
    {"SHOP", game::UIPanelName::SHOP}, {"OFFER_CASH", game::UIPanelName::OFFER_CASH},
    {"OFFLINE_REWARD", game::UIPanelName::OFFLINE_REWARD}, {"LOTTERY", game::UIPanelName::LOTTERY},
    {"IO_SESSION_END", game::UIPanelName::IO_SESSION_END}, {"IO_DEAD", game::UIPanelName::IO_DEAD},
    {"LOOT_BOX", game::UIPanelName::LOOT_BOX}, {"BONUS_LEVEL", game::UIPanelName::BONUS_LEVEL},
    {"LOADING", game::UIPanelName::LOADING}, {"POPUP", game::UIPanelName::POPUP},
    {"PREMIUM_OFFER", game::UIPanelName::PREMIUM_OFFER},
    {"TUTO_UNLOCKED_CHALLENGES", game::UIPanelName::TUTO_UNLOCKED_CHALLENGES},
    {"TUTO_UNLOCKED_SHOP", game::UIPanelName::TUTO_UNLOCKED_SHOP},
    {"TUTO_UNLOCKED_LOTTERY", game::UIPanelName::TUTO_UNLOCKED_LOTTERY},
    {"POPUP_UNLOCK", game::UIPanelName::POPUP_UNLOCK}, {"RATE_PANEL", game::UIPanelName::RATE_PANEL},
    {"TREASURE_ROOM", game::UIPanelName::TREASURE_ROOM}, {"LEADERBOARD", game::UIPanelName::LEADERBOARD},
    {"GO_TO_CHEST_ROOM", game::UIPanelName::GO_TO_CHEST_ROOM}, {"MYSTERY", game::UIPanelName::MYSTERY},
    {"SQUAD", game::UIPanelName::SQUAD}, {"HERO", game::UIPanelName::HERO},
    {"SETTINGS", game::UIPanelName::SETTINGS}, {"FORTUNE_WHEEL", game::UIPanelName::FORTUNE_WHEEL},
    {"GOLD_ROOM", game::UIPanelName::GOLD_ROOM}, {"NEW_WORLD", game::UIPanelName::NEW_WORLD},
    {"EVENTS", game::UIPanelName::EVENTS}, {"ENDLESS_SELECTION", game::UIPanelName::ENDLESS_SELECTION},
    {"ENDLESS_RECAP", game::UIPanelName::ENDLESS_RECAP},
    {"SOLO_RUN_RECAP", game::UIPanelName::SOLO_RUN_RECAP}, {"HALLOWEEN", game::UIPanelName::HALLOWEEN},
    {"BATTLE_PASS", game::UIPanelName::BATTLE_PASS}, {"CHRISTMAS", game::UIPanelName::CHRISTMAS})
