#pragma once
// The three scenes of the game by build index.
namespace game::BuildScenes {

inline constexpr int LOADING_SCENE_INDEX = 0;
inline constexpr int MAIN_SCENE_INDEX = 1;
inline constexpr int ROOM_SCENE_INDEX = 2;

}  // namespace game::BuildScenes
