#pragma once
// Plays clips, as a state the tests can read: what is playing, from when, and every play so far. Nothing is
// heard headless. A clip whose length is known plays for length / |pitch| seconds of unscaled time (forever
// when looping); a clip of unknown length plays until stopped. Play always restarts from the beginning,
// cutting what the source was playing; one-shots layer on top and end on their own.
#include <string>
#include <vector>

#include "engine/media/AudioClip.h"
#include "engine/media/AudioMixer.h"
#include "engine/object/Component.h"

namespace engine {

class AudioSource : public Component {
  ENGINE_TYPE(AudioSource)
 public:
  AudioClip clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;
  bool ignoreListenerPause = false;
  Ref<AudioMixer> mixer;   // the output mixer, if any
  std::string mixerGroup;  // its group

  static void Reflect(FieldsBuilder<AudioSource>& b);
  void OnEnable() override;
  void OnDisable() override;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
  // The main clip or a one-shot is sounding (false while paused).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the main clip; setting it seeks (clamped to the clip when its length is known).
  float time() const { return static_cast<float>(position_); }
  void SetTime(float seconds);
  // What would reach the ears: volume, mute and the listener's volume.
  float effectiveVolume() const;

  struct PlayRecord {
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool oneShot = false;
    double unscaledTime = 0;
  };
  const std::vector<PlayRecord>& plays() const { return plays_; }
  int PlayCount(const std::string& clipName) const;
  void ClearPlays() { plays_.clear(); }

  // Called by the media system once per frame.
  void Advance(double unscaledSeconds);

 private:
  void Record(const AudioClip& c, float vol, bool oneShot);
  bool CanPlay(const char* op) const;

  bool playing_ = false;
  bool paused_ = false;
  double position_ = 0;
  std::vector<double> oneShotsLeft_;  // seconds left of each one-shot of known length
  std::vector<PlayRecord> plays_;
};

}  // namespace engine
