/*
 * Keeps a record of haptic calls in place of playing them. Play, PlayClip and Stop each fill in a
 * HapticCall, mark whether it would have played under the current support flag, and pass it to
 * Record, which bounds the shared list.
 */
#include "engine/device/Haptics.h"

#include <cstddef>
#include <utility>

namespace engine {

namespace {

// Long sessions call haptics on every hit; the record keeps the latest calls only.
constexpr std::size_t kMaxRecordedCalls = 10000;

struct HapticsState {
  bool supported = false;
  std::vector<HapticCall> calls;
};

HapticsState& State() {
  static HapticsState* state = new HapticsState();
  return *state;
}

void Record(HapticCall call) {
  auto& calls = State().calls;
  // Dropping half at once keeps the costly shift rare: the call after the 10000th removes the 5000
  // oldest and leaves 5001.
  if (calls.size() >= kMaxRecordedCalls) calls.erase(calls.begin(), calls.begin() + kMaxRecordedCalls / 2);
  calls.push_back(std::move(call));
}

}  // namespace

const char* HapticPresetName(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Selection:
      return "selection";
    case HapticPreset::Light:
      return "light";
    case HapticPreset::Medium:
      return "medium";
    case HapticPreset::Heavy:
      return "heavy";
    case HapticPreset::Success:
      return "success";
    case HapticPreset::Warning:
      return "warning";
    case HapticPreset::Failure:
      return "failure";
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return "unknown";
}

bool Haptics::IsSupported() {
  return State().supported;
}

void Haptics::SetSupported(bool supported) {
  State().supported = supported;
}

void Haptics::Play(HapticPreset preset) {
  HapticCall call;
  call.kind = HapticCall::Kind::Preset;
  call.preset = preset;
  call.played = State().supported;
  Record(std::move(call));
}

void Haptics::PlayClip(std::string_view clipName, int priority) {
  HapticCall call;
  call.kind = HapticCall::Kind::Clip;
  call.clip = std::string(clipName);
  call.priority = priority;
  // An empty clip name counts as not played even with support on, but is still recorded.
  call.played = State().supported && !clipName.empty();
  Record(std::move(call));
}

void Haptics::Stop() {
  HapticCall call;
  call.kind = HapticCall::Kind::Stop;
  call.played = State().supported;
  Record(std::move(call));
}

const std::vector<HapticCall>& Haptics::Calls() {
  return State().calls;
}

void Haptics::ClearCalls() {
  State().calls.clear();
}

void Haptics::Reset() {
  // Support goes back to off as well, so a test must switch it on again.
  State() = HapticsState();
}

}  // namespace engine
