#pragma once
// One reward cell of the pass screen (a free or a premium reward of one row). While a level-up waits or
// plays (isUnlock) the screen refuses to collect or to close. A cell named "Reward Season Pass" is paid
// for with a rewarded video: it carries the video button while its reward waits.
#include "economy/BattlePass.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"

namespace game {

class Pulse;

class BattlePassItemDisplayer : public engine::Component {
  ENGINE_TYPE(BattlePassItemDisplayer)
 public:
  static constexpr const char* kWaitText = "请等待升级完成";
  static constexpr const char* kVideoCellName = "Reward Season Pass";
  static constexpr const char* kVideoButton = "ButVideoAD";
  static constexpr const char* kNoVideo = "无法领取，请检查网络";

  static void Reflect(engine::FieldsBuilder<BattlePassItemDisplayer>& b);

  static inline bool isUnlock = false;

  engine::Ref<engine::Image> previewImage;
  engine::Ref<engine::TextBase> quantity;
  engine::Ref<engine::Object> lockGO;
  engine::Ref<engine::Object> collectedGO;
  engine::Ref<engine::Image> background;
  glm::vec4 regularColor{1, 1, 1, 1};
  glm::vec4 canBeCollectedColor{1, 0.85f, 0.3f, 1};
  bool isPremiumItem = false;
  // The row's index.
  int level = 0;
  engine::Ref<Pulse> pulse;
  bool canBeCollected = false;
  BattlePassData::Item item;
  engine::Ref<engine::Object> butVideoAD;

  void Setup(const BattlePassData::Item& shownItem, bool collectable, int row, bool premium);
  // The cell's control.
  void Collect();
  // The video's result: a watched video collects the reward and takes the video button away.
  void OpenAD(bool state);

 private:
  void AddVideoButton();
};

}  // namespace game
