#pragma once
// The installed version, as "v" and the version number.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/TextBase.h"

namespace game {

class SettingsVersionUI : public engine::Component {
  ENGINE_TYPE(SettingsVersionUI)
 public:
  static void Reflect(engine::FieldsBuilder<SettingsVersionUI>& b);
  engine::Ref<engine::TextBase> versionTxt;
  void OnStart() override;
};

}  // namespace game
