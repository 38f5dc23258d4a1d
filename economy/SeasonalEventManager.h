#pragma once
// Which seasonal event runs, and how: the seasonal endless level and the seasonal pickups follow it.
#include "engine/kernel/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

enum class SeasonalEventType { None = 0, Halloween = 1, Christmas = 2 };
enum class SeasonalEventMode { Limited = 0, Normal = 1 };

class SeasonalEventManager : public engine::Component {
 public:
  ENGINE_TYPE(SeasonalEventManager)

 public:
  static void Reflect(engine::FieldsBuilder<SeasonalEventManager>& b);

  static inline engine::Ref<SeasonalEventManager> Instance;
  // Raised when the running event changes; a listener that starts after the manager has set itself up
  // reads the current event at once instead (isInitialized).
  static inline engine::Event<SeasonalEventType, SeasonalEventMode> OnSeasonalEventChanged;

  SeasonalEventType currentSeasonalEventType = SeasonalEventType::None;
  SeasonalEventMode currentSeasonalEventMode = SeasonalEventMode::Limited;
  bool isInitialized = false;

  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::SeasonalEventType, {"None", game::SeasonalEventType::None},
                  {"Halloween", game::SeasonalEventType::Halloween},
                  {"Christmas", game::SeasonalEventType::Christmas})
ENGINE_ENUM_NAMES(game::SeasonalEventMode, {"Limited", game::SeasonalEventMode::Limited},
                  {"Normal", game::SeasonalEventMode::Normal})
