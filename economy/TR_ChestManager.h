#pragma once
// The chests of the treasure room: one, picked at random, holds a still-locked cosmetic item (shown turning
// above the chests as the best reward); the others hold gold.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"

namespace game {

class TR_ChestTween;
// The cosmetic shop's categories (shop/ItemCategory.h).
enum class ShopCategoryItem;

class TR_ChestManager : public engine::Component {
  ENGINE_TYPE(TR_ChestManager)

 public:
  static void Reflect(engine::FieldsBuilder<TR_ChestManager>& b);

  // Hats (1): only they have a model to show and win.
  ShopCategoryItem _bestRewardCategory{1};
  std::vector<engine::Ref<TR_ChestTween>> _allChests;
  std::vector<int> _possibleMoneyAmoutInChests;
  engine::Ref<engine::Object> _bestRewardSpawn;
  engine::Ref<engine::Object> bestRewardGO;

  static TR_ChestManager* Instance();

  void OnCreate() override;
  void OnStart() override;

  bool AllChestsAreUnlocked() const;
  // Turns `model` about its up axis at 50 degrees a second, for as long as it lives.
  static void Turn(engine::Object& model);

 private:
  static inline engine::Ref<TR_ChestManager> instance_;
};

}  // namespace game
