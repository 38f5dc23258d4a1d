/*
 * Stamps the real time when enabled and measures against it when disabled, with adState pairing
 * each disable to one earlier enable.
 */
#include "economy/OpenLootBox.h"

#include "engine/kernel/Time.h"
#include "publisher/RUZURE/AdManager.h"

namespace game {

ENGINE_REGISTER(OpenLootBox, engine::Component, "OpenLootBox")

void OpenLootBox::Reflect(engine::FieldsBuilder<OpenLootBox>& b) {
  b.Field("ButSetting", &OpenLootBox::ButSetting);
}

void OpenLootBox::OnEnable() {
  if (adState) return;
  timeOpen = engine::Time::realtimeSinceStartup();
  adState = true;
}

void OpenLootBox::OnDisable() {
  if (!adState) return;
  // Cleared before the duration is tested, so a short opening also lets the next one take a fresh
  // time stamp.
  adState = false;
  if (engine::Time::realtimeSinceStartup() - timeOpen > kMinimumOpenSeconds)
    RUZURE::AdManager::Instance().OpenAd(RUZURE::ADNAME::game_out);
}

}  // namespace game
