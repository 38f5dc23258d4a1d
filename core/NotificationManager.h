#pragma once
// Local notifications and their consent popup. This build sends none: the operations keep the player's
// choice in the store so that a build with notifications can honour it.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"

namespace game {

struct Notification_Data {
  std::string ID;
  std::string Name;
  std::string Description;
  int timer = 0;  // seconds from now
};

class NotificationManager : public engine::Component {
 public:
  ENGINE_TYPE(NotificationManager)

 public:
  static constexpr const char* Key_NotificationON = "Key_NotificationON";
  static constexpr const char* Key_IDAskAuthorization = "Key_Authorization";
  static constexpr const char* Key_IDNotifAndroid = "AndroidKey_Notification";

  static inline engine::Ref<NotificationManager> instance;

  engine::Ref<engine::Object> notificationAuthorisationPopUp;
  int IDNotiAndroid = -1;

  void OnCreate() override;
  void OnDestroy() override;

  void SendNotification(const Notification_Data& data);
  void CancelNotification(const Notification_Data& /*data*/) {}
  bool NotifON() const;
  void SetNotificationON(bool ON);
  void ShownPopup();
  static bool HasOpenedAppFromNotification() { return false; }
};

class NotificationAuthorisationPopUpManager : public engine::Component {
 public:
  ENGINE_TYPE(NotificationAuthorisationPopUpManager)

 public:
  bool hasConsent = false;

  void Consent();
  void Decline();
};

}  // namespace game
