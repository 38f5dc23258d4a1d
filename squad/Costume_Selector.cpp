/*
 * Keeps one skin tile in step with its skin's ownership and equipped flags, and turns a press into
 * a change of skin. InitCard comes first, since it supplies the panel and skin that the other
 * methods read. SetOutfit derives the state from the skin, and the cover and frame follow that
 * state. A press hands the skin's type to HeroManager and then reports the tile to the panel.
 */
#include "squad/Costume_Selector.h"

#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "engine/ui/Image.h"
#include "squad/HeroManager.h"
#include "squad/SkinScript_Hero.h"
#include "squad/UIPanel_Hero.h"

namespace game {

ENGINE_REGISTER(Costume_Selector, engine::Component, "Costume_Selector")

namespace {
void Show(const engine::Ref<engine::Object>& node, bool visible) {
  if (engine::Object* shown = node.get()) shown->SetActive(visible);
}
}  // namespace

void Costume_Selector::Reflect(engine::FieldsBuilder<Costume_Selector>& b) {
  b.Field("state", &Costume_Selector::state)
      .Field("uiPanel", &Costume_Selector::uiPanel)
      .Field("selected_OBJ", &Costume_Selector::selected_OBJ)
      .Field("imageSkin", &Costume_Selector::imageSkin)
      .Field("lock_OBJ", &Costume_Selector::lock_OBJ)
      .Field("skinCard", &Costume_Selector::skinCard);
}

bool Costume_Selector::InitCard(UIPanel_Hero* panel, SkinScript_Hero* skin) {
  uiPanel = panel;
  skinCard = skin;
  if (engine::Image* picture = imageSkin.get(); picture && skin) picture->sprite = skin->spriteSkin;
  SetOutfit();
  // Reads the state SetOutfit has just derived, so that call must come first.
  return state == stateSkin::isSelect;
}

void Costume_Selector::SetOutfit() {
  const SkinScript_Hero* skin = skinCard.get();
  // Ownership is tested first: equipped but not owned, or no skin at all, still gives isLock.
  if (skin && skin->ownIt)
    state = skin->isEquiped ? stateSkin::isSelect : stateSkin::isHas;
  else
    state = stateSkin::isLock;
  Show(lock_OBJ, state == stateSkin::isLock);
  Show(selected_OBJ, state == stateSkin::isSelect);
}

// Meant for an owned tile: it sets isHas without asking the skin and leaves the lock cover as it
// is.
void Costume_Selector::UnSelect() {
  state = stateSkin::isHas;
  Show(selected_OBJ, false);
}

void Costume_Selector::SelectCostume() {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateMedium();
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonSubmitSound();
  // A locked or already worn tile still vibrates and clicks, but goes no further.
  if (state != stateSkin::isHas) return;
  Show(selected_OBJ, true);
  if (HeroManager* heroes = HeroManager::instance.get())
    if (SkinScript_Hero* skin = skinCard.get()) heroes->SetCurrentSkin(skin->type);
  if (UIPanel_Hero* panel = uiPanel.get()) panel->SetNewCurrent(this);
}

}  // namespace game
