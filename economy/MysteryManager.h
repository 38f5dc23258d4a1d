#pragma once
// The mystery gift: a gauge that fills by one step per completed level, and once full unlocks the next
// locked mystery item of the cosmetic shop, which is selected, equipped and shown on a stand. Nothing in the
// game opens the panel yet; the operations are whole so that a caller only has to call DisplayMysteryPanel.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"

namespace game {

class MysteryItemPannel;
class ShopItem_Spawnable;

class MysteryManager : public engine::Component {
  ENGINE_TYPE(MysteryManager)

 public:
  static void Reflect(engine::FieldsBuilder<MysteryManager>& b);

  static constexpr const char* LAST_GIFT_INDEX_COUNT = "LastGiftIndex";

  engine::Ref<engine::Object> _mysteryGiftHolder;
  engine::Ref<game::MysteryItemPannel> MysteryItemPannel;
  int totalStepsToGetGift = 5;
  float mysteryAnimationTime = 1.0f;
  int currentLevel = 0;
  int currentMysteryGiftIndex = 0;
  float giftUnlockedPercentage = 0.0f;

  // The scene's manager, found or made the first time it is asked for (see SceneSingleton).
  static MysteryManager* Instance();

  void OnCreate() override;

  // The gauge of the level being played.
  void DisplayMysteryPanel();
  // The same with a given percentage in place of the level's.
  void DisplayMysteryPanel(float openPercentage);
  // Bound to the unlock control.
  void UnlockMysteryGift();
  void LaunchLoopingVibrations(float duration, float frequency);
  void StopLoopingVibrations();
  void VibrateLight();

  // What the gauge shows for the level at `levelIndex` in its world: 100 at every full step count.
  static float PercentageForLevel(int levelIndex, int totalSteps);

 private:
  static inline engine::Ref<MysteryManager> instance_;
  void OpenPanel(const float* givenPercentage);
  void AnimateGauge();
  void RevealGift(ShopItem_Spawnable& gift);
  ShopItem_Spawnable* GiftBeingEarned() const;
};

}  // namespace game
