/*
 * Keeps live values apart from the exposed defaults: loading checks and copies the defaults, sets
 * and reads touch the copy, and clearing restores one entry. Setting only overwrites an existing
 * entry, so loading fixes which names exist.
 */
#include "engine/media/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/log/Quote.h"

namespace engine {

ENGINE_REGISTER(AudioMixer, Asset, "AudioMixer")

namespace {
// Once history_ holds 256 sets, the oldest is dropped for each new one.
constexpr size_t kHistoryKept = 256;
}

void AudioMixer::OnLoaded(LoadContext& ctx) {
  {
    LoadContext::Scope scope(ctx, "exposed");
    for (auto& [key, value] : exposed)
      if (!std::isfinite(value)) ctx.Fail("exposed float " + Quote(key) + " is not a number");
  }
  values_ = exposed;
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
  auto it = values_.find(name);
  if (it == values_.end()) {
    Log::Warning("AudioMixer " + Quote(this->name()) + ": " + Quote(name) + " is not exposed");
    return false;
  }
  if (!std::isfinite(value)) return false;
  it->second = value;
  if (history_.size() >= kHistoryKept) history_.erase(history_.begin());
  history_.emplace_back(name, value);
  return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
  auto it = values_.find(name);
  if (it == values_.end()) return false;
  value = it->second;
  return true;
}

bool AudioMixer::ClearFloat(const std::string& name) {
  auto it = values_.find(name);
  if (it == values_.end()) return false;
  // The keys of values_ were copied from exposed, so at() finds the name as long as exposed keeps
  // its keys after loading. The reset is not added to history_.
  it->second = exposed.at(name);
  return true;
}

bool AudioMixer::HasGroup(const std::string& group) const {
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

}  // namespace engine
