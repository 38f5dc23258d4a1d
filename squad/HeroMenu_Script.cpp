/*
 * Each Enable rebuilds the menu hero from the skin worn at that moment, so a change of skin shows
 * at the next call. The weapon is moved out of the old model, the model is replaced by a clone,
 * and the weapon goes into the new hand before the hero is placed and shown.
 */
#include "squad/HeroMenu_Script.h"

#include "engine/kernel/World.h"
#include "engine/math/Mathf.h"
#include "squad/HeroManager.h"
#include "squad/SkinScript_Hero.h"

namespace game {

ENGINE_REGISTER(HeroMenu_Script, engine::Component, "HeroMenu_Script")

void HeroMenu_Script::Reflect(engine::FieldsBuilder<HeroMenu_Script>& b) {
  b.Field("weaponModel", &HeroMenu_Script::weaponModel).Field("parentSKin", &HeroMenu_Script::parentSKin);
}

void HeroMenu_Script::Enable(engine::Object& posSpawn) {
  engine::Object* weapon = weaponModel.get();
  // The weapon is kept out of the old model, which goes.
  if (weapon) weapon->SetParent(&object());
  engine::Object* holder = parentSKin.get();
  const HeroManager* heroes = HeroManager::instance.get();
  const SkinScript_Hero* worn = heroes ? heroes->GetCurrentSkin() : nullptr;
  if (holder && worn) {
    for (engine::Object* child : holder->children()) engine::Destroy(child);
    engine::Object* model =
        engine::Instantiate(worn->object(), holder->transform().position(), holder->transform().rotation(), holder);
    // The clone is switched on explicitly, so an inactive template still gives a visible model.
    model->SetActive(true);
    const auto* skin = model->GetComponent<SkinScript_Hero>();
    // Without a weapon mount on the skin, the weapon stays under this object.
    if (weapon && skin && skin->posWeapon) {
      weapon->SetParent(skin->posWeapon.get(), false);
      weapon->transform().SetLocalPosition(glm::vec3(0.0f));
      weapon->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
  }
  transform().SetPosition(posSpawn.transform().position());
  // The facing is fixed along world -Z; the spawn point's rotation is ignored.
  transform().SetRotation(engine::Quat::LookRotation(glm::vec3(0.0f, 0.0f, -1.0f)));
  object().SetActive(true);
}

void HeroMenu_Script::Disable() {
  object().SetActive(false);
}

}  // namespace game
