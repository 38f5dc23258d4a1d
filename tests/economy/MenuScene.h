#pragma once
// The stored progress of a player past the tutorial who stands in world `world` and has seen its opening
// screen: the menu scene then stays the menu (a new player is sent straight into the game).
#include <string>

#include "core/ZqPlayerPrefs.h"
#include "flow/LevelManager.h"

namespace economytest {

inline void PastTheTutorial(int world) {
  game::ZqPlayerPrefs::SetInt("PlayedV10.0", 1);
  game::ZqPlayerPrefs::SetInt("PlayedV11.0", 1);
  game::ZqPlayerPrefs::SetInt(game::LevelManager::Key_CumulativeLevel, 2 * world);
  game::ZqPlayerPrefs::SetInt(game::LevelManager::Key_CurrentTheme, world);
  game::ZqPlayerPrefs::SetInt("HasSeenNewWorldScreen_" + std::to_string(world), 1);
}

}  // namespace economytest
