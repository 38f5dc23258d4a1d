/*
 * Finds how long a clip lasts and reads clips from content. A clip's own length wins; otherwise
 * its name is looked up in a table asset whose name is shared by the whole program. The table is
 * requested at each lookup, so a new asset name takes effect on the next call.
 */
#include "engine/media/AudioClip.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/log/Quote.h"
#include "engine/kernel/Resources.h"

namespace engine {

ENGINE_REGISTER(AudioClipTable, Asset, "AudioClipTable")

namespace {
std::string& TableName() {
  static std::string name = "AudioClips";
  return name;
}
}  // namespace

float AudioClip::length() const {
  // Zero is a valid length; only negative values send the clip to the table.
  if (explicitLength >= 0) return explicitLength;
  return name.empty() ? -1.0f : AudioClipTable::Lookup(name);
}

// Negative values must be refused here because Lookup uses them to mean unknown.
void AudioClipTable::OnLoaded(LoadContext& ctx) {
  LoadContext::Scope scope(ctx, "lengths");
  for (auto& [clip, seconds] : lengths)
    if (!std::isfinite(seconds) || seconds < 0)
      ctx.Fail("the length of " + Quote(clip) + " is not a number of seconds");
}

void AudioClipTable::SetAssetName(std::string name) {
  TableName() = std::move(name);
}
const std::string& AudioClipTable::assetName() {
  return TableName();
}

float AudioClipTable::Lookup(const std::string& clipName) {
  AudioClipTable* table = nullptr;
  try {
    table = Resources::Load<AudioClipTable>(TableName());
  } catch (const ContentError& e) {
    // A damaged table leaves lengths unknown (sounds then play until stopped) rather than stopping the game.
    Log::Error(e.what());
  }
  if (!table) return -1.0f;
  auto it = table->lengths.find(clipName);
  return it == table->lengths.end() ? -1.0f : it->second;
}

void FieldTraits<AudioClip>::Load(const Json& j, AudioClip& v, LoadContext& ctx) {
  // Starts afresh, so a length from an earlier value does not survive when only a name is given.
  v = AudioClip();
  if (j.is_null()) return;
  if (j.is_string()) {
    v.name = j.get<std::string>();
    return;
  }
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
    ctx.Fail("expected a clip name, null or {\"name\": ..., \"length\": ...}");
  for (auto& [key, value] : j.items())
    if (key != "name" && key != "length") ctx.Fail("unknown field " + Quote(key) + " of a clip");
  v.name = j["name"].get<std::string>();
  if (j.contains("length")) {
    LoadContext::Scope scope(ctx, "length");
    if (!j["length"].is_number() || j["length"].get<double>() < 0) ctx.Fail("expected a length in seconds");
    v.explicitLength = j["length"].get<float>();
  }
}

}  // namespace engine
