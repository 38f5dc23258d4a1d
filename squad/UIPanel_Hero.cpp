/*
 * Prices the next perk level and swaps the skin shown on the hero panel. The price is looked up by
 * the summed levels of the hero's perks; choosing a tile applies its outfit and puts a copy of its
 * skin under parentView3D.
 */
#include "squad/UIPanel_Hero.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "squad/Costume_Selector.h"
#include "squad/HeroManager.h"
#include "squad/SkinScript_Hero.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(UIPanel_Hero, UIPanel, "UIPanel_Hero")

void UIPanel_Hero::Reflect(engine::FieldsBuilder<UIPanel_Hero>& b) {
  b.Field("priceLVLUp", &UIPanel_Hero::priceLVLUp).Field("parentView3D", &UIPanel_Hero::parentView3D);
}

int UIPanel_Hero::GetPricePerks() const {
  if (priceLVLUp.empty()) {
    engine::Log::Error("UIPanel_Hero: the perk price table is empty");
    return UIController::kNoPerkPrice;
  }
  int levels = 0;
  if (HeroManager* hero = HeroManager::instance.get())
    for (const auto& perk : hero->listPerks)
      if (perk) levels += perk->lvlPerks;
  const int last = static_cast<int>(priceLVLUp.size()) - 1;
  // With a table of 100, 200, 300, a sum of 0 gives 100 and a sum of 5 gives 300. Without a
  // HeroManager the sum stays 0, so the first entry is returned.
  return priceLVLUp[static_cast<std::size_t>(std::clamp(levels, 0, last))];
}

void UIPanel_Hero::SetNewCurrent(Costume_Selector* UICostume) {
  for (const auto& ref : listCostumeUI)
    if (Costume_Selector* tile = ref.get()) tile->UnSelect();
  currentCostume = UICostume;
  if (!UICostume) return;
  UICostume->SetOutfit();
  SetModel3DView(UICostume->skinCard.get());
}

// Works on a fresh copy, so the "Menu" flag never touches modelSkin itself. A null skin leaves the
// previous model standing.
void UIPanel_Hero::SetModel3DView(const SkinScript_Hero* modelSkin) {
  engine::Object* view = parentView3D.get();
  if (!view || !modelSkin) return;
  for (engine::Object* child : view->children()) engine::Destroy(child);
  engine::Object* shown = engine::Instantiate(modelSkin->object(), view);
  shown->transform().SetLocalPosition(glm::vec3(0.0f));
  shown->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (SkinScript_Hero* skin = shown->GetComponent<SkinScript_Hero>())
    if (engine::Animator* animator = skin->anim.get()) animator->SetBool("Menu", true);
}

}  // namespace game
