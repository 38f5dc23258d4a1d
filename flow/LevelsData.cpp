/*
 * Turns the level names in the designers' data into level templates, loading them on first request
 * and keeping them in the asset. LoadLevelTemplate does the lookup and logs a failure; the two
 * cache helpers serve the world lists and the single levels of the other modes.
 * LevelAtSavedPosition applies the saved numbering of worlds to those lists. OnLoaded checks the
 * names when the asset is read, before a level is asked for.
 */
#include "flow/LevelsData.h"

#include "engine/kernel/Resources.h"
#include "engine/log/Log.h"
#include "flow/LevelController.h"

namespace game {

ENGINE_REGISTER(LevelsData, engine::Asset, "LevelsData")

LevelController* LoadLevelTemplate(const std::string& name) {
  engine::Object* root = engine::Resources::LoadTemplate(name);
  // A missing template and one without a LevelController on its root end the same way: null and a
  // log line.
  LevelController* level = root ? root->GetComponent<LevelController>() : nullptr;
  if (!level) engine::Log::Error("No level template named \"" + name + "\"");
  return level;
}

namespace {
const std::vector<engine::Ref<LevelController>>& LoadList(const std::vector<std::string>& names,
                                                          std::vector<engine::Ref<LevelController>>& cache) {
  // An empty cache means not loaded yet, so a list whose names all fail is tried and logged again
  // on the next call. A failed name leaves no gap: if the second of three fails, the third is
  // found at index 1.
  if (cache.empty() && !names.empty())
    for (const std::string& name : names)
      if (LevelController* level = LoadLevelTemplate(name)) cache.emplace_back(level);
  return cache;
}

LevelController* LoadCached(const std::string& name, engine::Ref<LevelController>& cache) {
  // A failed load leaves the cache empty, so the next call tries again.
  if (!cache) cache = LoadLevelTemplate(name);
  return cache.get();
}
}  // namespace

const std::vector<engine::Ref<LevelController>>& LevelsData::Theme::vanillaLevels() {
  return LoadList(_vanillaLevelsStr, __vanillaLevelsList);
}

const std::vector<engine::Ref<LevelController>>& LevelsData::Theme::NGLevels() {
  return LoadList(_NGLevelsStr, _NGLevelsStrList);
}

void LevelsData::Reflect(engine::FieldsBuilder<LevelsData>& b) {
  // Only names are read from the data; the template caches stay out and fill at run time.
  b.Field("_soloRunLevelStr", &LevelsData::_soloRunLevelStr);
  b.Field("tutoTheme", &LevelsData::tutoTheme);
  b.Field("themes", &LevelsData::themes);
}

LevelController* LevelsData::goldLevel() {
  return LoadCached(goldLevelStr, _goldLevel);
}
LevelController* LevelsData::endlessLevel() {
  return LoadCached(endLessLevelStr, _endlessLevel);
}
LevelController* LevelsData::soloRunLevel() {
  return LoadCached(_soloRunLevelStr, _soloRunLevel);
}

const std::vector<engine::Ref<LevelController>>& LevelsData::seasonalEndlessLevels() {
  if (_seasonalEndlessLevelsDic.empty())
    for (const std::string& name : _seasonalEndlessLevelsStr)
      if (LevelController* level = LoadLevelTemplate(name)) _seasonalEndlessLevelsDic.emplace_back(level);
  return _seasonalEndlessLevelsDic;
}

LevelController* LevelsData::LevelAtSavedPosition(int theme, int level) {
  const int worlds = static_cast<int>(themes.size());
  // Saved worlds count from 1. With 4 worlds, theme 6 gives w = 5, past the last world, so the
  // replay list of index 5 % 4 = 1, the second world, is used.
  const int w = theme - 1;
  if (w < 0 || worlds == 0) {
    engine::Log::Error("No level list for world " + std::to_string(theme));
    return nullptr;
  }
  Theme& world = themes[static_cast<size_t>(w < worlds ? w : w % worlds)];
  const auto& list = w < worlds ? world.vanillaLevels() : world.NGLevels();
  if (list.empty()) return nullptr;
  // As the level manager plays it: a saved index past the list wraps around.
  const int count = static_cast<int>(list.size());
  return list[static_cast<size_t>(((level % count) + count) % count)].get();
}

void LevelsData::OnLoaded(engine::LoadContext& ctx) {
  if (tutoTheme._vanillaLevelsStr.empty()) ctx.Fail("the tutorial world (tutoTheme) lists no level");
  if (themes.empty()) ctx.Fail("no world is listed in themes");
  for (size_t i = 0; i < themes.size(); ++i) {
    const Theme& theme = themes[i];
    // Numbered from 1, as the saved theme counts the worlds.
    std::string world = "world " + std::to_string(i + 1) + " (\"" + theme.name + "\")";
    if (theme._vanillaLevelsStr.empty())
      ctx.Fail(world + " has an empty first-pass list (_vanillaLevelsStr)");
    if (theme._NGLevelsStr.empty()) ctx.Fail(world + " has an empty replay list (_NGLevelsStr)");
  }
}

}  // namespace game
