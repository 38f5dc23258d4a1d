#pragma once
// The settings screen's texts and links: the installed version with an update button when a newer one is
// known, the support line the publisher channel calls for, and the privacy, agreement and more-games links.
// The texts are filled when the screen is built; a version check that ends later shows at the next build.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextBase.h"

namespace game {

class SettingsPanel : public engine::Component {
  ENGINE_TYPE(SettingsPanel)
 public:
  static void Reflect(engine::FieldsBuilder<SettingsPanel>& b);

  static constexpr const char* kVersionPrefix = "当前版本：";
  static constexpr const char* kUpdatePrefix = "更新\n版本";

  engine::Ref<engine::Button> updateApk;
  engine::Ref<engine::TextBase> butUpdateText;
  engine::Ref<engine::TextBase> versionText;
  engine::Ref<engine::TextBase> ovEmail;
  engine::Ref<engine::Object> OpenGDJC;
  // The publisher's customer-service contacts.
  std::string customerServiceEmail;
  std::string customerServiceQQ;

  void OnCreate() override;
  void OnStart() override;

  void PriacyPolicy();
  void User();
  void OpenMoreGame();
  void SetButActive(bool state);

 private:
  void OpenUpdate();
};

}  // namespace game
