#pragma once
// The screen the menu shows once per world: the world's name and the unit cards the world unlocks (at most
// three). Its next control returns to the title screen and lets the menu check for a tutorial.
#include <vector>

#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/TextBase.h"
#include "ui/UIPanel.h"

namespace game {

class SquadManager;
class SquaddieCard;

class UIPanel_NewWorld : public UIPanel {
  ENGINE_TYPE(UIPanel_NewWorld)
 public:
  static void Reflect(engine::FieldsBuilder<UIPanel_NewWorld>& b);

  engine::Ref<SquadManager> squadManager;
  engine::Ref<engine::TextBase> worldTitle;
  engine::Ref<engine::Object> unlockedUnitsPanel;
  std::vector<engine::Ref<engine::Object>> backgroundElements;
  std::vector<engine::Ref<engine::Object>> unlockedUnits;
  std::vector<engine::Ref<SquaddieCard>> cardsToUnlock;

  void OnStart() override;
  void OnUpdate() override;

  void Next();
};

}  // namespace game
