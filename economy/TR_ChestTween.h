#pragma once
// One chest of the treasure room. Closed, its lid teases open now and then; tapped with a key left, it
// spins, opens and gives what it holds (gold, or the room's best reward), using one key. A chest already
// collected gives nothing more and uses no key.
#include <string>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Ease.h"

namespace engine {
class Image;
class ParticleSystem;
class TextBase;
}  // namespace engine

namespace game {

class ShopItem_Spawnable;

class TR_ChestTween : public engine::Component {
  ENGINE_TYPE(TR_ChestTween)

 public:
  enum class ChestType { Money = 0, Skin = 1 };
  static void Reflect(engine::FieldsBuilder<TR_ChestTween>& b);

  engine::Ref<engine::Object> _skinDisplayerOffset;
  engine::Ref<engine::Object> _spinSprite;
  engine::Ref<engine::ParticleSystem> _onChestMoneyOpenedParticle;
  engine::Ref<engine::ParticleSystem> _onChestSkinOpenedParticle;
  engine::Ref<engine::Object> _chestUpObject;
  float _openAnimationTime = 0.8f;
  float _openessValue = 25.0f;
  engine::Ease _idleAnimationEase = engine::Ease::Unset;
  engine::Ease _onOpenAnimationEase = engine::Ease::Unset;
  float _onOpenAnimationTime = 0.2f;
  float _delayAfterAnimation = 0.1f;
  float _scaleUpTime = 0.2f;
  float _chestScaleDownTime = 0.2f;
  engine::Ease _scaleUpEase = engine::Ease::OutBack;
  engine::Ref<engine::Object> _moneyIcon;
  engine::Ref<engine::Object> _chestVisual;
  ChestType _chestType = ChestType::Money;
  engine::Ref<engine::TextBase> _moneyText;
  bool _hasBeenRecolted = false;
  engine::Ref<ShopItem_Spawnable> _skinToUnlock;
  int _moneyAmount = 0;
  glm::vec3 _localEulerAnglesAtStart{0.0f};
  glm::vec3 _localEulerAnglesTarget{0.0f};

  bool HasBeenRecolted() const { return _hasBeenRecolted; }
  ChestType GetChestType() const { return _chestType; }

  void OnStart() override;

  // Bound to the chest's control.
  void Action();
  void SetMoneyChest(int amount);
  void SetSkinChest(ShopItem_Spawnable* item);
  void CollectReward();

 private:
  void Tease(float delay);
};

}  // namespace game

ENGINE_ENUM_NAMES(game::TR_ChestTween::ChestType, {"Money", game::TR_ChestTween::ChestType::Money},
                  {"Skin", game::TR_ChestTween::ChestType::Skin})
