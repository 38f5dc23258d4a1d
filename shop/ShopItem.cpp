/*
 * Handles the press, highlight and unlock of one shop item. The lock state lives in player prefs
 * under a key built from the object's name and is read again at each question, so the component
 * holds no copy that could go stale. A button press runs the virtual Action, which leads to
 * Select; Select colours the background and then hands the item to its category.
 * SetShopItemCategory has to come first, or a press changes nothing beyond the item's own look.
 */
#include "shop/ShopItem.h"

#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "shop/ItemCategory.h"

namespace game {

ENGINE_REGISTER(ShopItem, engine::Component, "ShopItem")

void ShopItem::Reflect(engine::FieldsBuilder<ShopItem>& b) {
  b.Field("ButtonBackground", &ShopItem::ButtonBackground);
  b.Field("SelectedColor", &ShopItem::SelectedColor);
  b.Field("DeselectedColor", &ShopItem::DeselectedColor);
  b.Field("_lockedImage", &ShopItem::_lockedImage);
  b.Field("_isUnlockByDefault", &ShopItem::_isUnlockByDefault);
}

namespace {

constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeStrength = 10.0f;
constexpr int kShakeVibrato = 30;
constexpr float kShakeRandomness = 90.0f;

}  // namespace

void ShopItem::OnCreate() {
  Init();
}

void ShopItem::OnStart() {
  // The lambda calls the virtual Action, so a subclass changes what a press does by overriding
  // that method alone.
  if (engine::Button* button = GetComponent<engine::Button>()) button->onClick.Add([this] { Action(); }, this);
}

void ShopItem::SetShopItemCategory(ItemCategory* category) {
  _parentCategory = category;
}

bool ShopItem::IsUnlocked() const {
  return _isUnlockByDefault || ZqPlayerPrefs::GetInt(Key_Unlocked(), 0) == 1;
}

void ShopItem::Init() {
  if (engine::Object* lock = _lockedImage.get()) lock->SetActive(!IsUnlocked());
}

void ShopItem::Action() {
  Select();
}

void ShopItem::Deselect() {
  if (engine::Image* background = ButtonBackground.get()) background->color = DeselectedColor;
}

void ShopItem::Select() {
  // A locked item does not return early: the vibration, the colour and the category call below run
  // for it too. The shop's random draw relies on this to highlight candidates that are still
  // locked.
  if (!IsUnlocked()) {
    // The list must not scroll under the shaking item.
    engine::Ref<engine::ScrollRect> scroll(object().GetComponentInParent<engine::ScrollRect>(true));
    if (engine::ScrollRect* view = scroll.get()) view->SetEnabled(false);
    engine::DOShakePosition(transform(), kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness, false, true)
        .OnComplete([scroll] {
          // The handle is resolved again here because the shake ends 0.3 seconds later, when the
          // view may be gone.
          if (engine::ScrollRect* view = scroll.get()) view->SetEnabled(true);
        });
  }
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateLight();
  if (engine::Image* background = ButtonBackground.get()) background->color = SelectedColor;
  if (ItemCategory* category = _parentCategory.get()) category->Select(*this);
}

void ShopItem::Unlock() {
  // This is the key IsUnlocked reads, so the item counts as unlocked from the next question on.
  ZqPlayerPrefs::SetInt(Key_Unlocked(), 1);
  if (engine::Object* lock = _lockedImage.get()) lock->SetActive(false);
}

}  // namespace game
