#pragma once
// The designers' list of worlds: each world's level templates for the first pass and for the replay loop,
// the tutorial world, and the names of the level templates of the other modes. Templates are loaded by name
// the first time they are asked for and cached with the asset.
#include <array>
#include <string>
#include <vector>

#include "engine/kernel/Asset.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class LevelController;

class LevelsData : public engine::Asset {
  ENGINE_TYPE(LevelsData)

 public:
  struct Theme {
    std::string name;
    std::vector<std::string> _vanillaLevelsStr;
    std::vector<engine::Ref<LevelController>> __vanillaLevelsList;
    std::vector<std::string> _NGLevelsStr;
    std::vector<engine::Ref<LevelController>> _NGLevelsStrList;

    static void Reflect(engine::FieldsBuilder<Theme>& b) {
      b.Field("name", &Theme::name);
      b.Field("_vanillaLevelsStr", &Theme::_vanillaLevelsStr);
      b.Field("_NGLevelsStr", &Theme::_NGLevelsStr);
    }
    // First-pass and replay templates, loaded on first use; a name without a level template is logged and
    // left out of the list.
    const std::vector<engine::Ref<LevelController>>& vanillaLevels();
    const std::vector<engine::Ref<LevelController>>& NGLevels();
  };

  static void Reflect(engine::FieldsBuilder<LevelsData>& b);

  static constexpr const char* goldLevelStr = "LEVEL_THEME_00_GOLD_ROOM";
  static constexpr const char* endLessLevelStr = "LEVEL_THEME_00_ENDLESS";
  std::array<std::string, 2> _seasonalEndlessLevelsStr{"LEVEL_ENDLESS_HALLOWEEN", "LEVEL_ENDLESS_CHRISTMAS"};
  std::string _soloRunLevelStr = "LEVEL_THEME_00_SOLO_RUN";

  Theme tutoTheme;
  std::vector<Theme> themes;

  LevelController* goldLevel();
  LevelController* endlessLevel();
  LevelController* soloRunLevel();
  // Halloween first, Christmas second: index = seasonal event type - 1.
  const std::vector<engine::Ref<LevelController>>& seasonalEndlessLevels();

  // The level template of world `theme` (1 = the first world) at `level`, as a saved position names it: the
  // world's first-pass list while the theme is within the worlds, else the replay list of world
  // (theme - 1) mod the world count; a level index past the list wraps around, as the level manager plays
  // it. None, logged, when the theme is below 1.
  LevelController* LevelAtSavedPosition(int theme, int level);

  // Refuses data the levels cannot be played from; the message names the world and the level.
  void OnLoaded(engine::LoadContext& ctx) override;

 private:
  engine::Ref<LevelController> _goldLevel;
  engine::Ref<LevelController> _endlessLevel;
  engine::Ref<LevelController> _soloRunLevel;
  std::vector<engine::Ref<LevelController>> _seasonalEndlessLevelsDic;
};

// The level template's controller of the template named `name`; none (logged) when there is no such template.
LevelController* LoadLevelTemplate(const std::string& name);

}  // namespace game
