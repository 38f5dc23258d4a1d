/*
 * Subscribes to the click of the Button on the same object, if there is one, and passes URL on
 * exactly as it was set.
 */
#include "ui/LinkOpener.h"

#include "engine/device/Application.h"
#include "engine/ui/Button.h"

namespace game {

ENGINE_REGISTER(LinkOpener, engine::Component, "LinkOpener")

void LinkOpener::Reflect(engine::FieldsBuilder<LinkOpener>& b) {
  b.Field("URL", &LinkOpener::URL);
}

void LinkOpener::OnCreate() {
  if (engine::Button* button = GetComponent<engine::Button>())
    button->onClick.Add([this] { OpenLink(); }, this);
}

void LinkOpener::OpenLink() {
  engine::Application::OpenURL(URL);
}

}  // namespace game
