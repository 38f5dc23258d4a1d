/*
 * Looks up the event widget among its parents on creation and, after a watched video, runs the
 * shared reward step before refreshing that widget.
 */
#include "publisher/RewardedButtonRefreshEvent.h"

#include "economy/EventWidgetController.h"

namespace game {

ENGINE_REGISTER(RewardedButtonRefreshEvent, RewardedButton, "RewardedButtonRefreshEvent")

void RewardedButtonRefreshEvent::OnCreate() {
  eventWidgetController = object().GetComponentInParent<EventWidgetController>(true);
}

void RewardedButtonRefreshEvent::CollectReward() {
  RewardedButton::CollectReward();
  if (EventWidgetController* widget = eventWidgetController.get()) widget->Refresh();
}

}  // namespace game
