/*
 * Sorts the unit cards under the panel into the grids of their groups and fills the enlarged popup
 * card. Opening the panel orders the cards at once and again after kOpenDelay, when setOpen also
 * scrolls to the top. Order collects cards and grids through SetChildren when its lists are empty,
 * moves cards by their level and experience and switches the grids off; a delayed SetGroup
 * switches them back on. A VIP change while the panel is enabled orders the cards too.
 */
#include "squad/UIPanel_Squad.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/World.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "flow/LevelManager.h"
#include "shop/VIPManager.h"
#include "squad/SquaddieCard.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(UIPanel_Squad, UIPanel, "UIPanel_Squad")
ENGINE_OPERATIONS(UIPanel_Squad, ENGINE_OP(UpdateOrder), ENGINE_OP(AddEmpty), ENGINE_OP(SetScrollBar))

UIPanel_Squad* UIPanel_Squad::OfScene() {
  return engine::FindObjectOfType<UIPanel_Squad>(true);
}

UIPanel_Squad* UIPanel_Squad::IfCurrent() {
  const UIController* ui = UIController::Instance.get();
  // The cast also yields null when another kind of panel, or none, is current.
  return ui ? dynamic_cast<UIPanel_Squad*>(ui->GetCurrentPanel()) : nullptr;
}

void UIPanel_Squad::Reflect(engine::FieldsBuilder<UIPanel_Squad>& b) {
  b.Field("popUp", &UIPanel_Squad::popUp)
      .Field("popUpCardClassic", &UIPanel_Squad::popUpCardClassic)
      .Field("popUpCardPremium", &UIPanel_Squad::popUpCardPremium)
      .Field("rect", &UIPanel_Squad::rect)
      .Field("cardsParent", &UIPanel_Squad::cardsParent)
      .Field("VIPlayoutGroup", &UIPanel_Squad::VIPlayoutGroup)
      .Field("premiumLayoutGroup", &UIPanel_Squad::premiumLayoutGroup)
      .Field("yourCardsLayoutGroup", &UIPanel_Squad::yourCardsLayoutGroup)
      .Field("unlockableLayoutGroup", &UIPanel_Squad::unlockableLayoutGroup)
      .Field("nextWorldsLayoutGroup", &UIPanel_Squad::nextWorldsLayoutGroup)
      .Field("separatorVIP", &UIPanel_Squad::separatorVIP)
      .Field("separatorPremium", &UIPanel_Squad::separatorPremium)
      .Field("separatorYourCards", &UIPanel_Squad::separatorYourCards)
      .Field("separatorUnlockable", &UIPanel_Squad::separatorUnlockable)
      .Field("separatorNextWorlds", &UIPanel_Squad::separatorNextWorlds)
      .Field("emptySlot", &UIPanel_Squad::emptySlot)
      .Field("scrollbar", &UIPanel_Squad::scrollbar);
}

namespace {

engine::Object* ObjectOf(const engine::Ref<engine::GridLayoutGroup>& group) {
  engine::GridLayoutGroup* g = group.get();
  return g ? &g->object() : nullptr;
}

// A group holding only its heading has no card.
bool HoldsOnlyHeading(const engine::Ref<engine::GridLayoutGroup>& group) {
  // A missing group answers false, which is why Order can use ObjectOf on a true answer without a
  // second null check.
  const engine::Object* o = ObjectOf(group);
  return o && o->childCount() <= 1;
}

// Without the group the card stays under its present parent.
void MoveUnder(SquaddieCard& card, const engine::Ref<engine::GridLayoutGroup>& group) {
  if (engine::Object* o = ObjectOf(group)) {
    card.object().SetParent(o, false);
    // The count already includes the card just moved in: a heading and two cards become four
    // children, and the new card takes index 3, the last.
    card.object().SetSiblingIndex(static_cast<int>(o->childCount()) - 1);
  }
}

void FirstInGroup(const engine::Ref<engine::Object>& heading) {
  if (engine::Object* o = heading.get()) o->SetSiblingIndex(0);
}

}  // namespace

void UIPanel_Squad::OnEnable() {
  UIPanel::OnEnable();
  if (VIPManager* vip = VIPManager::Instance.get())
    vipChanged_ = vip->OnVIPStateChanged.Add([this](bool) { UpdateOrder(); }, this);
  // The tutorial, which would lock the scrolling while it points at a card, is not part of this build.
  if (engine::ScrollRect* scroll = rect.get()) scroll->vertical = true;
  // The locked VIP card stays out of sight: nothing shows its group again.
  if (engine::Object* vipGroup = ObjectOf(VIPlayoutGroup)) {
    vipGroup->transform().SetLocalScale(glm::vec3(0.0f));
    vipGroup->SetActive(false);
  }
}

