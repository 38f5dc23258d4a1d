#pragma once
// A seasonal shop panel: the running event's reward cards, bought with its seasonal currency, with the
// count of cards owned. The Halloween panel adds a free reward for owning every card.
#include <string>
#include <vector>

#include "engine/object/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"
#include "ui/UIPanel.h"

namespace game {

class SeasonalRewardCard;

class UI_PanelSeasonal : public UIPanel {
  ENGINE_TYPE(UI_PanelSeasonal)
 public:
  static void Reflect(engine::FieldsBuilder<UI_PanelSeasonal>& b);

  std::vector<engine::Ref<SeasonalRewardCard>> seasonalRewards;
  engine::Ref<engine::Object> goToEventButton;
  engine::Ref<engine::TextBase> descriptionText;
  std::string normalModeDescription, limitedModeDescription;
  bool showCollectedItemsCount = false;
  engine::Ref<engine::TextBase> collectedItemsCount;

  void OnStart() override;
  virtual void Initialize();
  virtual void UpdateCollectedItemsCount();
  int GetCollectedItemsCount() const;
  // Cards that can be taken now: affordable and not owned, or collectable.
  int GetRemainingItemsCount() const;
  // The panel's controls: back to the title screen, and into the event's seasonal endless run.
  void Close();
  void GoToEvent();
};

class UI_PanelHalloween : public UI_PanelSeasonal {
  ENGINE_TYPE(UI_PanelHalloween)
 public:
  static void Reflect(engine::FieldsBuilder<UI_PanelHalloween>& b);

  engine::Ref<SeasonalRewardCard> freeReward;
  engine::Ref<engine::Button> freeRewardButton;
  engine::Ref<engine::Image> freeRewardPreview;
  engine::Ref<engine::TextBase> claimText;

  void Initialize() override;
  void UpdateCollectedItemsCount() override;
};

class UI_PanelChristmas : public UI_PanelSeasonal {
  ENGINE_TYPE(UI_PanelChristmas)
 public:
  void Show(float animDuration) override;
};

}  // namespace game
