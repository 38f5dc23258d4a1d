#pragma once
// A mixer: named output groups and exposed floats (volumes in dB and the like) that code sets by name.
//   {"type": "AudioMixer", "groups": ["Master", "SFX", "Music"], "exposed": {"mainVolume": 0}}
// The values live for the run, shared by every user of the mixer, and start at the exposed defaults.
#include <map>
#include <string>
#include <vector>

#include "engine/kernel/Asset.h"

namespace engine {

class AudioMixer : public Asset {
  ENGINE_TYPE(AudioMixer)
 public:
  std::vector<std::string> groups;
  std::map<std::string, float> exposed;  // the defaults

  static void Reflect(FieldsBuilder<AudioMixer>& b) {
    b.Field("groups", &AudioMixer::groups).Field("exposed", &AudioMixer::exposed);
  }
  void OnLoaded(LoadContext& ctx) override;

  // False (and nothing set) for a name that is not exposed or a value that is not a number.
  bool SetFloat(const std::string& name, float value);
  // False (and `value` untouched) for a name that is not exposed.
  bool GetFloat(const std::string& name, float& value) const;
  // Back to the exposed default.
  bool ClearFloat(const std::string& name);
  bool HasGroup(const std::string& group) const;
  // Every set, in order, for tests: (name, value).
  const std::vector<std::pair<std::string, float>>& history() const { return history_; }

 private:
  std::map<std::string, float> values_;
  std::vector<std::pair<std::string, float>> history_;
};

}  // namespace engine