void UIPanel_Squad::OnDisable() {
  // The handler captures this panel, so it is dropped here and VIP changes no longer reorder a
  // disabled panel.
  if (VIPManager* vip = VIPManager::Instance.get()) vip->OnVIPStateChanged.Remove(vipChanged_);
  vipChanged_ = {};
}

// SetGroup can switch the premium grid back on after Order hid it, so the check is repeated on
// every update.
void UIPanel_Squad::OnUpdate() {
  // Every premium unit owned: the empty premium group goes away.
  if (engine::Object* premium = ObjectOf(premiumLayoutGroup);
      premium && premium->activeSelf() && HoldsOnlyHeading(premiumLayoutGroup))
    premium->SetActive(false);
}

void UIPanel_Squad::PrepareOpen() {
  Invoke("setOpen", kOpenDelay, [this] { setOpen(); });
  UpdateOrder();
}

void UIPanel_Squad::ShowInstantly() {
  PrepareOpen();
  UIPanel::ShowInstantly();
}

void UIPanel_Squad::Show(float animDuration) {
  PrepareOpen();
  UIPanel::Show(animDuration);
}

void UIPanel_Squad::UpdateOrder() {
  Order();
}

// Order calls this only while a list is empty, so code that adds cards or grids later has to call
// it again for them to be sorted.
void UIPanel_Squad::SetChildren() {
  squaddieCards.clear();
  for (SquaddieCard* card : object().GetComponentsInChildren<SquaddieCard>()) squaddieCards.emplace_back(card);
  sizeFitter.clear();
  for (engine::GridLayoutGroup* grid : object().GetComponentsInChildren<engine::GridLayoutGroup>())
    sizeFitter.emplace_back(grid);
}

void UIPanel_Squad::Order() {
  if (squaddieCards.empty()) SetChildren();
  yourCards.clear();
  nextWorldsCards.clear();
  const int world = LevelManager::GetPlayerPrefCurrentTheme();
  for (const auto& ref : squaddieCards) {
    SquaddieCard* card = ref.get();
    if (card == nullptr) continue;
    // The popup's copies sit under the panel too; the walk stops at the first.
    if (card->isPopUpCard) return;
    // The refresh must come first, because the tests below read the exp and lvl it loads from the
    // stored keys.
    card->UpdateCardInfos();
    const bool blank = card->exp == 0 && card->lvl == 0;
    const int unlockWorld = card->unitStats ? card->unitStats->worldUnlocked : 0;
    // The first matching case wins, so their order matters. A blank Shock card is caught before
    // the premium and world tests could claim it. A card whose copies were all spent on upgrades,
    // say lvl 3 and exp 0, still counts as the player's through the lvl test. The rest go by
    // world: with world 2 reached, a unit of world 1 is unlockable, while one of world 3 or with a
    // negative world goes to the later group.
    if (card->typeUnit == UnitType::Shock && blank) {
      MoveUnder(*card, VIPlayoutGroup);
    } else if (card->exp > 0) {
      MoveUnder(*card, yourCardsLayoutGroup);
      yourCards.emplace_back(card);
    } else if (card->cardRarete == rareteCard::Premium && blank) {
      MoveUnder(*card, premiumLayoutGroup);
    } else if (card->lvl > 0) {
      MoveUnder(*card, yourCardsLayoutGroup);
      yourCards.emplace_back(card);
    } else if (unlockWorld >= 0 && unlockWorld <= world) {
      MoveUnder(*card, unlockableLayoutGroup);
    } else {
      MoveUnder(*card, nextWorldsLayoutGroup);
      nextWorldsCards.emplace_back(card);
    }
  }

  for (const auto* group : {&premiumLayoutGroup, &yourCardsLayoutGroup, &unlockableLayoutGroup,
                            &nextWorldsLayoutGroup, &VIPlayoutGroup})
    if (HoldsOnlyHeading(*group)) ObjectOf(*group)->SetActive(false);

  // Weakest first: cards of level 2 with 5 copies, level 1 with 9 and level 2 with 3 come out as
  // level 1, then level 2 with 3, then level 2 with 5. Full ties keep the order of the walk.
  std::stable_sort(yourCards.begin(), yourCards.end(), [](const auto& a, const auto& b) {
    if (a->lvl != b->lvl) return a->lvl < b->lvl;
    return a->exp < b->exp;
  });
  // Index 0 is left for the heading.
  for (std::size_t i = 0; i < yourCards.size(); ++i) yourCards[i]->object().SetSiblingIndex(static_cast<int>(i) + 1);
  // Premium cards jump ahead of the rest. Each is put at index 1 in turn and pushes back the one
  // before, so the last premium card in the sorted list, the highest, ends up first.
  for (const auto& card : yourCards)
    if (card->cardRarete == rareteCard::Premium) card->object().SetSiblingIndex(1);

  // Nearest world first; cards of the same world keep the order of the walk, and a card without
  // stats counts as world 0.
  std::stable_sort(nextWorldsCards.begin(), nextWorldsCards.end(), [](const auto& a, const auto& b) {
    const int wa = a->unitStats ? a->unitStats->worldUnlocked : 0;
    const int wb = b->unitStats ? b->unitStats->worldUnlocked : 0;
    return wa < wb;
  });
  for (std::size_t i = 0; i < nextWorldsCards.size(); ++i)
    nextWorldsCards[i]->object().SetSiblingIndex(static_cast<int>(i) + 1);

  // Headings are placed after the cards, so no index given above can leave a card in front of
  // them.
  FirstInGroup(separatorPremium);
  FirstInGroup(separatorYourCards);
  FirstInGroup(separatorUnlockable);
  FirstInGroup(separatorNextWorlds);

  // A rebuild still pending from an earlier ordering is cancelled, or it would switch the grids on
  // before this ordering's own delay has passed.
  CancelInvoke("SetGroup");
  if (sizeFitter.empty()) SetChildren();
  for (const auto& ref : sizeFitter)
    if (engine::GridLayoutGroup* grid = ref.get()) {
      grid->object().SetActive(false);
      grid->SetEnabled(false);
    }
  Invoke("SetGroup", kGroupDelay, [this] { SetGroup(); });
}

