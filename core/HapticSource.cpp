/*
 * Exposes a clip and its priority as reflected fields and hands both to the engine's haptics on
 * Play.
 */
#include "core/HapticSource.h"

#include "engine/device/Haptics.h"

namespace game {

ENGINE_REGISTER(HapticSource, engine::Component, "HapticSource")

void HapticSource::Reflect(engine::FieldsBuilder<HapticSource>& b) {
  b.Field("clip", &HapticSource::clip);
  b.Field("priority", &HapticSource::priority);
}

void HapticSource::Play() {
  engine::Haptics::PlayClip(clip, priority);
}

}  // namespace game
