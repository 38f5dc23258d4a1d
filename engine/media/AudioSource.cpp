/*
 * Models playback as bookkeeping: Play and PlayOneShot set state and record the play, and Advance
 * moves that state on by unscaled time. The main clip is tracked as a position that climbs towards
 * its length, one-shots as seconds left that fall to zero. One paused_ flag holds both, and
 * disabling the source clears everything but the recorded plays.
 */
#include "engine/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/media/MediaSystem.h"
#include "engine/kernel/Time.h"

namespace engine {

ENGINE_REGISTER(AudioSource, Component, "AudioSource")

namespace {
constexpr size_t kPlaysKept = 1024;
}

void AudioSource::Reflect(FieldsBuilder<AudioSource>& b) {
  b.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
      .Field("mixer", &AudioSource::mixer)
      .Field("mixerGroup", &AudioSource::mixerGroup);
}

void AudioSource::OnEnable() {
  MediaSystem::Get().audioSources.Add(*this);
  // Testing clip here keeps a source without one from logging Play's warning whenever it is
  // enabled.
  if (playOnAwake && clip) Play();
}

// A source switched off falls silent; switched on again it starts over (if it plays on awake).
void AudioSource::OnDisable() {
  playing_ = paused_ = false;
  position_ = 0;
  oneShotsLeft_.clear();
  MediaSystem::Get().audioSources.Remove(*this);
}

bool AudioSource::CanPlay(const char* op) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning(std::string("AudioSource.") + op + " on \"" + name() + "\": the source is disabled");
  return false;
}

void AudioSource::Record(const AudioClip& c, float vol, bool oneShot) {
  if (plays_.size() >= kPlaysKept) plays_.erase(plays_.begin());
  // The volume stored is the one before mute and the listener's volume are applied.
  plays_.push_back({c.name, vol, pitch, oneShot, static_cast<double>(Time::unscaledTimeAsDouble())});
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  if (!clip) {
    Log::Warning("AudioSource.Play on \"" + name() + "\": no clip");
    return;
  }
  playing_ = true;
  // This also lets paused one-shots run on, since Play leaves oneShotsLeft_ alone.
  paused_ = false;
  position_ = 0;
  Record(clip, volume, false);
}

void AudioSource::Stop() {
  playing_ = paused_ = false;
  position_ = 0;
  oneShotsLeft_.clear();
}

void AudioSource::Pause() {
  if (playing_ || !oneShotsLeft_.empty()) paused_ = true;
}

void AudioSource::UnPause() {
  paused_ = false;
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!oneShot) {
    Log::Warning("AudioSource.PlayOneShot on \"" + name() + "\": no clip");
    return;
  }
  float length = oneShot.length();
  // A one-shot of unknown length is recorded but never holds isPlaying: nothing would end it.
  if (length > 0 && pitch != 0) oneShotsLeft_.push_back(length / std::fabs(pitch));
  Record(oneShot, volume * volumeScale, true);
}

// The listener's pause is not consulted, so a source it holds still answers true.
bool AudioSource::isPlaying() const {
  return !paused_ && (playing_ || !oneShotsLeft_.empty());
}

// Seeking neither starts nor resumes playback, and Play rewinds to 0, so seek after Play.
void AudioSource::SetTime(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  float length = clip.length();
  if (length >= 0) seconds = std::min(seconds, length);
  position_ = seconds;
}

float AudioSource::effectiveVolume() const {
  if (mute) return 0.0f;
  return std::clamp(volume, 0.0f, 1.0f) * MediaSystem::Get().listenerVolume;
}

int AudioSource::PlayCount(const std::string& clipName) const {
  return static_cast<int>(
      std::count_if(plays_.begin(), plays_.end(), [&](const PlayRecord& r) { return r.clip == clipName; }));
}

void AudioSource::Advance(double unscaledSeconds) {
  if (paused_ || !isActiveAndEnabled()) return;
  if (MediaSystem::Get().listenerPaused && !ignoreListenerPause) return;
  const double rate = std::fabs(pitch);
  // These are already real seconds, so rate is not applied; only the main clip's position scales
  // with it.
  for (auto& left : oneShotsLeft_) left -= unscaledSeconds;
  oneShotsLeft_.erase(
      std::remove_if(oneShotsLeft_.begin(), oneShotsLeft_.end(), [](double s) { return s <= 0; }),
      oneShotsLeft_.end());
  if (!playing_) return;
  position_ += unscaledSeconds * rate;
  const double length = clip.length();
  if (length < 0) return;  // unknown: plays until stopped
  // A zero length must not reach fmod, which would give NaN.
  if (length == 0) {
    playing_ = loop;
    position_ = 0;
  } else if (position_ >= length) {
    if (loop) {
      // Keeps the overshoot so the loop stays in time: a 2 s clip reaching 2.5 goes on from 0.5.
      position_ = std::fmod(position_, length);
    } else {
      playing_ = false;
      position_ = 0;
    }
  }
}

}  // namespace engine
