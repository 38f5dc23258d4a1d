#pragma once
// The endless run's squad choice: the player picks a fixed number of the unit cards they own, and the
// picked kinds join the squad for this run only. The start control stays locked until every pick is made.
#include <vector>

#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextBase.h"
#include "ui/UIPanel.h"

namespace game {

class SquaddieCard;

class UIPanel_Endless : public UIPanel {
  ENGINE_TYPE(UIPanel_Endless)
 public:
  static void Reflect(engine::FieldsBuilder<UIPanel_Endless>& b);

  static constexpr const char* kStartText = "<size=36>START</size> ENDLESS";

  int squadmatesAmount = 3;
  // One per pick; an empty slot holds nothing.
  std::vector<engine::Ref<SquaddieCard>> cardsSelection;
  int selectedCards = 0;
  std::vector<engine::Ref<SquaddieCard>> cards;
  engine::Ref<engine::Object> cardsParent;
  std::vector<engine::Ref<engine::Object>> orderedList;
  engine::Ref<engine::Button> startButton;
  engine::Ref<engine::TextBase> startButtonDescription;
  engine::Ref<engine::Object> startButtonLockedFilter;
  engine::Ref<engine::ScrollRect> rect;

  int SelectedCards() const { return selectedCards; }
  void SetSelectedCards(int value);

  // Its own wake: empty picks, and the start control and each card's control bound.
  void OnCreate() override;
  void OnStart() override;

  // A press of a card: unpicks a picked card, else picks it into the first free slot while one is free.
  void ToggleCard(SquaddieCard* card);
  void SubmitSelection();
  void OnCardsSelectionChanged() { UpdateStartButton(); }

 private:
  void UpdateStartButton();
  void SetupCards();
};

}  // namespace game
