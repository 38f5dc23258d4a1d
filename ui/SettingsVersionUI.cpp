/*
 * Writes the application's version into the label once at start, so version 1.2.0 reads v1.2.0;
 * with no label set it does nothing.
 */
#include "ui/SettingsVersionUI.h"

#include "engine/device/Application.h"

namespace game {

ENGINE_REGISTER(SettingsVersionUI, engine::Component, "SettingsVersionUI")

void SettingsVersionUI::Reflect(engine::FieldsBuilder<SettingsVersionUI>& b) {
  b.Field("versionTxt", &SettingsVersionUI::versionTxt);
}

void SettingsVersionUI::OnStart() {
  if (engine::TextBase* text = versionTxt.get())
    text->text = "v" + std::string(engine::Application::Version());
}

}  // namespace game
