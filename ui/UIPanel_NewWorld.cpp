#include "ui/UIPanel_NewWorld.h"

#include "engine/ui/PersistentCall.h"
#include "flow/MainMenuManager.h"
#include "squad/SquadManager.h"
#include "squad/SquaddieCard.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(UIPanel_NewWorld, UIPanel, "UIPanel_NewWorld")
ENGINE_OPERATIONS(UIPanel_NewWorld, ENGINE_OP(Next))

void UIPanel_NewWorld::Reflect(engine::FieldsBuilder<UIPanel_NewWorld>& b) {
  b.Field("squadManager", &UIPanel_NewWorld::squadManager)
      .Field("worldTitle", &UIPanel_NewWorld::worldTitle)
      .Field("unlockedUnitsPanel", &UIPanel_NewWorld::unlockedUnitsPanel)
      .Field("backgroundElements", &UIPanel_NewWorld::backgroundElements);
}

void UIPanel_NewWorld::OnStart() {
  // Which world unlocks a unit is part of the unit stats, which do not carry it yet: no card is listed,
  // and the list's frame stays hidden as for a world that unlocks none.
  cardsToUnlock.clear();
  for (const auto& element : backgroundElements)
    if (engine::Object* o = element.get()) o->SetActive(false);
  if (engine::Object* panel = unlockedUnitsPanel.get()) panel->SetActive(false);
}

void UIPanel_NewWorld::OnUpdate() {
  const UIController* ui = UIController::Instance.get();
  const engine::TextBase* name = ui ? ui->worldName.get() : nullptr;
  if (engine::TextBase* text = worldTitle.get(); text && name) text->text = name->text;
}

void UIPanel_NewWorld::Next() {
  if (UIController* ui = UIController::Instance.get()) ui->ShowPanelInstantly(UIPanelName::TITLE_SCREEN);
  if (MainMenuManager* menu = MainMenuManager::Instance.get()) menu->CheckForTuto();
  // The loot-box slots' placement check belongs to the loot-box screen, which this build does not have.
}

}  // namespace game
