#pragma once
// A sound by name. Nothing is decoded headless; a clip's length comes from the content table of clip lengths
// (a data asset of type "AudioClipTable", named "AudioClips" unless told otherwise) or from the clip itself.
// In content a clip is its name ("clip": "shot"), null, or {"name": "shot", "length": 0.4}.
#include <map>
#include <string>

#include "engine/kernel/Asset.h"

namespace engine {

struct AudioClip {
  std::string name;
  float explicitLength = -1;  // below zero: look the name up in the table

  AudioClip() = default;
  AudioClip(std::string clipName, float length = -1)
      : name(std::move(clipName)), explicitLength(length) {}           // NOLINT
  AudioClip(const char* clipName) : name(clipName ? clipName : "") {}  // NOLINT

  bool IsValid() const { return !name.empty(); }
  explicit operator bool() const { return IsValid(); }
  // Seconds at pitch 1; below zero when unknown.
  float length() const;
  friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.name == b.name; }
};

// {"type": "AudioClipTable", "lengths": {"shot": 0.4, "music": 92.5}}
class AudioClipTable : public Asset {
  ENGINE_TYPE(AudioClipTable)
 public:
  std::map<std::string, float> lengths;
  static void Reflect(FieldsBuilder<AudioClipTable>& b) { b.Field("lengths", &AudioClipTable::lengths); }
  void OnLoaded(LoadContext& ctx) override;

  // The table clips look their lengths up in.
  static void SetAssetName(std::string name);
  static const std::string& assetName();
  // Below zero when the table or the clip is missing.
  static float Lookup(const std::string& clipName);
};

}  // namespace engine

template <>
struct engine::FieldTraits<engine::AudioClip> {
  static void Load(const Json& j, AudioClip& v, LoadContext& ctx);
  static void Copy(const AudioClip& s, AudioClip& d, const CopyContext&) { d = s; }
  static Json Dump(const AudioClip& v) { return v.name.empty() ? Json(nullptr) : Json(v.name); }
};
