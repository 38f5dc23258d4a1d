/*
 * Redraws the treasure room's panel from the manager's key count each time the key event is
 * raised. OnCreate subscribes, OnStart hides the panel, and OnEnable sets a starting look with
 * every key picture shown, which the next key event replaces with the real count.
 */
#include "economy/TR_PannelTreasureRoom_KeyDisplayer.h"

#include "economy/TR_ChestManager.h"
#include "economy/TR_KeyManager.h"
#include "engine/log/Log.h"
#include "engine/tween/TransformTweens.h"
#include "ui/UIController.h"
#include "ui/UIPanelName.h"

namespace game {

ENGINE_REGISTER(TR_PannelTreasureRoom_KeyDisplayer, engine::Component, "TR_PannelTreasureRoom_KeyDisplayer")

namespace {

void Show(const engine::Ref<engine::Object>& part, bool shown) {
  if (engine::Object* o = part.get()) o->SetActive(shown);
}

}  // namespace

void TR_PannelTreasureRoom_KeyDisplayer::Reflect(
    engine::FieldsBuilder<TR_PannelTreasureRoom_KeyDisplayer>& b) {
  b.Field("_homeButtonScaleUpTime", &TR_PannelTreasureRoom_KeyDisplayer::_homeButtonScaleUpTime);
  b.Field("_homeButtonEaseType", &TR_PannelTreasureRoom_KeyDisplayer::_homeButtonEaseType);
  b.Field("_availabeKeys", &TR_PannelTreasureRoom_KeyDisplayer::_availabeKeys);
  b.Field("_rewardedButtonMoreKeys", &TR_PannelTreasureRoom_KeyDisplayer::_rewardedButtonMoreKeys);
  b.Field("_buttonNoThanksMoreKeys", &TR_PannelTreasureRoom_KeyDisplayer::_buttonNoThanksMoreKeys);
  b.Field("_keysRemainingDisplay", &TR_PannelTreasureRoom_KeyDisplayer::_keysRemainingDisplay);
  b.Field("_homeButton", &TR_PannelTreasureRoom_KeyDisplayer::_homeButton);
}

void TR_PannelTreasureRoom_KeyDisplayer::OnCreate() {
  TR_KeyManager::OnKeyUsedEvent.Add([this] { OnKeyUsed(); }, this);
}

void TR_PannelTreasureRoom_KeyDisplayer::OnStart() {
  if (UIController* frame = UIController::Instance.get())
    frame->HidePanelInstantly(UIPanelName::TREASURE_ROOM);
}

void TR_PannelTreasureRoom_KeyDisplayer::OnEnable() {
  Show(_rewardedButtonMoreKeys, false);
  Show(_buttonNoThanksMoreKeys, false);
  Show(_homeButton, false);
  for (const auto& key : _availabeKeys) Show(key, true);
}

void TR_PannelTreasureRoom_KeyDisplayer::OnKeyUsed() {
  // While the panel is inactive a count change is logged and dropped, so whoever opens the room
  // must show the panel before changing the keys.
  if (!object().activeInHierarchy()) {
    engine::Log::Error("TR_PannelTreasureRoom_KeyDisplayer: the key count changed while the room is closed");
    return;
  }
  const int keys = TR_KeyManager::Instance()->CurrentKeyNumber();
  for (size_t i = 0; i < _availabeKeys.size(); ++i) Show(_availabeKeys[i], static_cast<int>(i) < keys);
  // Tested before the key count: once all chests are unlocked, having no keys left must not bring
  // up the offer of more.
  if (TR_ChestManager::Instance()->AllChestsAreUnlocked()) {
    Show(_rewardedButtonMoreKeys, false);
    Show(_buttonNoThanksMoreKeys, false);
    Show(_keysRemainingDisplay, false);
    if (engine::Object* home = _homeButton.get()) {
      home->SetActive(true);
      // The scale is set to zero first so that the tween grows the button from nothing to full
      // size.
      home->transform().SetLocalScale(glm::vec3(0.0f));
      engine::DOScale(home->transform(), 1.0f, _homeButtonScaleUpTime).SetEase(_homeButtonEaseType);
    }
    return;
  }
  // With chests still locked, the remaining-keys display and the pair of video and "no thanks"
  // exclude each other.
  const bool none = keys == 0;
  Show(_keysRemainingDisplay, !none);
  Show(_rewardedButtonMoreKeys, none);
  Show(_buttonNoThanksMoreKeys, none);
}

}  // namespace game
