#pragma once
// The season pass's tile in the menu: the next level, a bar towards it and skulls that fly in for the
// experience gained since the widget last showed; it marks a level-up waiting to be played on the screen.
#include "economy/BattlePass.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"

namespace game {

class BattlePassWidget : public engine::Component {
  ENGINE_TYPE(BattlePassWidget)
 public:
  static constexpr int kMaxSkulls = 20;

  static void Reflect(engine::FieldsBuilder<BattlePassWidget>& b);

  engine::Ref<engine::Image> progressBar;
  engine::Ref<engine::Image> coverImage;
  BattlePassData::Step step;
  engine::Ref<engine::Object> readyToCollectGO;
  engine::Ref<engine::TextBase> nextLevelText;
  engine::Ref<engine::Object> skullIcon;
  engine::Ref<engine::Object> skullContainer;

  void UpdateDisplay(int newAmount, int originalAmount, int currentLevel, bool isLevelUpgrade, bool isMaxLevel);
  // Skulls flown for a gain: at most kMaxSkulls.
  void AddXPAnim(int count);
  void PlayAnimationBackToMenu(int newAmount, int originalAmount);

 private:
  int Requirement(bool atLastLevel) const;
  void MarkReady();
};

}  // namespace game
