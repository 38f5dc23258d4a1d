#pragma once
// Haptics of the device. A desktop has no actuator, so nothing is felt: every call is recorded (with whether
// it would have played) so the game's vibration rules can be checked.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class HapticPreset { Selection, Light, Medium, Heavy, Success, Warning, Failure };

struct HapticCall {
  enum class Kind { Preset, Clip, Stop };
  Kind kind = Kind::Preset;
  HapticPreset preset = HapticPreset::Selection;  // Kind::Preset
  std::string clip;                               // Kind::Clip
  int priority = 0;                               // Kind::Clip; lower plays first, as with audio sources
  bool played = false;                            // false when haptics are unsupported
};

const char* HapticPresetName(HapticPreset preset);

class Haptics {
 public:
  // Whether the device can play haptics; false on a desktop. Tests switch it on to reach the playing paths.
  static bool IsSupported();
  static void SetSupported(bool supported);

  static void Play(HapticPreset preset);
  static void PlayClip(std::string_view clipName, int priority = 0);
  static void Stop();

  static const std::vector<HapticCall>& Calls();
  static void ClearCalls();

 private:
  friend class Device;
  static void Reset();
};

}  // namespace engine
