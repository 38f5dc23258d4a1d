/*
 * Keeps two answers in the player preferences: whether notifications are on and whether the player
 * has been asked. The pop-up records its result through the live manager, or writes the same keys
 * itself when there is none.
 */
#include "core/NotificationManager.h"

#include "core/ZqPlayerPrefs.h"

namespace game {

ENGINE_REGISTER(NotificationManager, engine::Component, "NotificationManager")
ENGINE_REGISTER(NotificationAuthorisationPopUpManager, engine::Component,
                "NotificationAuthorisationPopUpManager")

void NotificationManager::OnCreate() {
  instance = this;
  if (engine::Object* popup = notificationAuthorisationPopUp.get()) popup->SetActive(false);
}

void NotificationManager::OnDestroy() {
  // A newer manager may have taken over instance; destroying the older one must not clear it.
  if (instance.get() == this) instance = nullptr;
}

void NotificationManager::SendNotification(const Notification_Data& /*data*/) {
  // Read for its effect on the facade: the first read of an absent key fixes what later reads answer.
  (void)ZqPlayerPrefs::GetInt(Key_NotificationON, 1);
}

// The default here is 0, but SendNotification reads the same key with 1. While the key is absent,
// the first of the two to run settles the answer: true after SendNotification, false otherwise.
bool NotificationManager::NotifON() const {
  return ZqPlayerPrefs::GetInt(Key_NotificationON, 0) == 1;
}

void NotificationManager::SetNotificationON(bool ON) {
  ZqPlayerPrefs::SetInt(Key_NotificationON, ON ? 1 : 0);
}

void NotificationManager::ShownPopup() {
  ZqPlayerPrefs::SetInt(Key_IDAskAuthorization, 1);
}

void NotificationAuthorisationPopUpManager::Consent() {
  hasConsent = true;
  if (NotificationManager* manager = NotificationManager::instance.get()) {
    manager->ShownPopup();
  } else {
    ZqPlayerPrefs::SetInt(NotificationManager::Key_IDAskAuthorization, 1);
  }
}

void NotificationAuthorisationPopUpManager::Decline() {
  hasConsent = false;
  NotificationManager* manager = NotificationManager::instance.get();
  if (manager) {
    manager->SetNotificationON(false);
    manager->StopAllRoutines();
    manager->ShownPopup();
  } else {
    ZqPlayerPrefs::SetInt(NotificationManager::Key_NotificationON, 0);
    ZqPlayerPrefs::SetInt(NotificationManager::Key_IDAskAuthorization, 1);
  }
}

}  // namespace game
