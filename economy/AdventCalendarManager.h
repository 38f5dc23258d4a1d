#pragma once
// The advent calendar of a Christmas event in Normal mode: dated reward cells grouped in weeks, shown week by
// week. On a launch after a completed level it opens by itself once when rewards wait ("COLDBOOT" 0 while it
// still may). After its end date it does nothing.
#include <vector>

#include "economy/SeasonalEventManager.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"

namespace game {

class AdventCalendarReward;
class FirstTimeUserExperienceManager;
namespace Juicy {
class JuicyPopup;
}

class AdventCalendarManager : public engine::Component {
  ENGINE_TYPE(AdventCalendarManager)
 public:
  static constexpr const char* kColdBootKey = "COLDBOOT";

  struct AdventCalendarRewardWeek {
    static void Reflect(engine::FieldsBuilder<AdventCalendarRewardWeek>& b);
    engine::Ref<engine::Object> page;
    std::vector<engine::Ref<AdventCalendarReward>> adventCalendarRewards;
  };

  static void Reflect(engine::FieldsBuilder<AdventCalendarManager>& b);

  std::vector<AdventCalendarRewardWeek> adventCalendarRewardWeeks;
  // Index into the weeks of the one on display; -1 before the first cell's date.
  int currentAdventCalendarWeek = -1;
  engine::Ref<engine::Image> progressBar;
  engine::Ref<engine::TextBase> weekText;
  engine::Ref<Juicy::JuicyPopup> panel;
  engine::Ref<engine::Object> adventCalendarButton;
  SeasonalEventManager::Date endDate;
  engine::Ref<FirstTimeUserExperienceManager> first;

  static bool coldBoot();
  static void SetColdBoot(bool value);

  void OnCreate() override;
  void OnStart() override;

  void Open();
  void Close();
  void Initialize();
  int GetCurrentWeekIndex() const;
  void UpdateDisplay();
  void UpdateProgressBar();
  void CheckForCalendar();
  void OnSeasonalEventInitialized(SeasonalEventType seasonalEventType, SeasonalEventMode seasonalEventMode);
  int RewardsToBeClaimed() const;
  bool IsOpen() const;
};

}  // namespace game
