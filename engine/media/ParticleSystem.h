#pragma once
// An emitter as a state: playing, paused or stopped, its time, and an estimate of live particles. Nothing is
// drawn headless. A system emits for `main.duration` seconds (forever when looping) of its own time (scaled
// time times `main.simulationSpeed`, unscaled when asked); it keeps playing until its last particle dies,
// `main.startLifetime` after emission ended, and then stops by itself.
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
// What happens to the effect's object once a non-looping effect has played out: effects copied for one shot
// or one blast remove themselves.
enum class ParticleSystemStopAction { None, Disable, Destroy };

class ParticleSystem : public Component {
  ENGINE_TYPE(ParticleSystem)
 public:
  struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    glm::vec4 startColor{1, 1, 1, 1};
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    static void Reflect(FieldsBuilder<MainModule>& b);
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    static void Reflect(FieldsBuilder<EmissionModule>& b);
  };

  MainModule main;
  EmissionModule emission;

  static void Reflect(FieldsBuilder<ParticleSystem>& b);
  void OnEnable() override;
  void OnDisable() override;

  // Starts (or resumes when paused); a system already playing goes on. With children, every particle system
  // below this object does the same.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  // Removes the live particles; a system that no longer emits stops.
  void Clear(bool withChildren = true);
  // Adds `count` particles at once (they live `main.startLifetime`).
  void Emit(int count);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const;
  float time() const { return static_cast<float>(time_); }
  int particleCount() const;
  int playCount() const { return playCount_; }

  // Called by the media system once per frame with the frame's scaled and unscaled lengths.
  void Advance(double scaledSeconds, double unscaledSeconds);

 private:
  enum class State { Stopped, Playing, Paused };
  struct Burst {
    double at;
    int count;
  };
  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& f);
  double EmissionEnd() const;  // own time emission stops (infinite while it goes on)
  void CheckFinished();

  State state_ = State::Stopped;
  double time_ = 0;        // since Play, in the system's own time
  double stoppedAt_ = -1;  // own time Stop was called; below zero while not stopped by hand
  double clearedAt_ = -1;  // particles born before this are gone
  std::vector<Burst> bursts_;
  int playCount_ = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ParticleSystemStopAction, {"None", engine::ParticleSystemStopAction::None},
                  {"Disable", engine::ParticleSystemStopAction::Disable},
                  {"Destroy", engine::ParticleSystemStopAction::Destroy})
