/*
 * Asks the ad bridge for readiness each time the button is enabled, and scales it to 1 or 0
 * accordingly. A press goes through OpenAD, which passes the outcome on to callBack.
 */
#include "publisher/IsReadyVideo.h"

namespace game {

ENGINE_REGISTER(IsReadyVideo, engine::Component, "IsReadyVideo")

void IsReadyVideo::Reflect(engine::FieldsBuilder<IsReadyVideo>& b) {
  b.Field("adName", &IsReadyVideo::adName);
  b.Field("openVideo", &IsReadyVideo::openVideo);
}

void IsReadyVideo::OnEnable() {
  const bool ready = RUZURE::AdManager::Instance().IsAdReady(adName);
  transform().SetLocalScale(glm::vec3(ready ? 1.0f : 0.0f));
}

void IsReadyVideo::OnStart() {
  if (engine::Button* button = openVideo.get()) button->onClick.Add([this] { OpenAD(); }, this);
}

void IsReadyVideo::OpenAD() {
  // The video can outlast this button; the handle then gives null and the outcome is dropped.
  engine::Ref<IsReadyVideo> self(this);
  RUZURE::AdManager::Instance().OpenAd(adName, [self](bool watched) {
    IsReadyVideo* video = self.get();
    if (video != nullptr && video->callBack) video->callBack(watched);
  });
}

}  // namespace game
