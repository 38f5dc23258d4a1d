#pragma once
// The strip of room ticks above the play control: one position per room of the level the player is on,
// each showing its room's kind and whether it is behind, at or ahead of the player. The menu builds it when
// it starts and the recap of a room builds its own copy.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class LevelController;
class LevelsData;
class RoomTickManager;

class MenuProgressWidgetManager : public engine::Component {
  ENGINE_TYPE(MenuProgressWidgetManager)
 public:
  static void Reflect(engine::FieldsBuilder<MenuProgressWidgetManager>& b);

  static inline engine::Ref<MenuProgressWidgetManager> Instance;

  engine::Ref<LevelsData> levelsData;
  std::vector<engine::Ref<RoomTickManager>> roomTickManagers;

  void OnCreate() override;
  void OnDestroy() override;

  // Shows one position per room slot of the level and gives each its tick; the positions found are added
  // to the list, so it is meant to run once per strip.
  void Initialize();

 private:
  LevelController* CurrentLevel() const;
};

}  // namespace game
