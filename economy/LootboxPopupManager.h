#pragma once
// The preview of a won briefcase: its picture and its gold, gem and card ranges. Taking it advances the
// level and returns to the menu.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"

namespace game {

class LootBoxController;
class LotteryReward;

class LootboxPopupManager : public engine::Component {
  ENGINE_TYPE(LootboxPopupManager)
 public:
  static void Reflect(engine::FieldsBuilder<LootboxPopupManager>& b);

  static constexpr const char* kLootboxToOpen = "LootboxToOpen";

  engine::Ref<engine::TextBase> gemsCounter, title, goldContent, gemsContent, cardsContent;
  engine::Ref<engine::Image> preview;
  engine::Ref<engine::Button> openNowGems, openNowRewa;
  engine::Ref<LootBoxController> smallLootbox, mediumLootbox, bigLootbox;
  engine::Ref<LotteryReward> rewardLootbox;

  void OnStart() override;
  void OpenNow();
};

}  // namespace game
