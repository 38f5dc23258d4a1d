/*
 * Lets the player fill a fixed number of slots with squad cards and starts the run with them. The
 * slots are sized on creation, and the cards are collected, sorted and wired to their buttons on
 * start. Each press moves a card in or out of the slots and refreshes the start button, which
 * takes presses only while the selection is full. Submitting recruits the units of the chosen
 * cards and opens the gameplay panel. The selected count must equal the number of filled slots,
 * since both the limit and the button go by it.
 */
#include "ui/UIPanel_Endless.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "squad/SquaddieCard.h"
#include "squad/UnitController.h"
#include "squad/UnitsManager.h"
#include "ui/TranslationManager.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(UIPanel_Endless, UIPanel, "UIPanel_Endless")

void UIPanel_Endless::Reflect(engine::FieldsBuilder<UIPanel_Endless>& b) {
  b.Field("squadmatesAmount", &UIPanel_Endless::squadmatesAmount)
      .Field("cardsParent", &UIPanel_Endless::cardsParent)
      .Field("startButton", &UIPanel_Endless::startButton)
      .Field("startButtonDescription", &UIPanel_Endless::startButtonDescription)
      .Field("startButtonLockedFilter", &UIPanel_Endless::startButtonLockedFilter)
      .Field("rect", &UIPanel_Endless::rect);
}

namespace {

// Highest grade first.
int GradeOrder(rareteCard grade) {
  // Negated so that an ascending sort puts high grades first: grade 3 becomes -3 and comes before
  // grade 1 at -1.
  return -static_cast<int>(grade);
}

}  // namespace

void UIPanel_Endless::OnCreate() {
  // A negative amount gives no slots instead of a huge size. This override replaces the base step,
  // so the panel collects no panel animations.
  cardsSelection.assign(static_cast<std::size_t>(std::max(0, squadmatesAmount)), nullptr);
  if (engine::Button* start = startButton.get()) start->onClick.Add([this] { SubmitSelection(); }, this);
}

void UIPanel_Endless::OnStart() {
  UpdateStartButton();
  SetupCards();
}

void UIPanel_Endless::SetSelectedCards(int value) {
  selectedCards = value;
  UpdateStartButton();
}

void UIPanel_Endless::SetupCards() {
  SetSelectedCards(0);
  if (engine::Object* parent = cardsParent.get())
    for (SquaddieCard* card : parent->GetComponentsInChildren<SquaddieCard>()) {
      cards.emplace_back(card);
      // The handler holds a handle to its card; if the card is gone by the time of the press,
      // ToggleCard receives null and returns.
      if (auto* press = card->GetComponent<engine::Button>())
        press->onClick.Add([this, ref = engine::Ref<SquaddieCard>(card)] { ToggleCard(ref.get()); }, this);
    }
  orderedList.clear();
  std::vector<SquaddieCard*> ordered;
  for (const auto& ref : cards) {
    SquaddieCard* card = ref.get();
    if (card == nullptr) continue;
    card->UpdateCardInfos();
    // A card the player does not own is hidden but keeps its place in the order.
    if (card->exp == 0 && card->lvl == 0) card->object().SetActive(false);
    ordered.push_back(card);
  }
  // The sort is stable, so cards of equal grade keep the order in which they were collected.
  std::stable_sort(ordered.begin(), ordered.end(), [](const SquaddieCard* a, const SquaddieCard* b) {
    return GradeOrder(a->cardRarete) < GradeOrder(b->cardRarete);
  });
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    orderedList.emplace_back(&ordered[i]->object());
    ordered[i]->object().SetSiblingIndex(static_cast<int>(i));
  }
}

void UIPanel_Endless::UpdateStartButton() {
  // With 4 slots and 2 cards chosen the text reads "2/4" and the button stays locked; at 4 the
  // translated start text replaces it.
  const bool full = selectedCards == static_cast<int>(cardsSelection.size());
  if (engine::TextBase* description = startButtonDescription.get()) {
    if (full)
      WriteTranslated(*description, kStartText);
    else
      description->text = std::to_string(selectedCards) + "/" + std::to_string(squadmatesAmount);
  }
  if (engine::Object* filter = startButtonLockedFilter.get()) filter->SetActive(!full);
  if (engine::Button* start = startButton.get()) start->interactable = full;
}

void UIPanel_Endless::ToggleCard(SquaddieCard* card) {
  if (card == nullptr) return;
  AudioManager* audio = AudioManager::Instance.get();
  const bool picked = std::any_of(cardsSelection.begin(), cardsSelection.end(),
                                  [card](const auto& slot) { return slot.get() == card; });
  if (picked) {
    if (audio) audio->PlayButtonCancelSound();
    int freed = 0;
    // Clears every slot that holds the card and counts them, so the selected count still matches
    // the slots afterwards.
    for (auto& slot : cardsSelection)
      if (slot.get() == card) slot = nullptr, ++freed;
    if (engine::Object* filter = card->selectedFilter.get()) filter->SetActive(false);
    SetSelectedCards(selectedCards - freed);
    return;
  }
  // A press on a further card while all slots are taken is ignored, without a sound.
  if (selectedCards >= static_cast<int>(cardsSelection.size())) return;
  if (audio) audio->PlayButtonSubmitSound();
  // Takes the first gap, so slot order need not be picking order: with A, B, C chosen, dropping A
  // and adding D gives D, B, C.
  for (auto& slot : cardsSelection)
    if (!slot) {
      slot = card;
      break;
    }
  if (engine::Object* filter = card->selectedFilter.get()) filter->SetActive(true);
  SetSelectedCards(selectedCards + 1);
}

void UIPanel_Endless::SubmitSelection() {
  UnitsManager* squad = UnitsManager::Instance.get();
  for (const auto& slot : cardsSelection) {
    const SquaddieCard* card = slot.get();
    if (card == nullptr || squad == nullptr) continue;
    // Copied first: a recruit may grow the squad's lists.
    const std::vector<engine::Ref<UnitController>> templates = squad->unitPrefabs;
    // There is no stop at the first match, so each template of the card's type is recruited.
    for (const auto& ref : templates)
      if (const UnitController* unit = ref.get(); unit && unit->type == card->typeUnit)
        squad->RecruitUnitTemporarly(*unit);
  }
  // Runs even when there is no squad to recruit into. The default argument asks for the other
  // panels to be hidden, this one among them.
  if (UIController* ui = UIController::Instance.get()) ui->ShowPanelInstantly(UIPanelName::GAMEPLAY);
}

}  // namespace game
