/*
 * Ties a menu button to the achievements panel and shows a badge with the number of claimable
 * steps. Starting wires the click, refreshes the badge and then has the panel build its rows. No
 * count is stored here: each refresh asks the manager again, so the badge is only as fresh as the
 * last UpdateNotification call.
 */
#include "economy/AchievementsOpenTabButton.h"

#include <string>

#include "economy/AchievementsManager.h"
#include "economy/AchievementsPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBase.h"

namespace game {

ENGINE_REGISTER(AchievementsOpenTabButton, engine::Component, "AchievementsOpenTabButton")

void AchievementsOpenTabButton::Reflect(engine::FieldsBuilder<AchievementsOpenTabButton>& b) {
  b.Field("button", &AchievementsOpenTabButton::button);
  b.Field("notification", &AchievementsOpenTabButton::notification);
  b.Field("notificationCount", &AchievementsOpenTabButton::notificationCount);
  b.Field("achievementsPanel", &AchievementsOpenTabButton::achievementsPanel);
}

void AchievementsOpenTabButton::OnStart() {
  if (engine::Button* control = button.get()) {
    // The panel is looked up through the manager at each click, so a click does nothing while
    // either is missing.
    control->onClick.Add(
        [] {
          if (AchievementsManager* manager = AchievementsManager::Instance.get())
            if (AchievementsPanel* panel = manager->achievementPanel.get()) panel->Open();
        },
        this);
  }
  UpdateNotification();
  if (AchievementsPanel* panel = achievementsPanel.get()) panel->Initialize();
}

void AchievementsOpenTabButton::UpdateNotification() {
  AchievementsManager* manager = AchievementsManager::Instance.get();
  const int claimable = manager ? manager->GetClaimableCount() : 0;
  // A count of 0, or no manager, hides the badge and leaves the old number in its text.
  if (engine::Object* badge = notification.get()) badge->SetActive(claimable > 0);
  if (engine::TextBase* count = notificationCount.get(); count && claimable > 0)
    count->text = std::to_string(claimable);
}

}  // namespace game
