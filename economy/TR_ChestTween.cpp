/*
 * Takes one chest from idle teasing to its collected reward. TR_ChestManager sets the content, and
 * Action, if a key is left, spins the chest, swings the lid open, waits and calls CollectReward.
 * The key is only checked at the press and is used at the very end of CollectReward, so several
 * chests can be opening on the same key; CollectReward therefore checks again. The opening
 * callbacks hold a handle, so the chain simply ends if the chest is destroyed on the way.
 */
#include "economy/TR_ChestTween.h"

#include <string>

#include "core/VibrationManager.h"
#include "economy/CurrencyManager.h"
#include "economy/TR_ChestManager.h"
#include "economy/TR_KeyManager.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/TextBase.h"
#include "shop/ShopItem_Spawnable.h"

namespace game {

ENGINE_REGISTER(TR_ChestTween, engine::Component, "TR_ChestTween")
ENGINE_OPERATIONS(TR_ChestTween, ENGINE_OP(Action))

namespace {

constexpr const char* kTease = "Tease";

// Shows `part` growing from nothing.
void PopIn(engine::Object* part, float seconds, engine::Ease ease) {
  if (part == nullptr) return;
  part->SetActive(true);
  // The tween starts from the current scale, so without this reset a part already at full size
  // would not grow.
  part->transform().SetLocalScale(glm::vec3(0.0f));
  engine::DOScale(part->transform(), 1.0f, seconds).SetEase(ease);
}

}  // namespace

void TR_ChestTween::Reflect(engine::FieldsBuilder<TR_ChestTween>& b) {
  b.Field("_skinDisplayerOffset", &TR_ChestTween::_skinDisplayerOffset);
  b.Field("_spinSprite", &TR_ChestTween::_spinSprite);
  b.Field("_onChestMoneyOpenedParticle", &TR_ChestTween::_onChestMoneyOpenedParticle);
  b.Field("_onChestSkinOpenedParticle", &TR_ChestTween::_onChestSkinOpenedParticle);
  b.Field("_chestUpObject", &TR_ChestTween::_chestUpObject);
  b.Field("_openAnimationTime", &TR_ChestTween::_openAnimationTime);
  b.Field("_openessValue", &TR_ChestTween::_openessValue);
  b.Field("_onOpenAnimationTime", &TR_ChestTween::_onOpenAnimationTime);
  b.Field("_delayAfterAnimation", &TR_ChestTween::_delayAfterAnimation);
  b.Field("_scaleUpTime", &TR_ChestTween::_scaleUpTime);
  b.Field("_chestScaleDownTime", &TR_ChestTween::_chestScaleDownTime);
  b.Field("_scaleUpEase", &TR_ChestTween::_scaleUpEase);
  b.Field("_moneyIcon", &TR_ChestTween::_moneyIcon);
  b.Field("_chestVisual", &TR_ChestTween::_chestVisual);
  b.Field("_moneyText", &TR_ChestTween::_moneyText);
}

void TR_ChestTween::OnStart() {
  if (engine::Object* visual = _chestVisual.get()) {
    // Taken once while the chest is at rest. Action always spins between these two values, so a
    // second press during a spin cannot shift the resting angle.
    _localEulerAnglesAtStart = visual->transform().localEulerAngles();
    _localEulerAnglesTarget = _localEulerAnglesAtStart + glm::vec3(0.0f, 360.0f, 0.0f);
  }
  // Label and icon stay hidden until CollectReward pops them in.
  if (engine::TextBase* text = _moneyText.get()) text->object().SetActive(false);
  if (engine::Object* icon = _moneyIcon.get()) icon->SetActive(false);
  // A random first delay keeps the chests of a room from moving in step.
  Tease(engine::Random::Range(0.1f, 3.0f));
}

// Plays one tease and books the next when it completes. Returning early, for a missing lid or a
// collected chest, books nothing and so ends the cycle.
void TR_ChestTween::Tease(float delay) {
  Invoke(kTease, delay, [this] {
    engine::Object* lid = _chestUpObject.get();
    if (lid == nullptr || _hasBeenRecolted) return;
    const glm::vec3 closed = lid->transform().localEulerAngles();
    engine::DOLocalRotate(lid->transform(), closed + glm::vec3(0.0f, 0.0f, _openessValue), _openAnimationTime)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete([this] { Tease(static_cast<float>(engine::Random::Range(2, 5))); });
  });
}

void TR_ChestTween::SetMoneyChest(int amount) {
  _chestType = ChestType::Money;
  _moneyAmount = amount;
  if (engine::TextBase* text = _moneyText.get()) text->text = std::to_string(amount);
}

void TR_ChestTween::SetSkinChest(ShopItem_Spawnable* item) {
  _chestType = ChestType::Skin;
  _skinToUnlock = item;
}

void TR_ChestTween::Action() {
  engine::Log::Error("CALLED CHEST ACTION A");
  if (!TR_KeyManager::Instance()->HasKeyLeft()) return;
  engine::Log::Error("CALLED CHEST ACTION B");
  // Cancels a tease still waiting for its delay; one already moving the lid is killed later, just
  // before the lid opens.
  CancelInvoke(kTease);
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateLight();
  engine::Object* visual = _chestVisual.get();
  engine::Ref<TR_ChestTween> self(this);
  auto opened = [self] {
    TR_ChestTween* chest = self.get();
    if (chest == nullptr) return;
    auto collect = [self] {
      if (TR_ChestTween* c = self.get()) c->CollectReward();
    };
    engine::Object* lid = chest->_chestUpObject.get();
    if (lid == nullptr) {
      engine::Tweens::DelayedCall(chest->_delayAfterAnimation, collect);
      return;
    }
    // A running tease would keep writing the lid's rotation against the opening tween, so it goes
    // first. The lid then opens from wherever the tease left it: 10 degrees on z becomes 75.
    engine::Tweens::Kill(lid);
    const glm::vec3 angles = lid->transform().localEulerAngles();
    engine::DOLocalRotate(lid->transform(), angles + glm::vec3(0.0f, 0.0f, 65.0f), 0.1f)
        .OnComplete([self, collect] {
          if (TR_ChestTween* c = self.get()) engine::Tweens::DelayedCall(c->_delayAfterAnimation, collect);
        });
  };
  // With nothing to spin, the lid opens straight away.
  if (visual == nullptr) return opened();
  const glm::vec3 from = _localEulerAnglesAtStart;
  const glm::vec3 to = _localEulerAnglesTarget;
  engine::Ref<engine::Object> spun(visual);
  // Start and target are the same orientation, so the full turn exists only in the numbers. The
  // angles are therefore interpolated by hand: from y 0 to 360, t = 0.25 gives 90.
  engine::Tweens::To([] { return 0.0f; },
                     [spun, from, to](float t) {
                       if (engine::Object* v = spun.get())
                         v->transform().SetLocalEulerAngles(from + (to - from) * t);
                     },
                     1.0f, _onOpenAnimationTime)
      .SetEase(engine::Ease::Linear)
      .SetTarget(visual)
      .OnComplete(opened);
}

void TR_ChestTween::CollectReward() {
  TR_KeyManager* keys = TR_KeyManager::Instance();
  // Another chest may have used the last key while this one was opening; then nothing is paid out
  // here.
  if (!keys->HasKeyLeft()) return;
  if (engine::Object* visual = _chestVisual.get())
    engine::DOScale(visual->transform(), 0.0f, _chestScaleDownTime);
  // Presses made during the animation can each lead here. Later ones may restart the shrinking,
  // but the reward is given and the key used only once.
  if (_hasBeenRecolted) return;
  _hasBeenRecolted = true;
  std::string message;
  if (_chestType == ChestType::Skin) {
    if (engine::Object* spin = _spinSprite.get()) spin->SetActive(true);
    ShopItem_Spawnable* item = _skinToUnlock.get();
    engine::Object* holder = _skinDisplayerOffset.get();
    // Showing the model needs an item, a holder and something to spawn; the unlock below needs
    // only the item, so a missing holder does not cost the player the reward.
    if (item && holder && item->ObjectToSpawn()) {
      engine::Object* shown = engine::Instantiate(*item->ObjectToSpawn(), holder);
      shown->SetActive(true);
      shown->transform().SetLocalPosition(glm::vec3(0.0f));
      shown->transform().SetLocalEulerAngles({0.0f, -90.0f, 0.0f});
      PopIn(shown, _scaleUpTime, engine::Ease::Unset);
      TR_ChestManager::Turn(*shown);
    }
    if (engine::ParticleSystem* effect = _onChestSkinOpenedParticle.get()) effect->Play();
    if (item) item->Unlock();
    message = "Collected Skin";
  } else {
    if (engine::Object* spin = _spinSprite.get()) spin->SetActive(false);
    PopIn(_moneyIcon.get(), _scaleUpTime, _scaleUpEase);
    // The label is a component, so its object is what gets scaled; PopIn ignores the null passed
    // when no label is set.
    PopIn(_moneyText ? &_moneyText->object() : nullptr, _scaleUpTime, _scaleUpEase);
    if (engine::ParticleSystem* effect = _onChestMoneyOpenedParticle.get()) effect->Play();
    if (CurrencyManager* wallet = CurrencyManager::Instance.get())
      wallet->AddCurrency(_moneyAmount, 0.0f, CurrencyType::Soft, false, nullptr, true);
    message = "Collected " + std::to_string(_moneyAmount) + "Money";
  }
  engine::Log::Error(message);
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateHeavy();
  // Comes last, after the reward is given, so none of the early returns above costs a key.
  keys->UseKey();
}

}  // namespace game