void UIPanel_Squad::SetGroup() {
  for (const auto& ref : sizeFitter)
    if (engine::GridLayoutGroup* grid = ref.get()) {
      // The layout component is enabled before its object, so it is already on when the object
      // becomes active.
      grid->SetEnabled(true);
      grid->object().SetActive(true);
    }
}

void UIPanel_Squad::setOpen() {
  UpdateOrder();
  // With no tutorial in this build the screen always opens at the top.
  if (engine::ScrollRect* scroll = rect.get()) scroll->SetNormalizedPosition(glm::vec2(0.0f, 1.0f));
}

void UIPanel_Squad::OpenCardPopUp(SquaddieCard& popUpCard, SquaddieCard& card, bool shallShowUpgrades) {
  // Both copies are hidden first, so switching from a classic to a premium card never leaves two
  // enlarged cards showing.
  for (const auto* copy : {&popUpCardClassic, &popUpCardPremium})
    if (SquaddieCard* c = copy->get()) c->object().SetActive(false);
  popUpCard.object().SetActive(true);
  if (shallShowUpgrades) {
    if (engine::TextBase* t = popUpCard.damageInflation.get()) t->SetEnabled(true);
    if (engine::TextBase* t = popUpCard.fireRateInflation.get()) t->SetEnabled(true);
  } else if (AudioManager* audio = AudioManager::Instance.get()) {
    audio->PlayPanelOpenSound();
  }
  if (engine::Object* frame = popUp.get()) frame->SetActive(true);
  // Only what identifies the unit and its artwork is copied. Level and experience are left out
  // because a card with its stats set reloads them from its keys every frame.
  popUpCard.typeUnit = card.typeUnit;
  popUpCard.unitStats = card.unitStats;
  popUpCard.cardRarete = card.cardRarete;
  popUpCard.unitsUpgradeTable = card.unitsUpgradeTable;
  popUpCard.previewSprite = card.previewSprite;
  popUpCard.previewBackgroundSprite = card.previewBackgroundSprite;
  // The preview picture takes the card's own placement, size and scale, so each unit keeps its
  // framing in the popup; if either transform is missing, the old framing stays.
  engine::RectTransform* to = popUpCard.previewTransform.get();
  const engine::RectTransform* from = card.previewTransform.get();
  if (to && from) {
    to->transform().SetLocalPosition(from->transform().localPosition());
    to->sizeDelta = from->sizeDelta;
    to->transform().SetLocalScale(from->transform().localScale());
  }
}

// Does nothing unless both the template and the parent are set; the new slot is recorded in both
// lists.
void UIPanel_Squad::AddEmpty() {
  const engine::Object* slot = emptySlot.get();
  engine::Object* parent = cardsParent.get();
  if (slot == nullptr || parent == nullptr) return;
  engine::Object* empty = engine::Instantiate(*slot, parent);
  empties.emplace_back(empty);
  orderedList.emplace_back(empty);
}

void UIPanel_Squad::SetScrollBar() {
  if (engine::Scrollbar* bar = scrollbar.get()) bar->SetValue(1.0f);
}

}  // namespace game
