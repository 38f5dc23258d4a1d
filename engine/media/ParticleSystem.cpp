/*
 * Keeps an emitter as a clock and a few time marks instead of simulating single particles. Advance
 * moves time_ forward while playing; Play, Stop and Clear set marks on that clock, and
 * particleCount derives the number alive from the marks and the burst list. CheckFinished, reached
 * from Advance, Stop and Clear, ends the effect and applies its stop action. Enabling registers
 * the system with MediaSystem, which drives Advance; disabling removes it and resets the clock.
 */
#include "engine/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/kernel/World.h"
#include "engine/media/MediaSystem.h"

namespace engine {

ENGINE_REGISTER(ParticleSystem, Component, "ParticleSystem")

void ParticleSystem::MainModule::Reflect(FieldsBuilder<MainModule>& b) {
  b.Field("duration", &MainModule::duration)
      .Field("loop", &MainModule::loop)
      .Field("playOnAwake", &MainModule::playOnAwake)
      .Field("startDelay", &MainModule::startDelay)
      .Field("startLifetime", &MainModule::startLifetime)
      .Field("startSpeed", &MainModule::startSpeed)
      .Field("startSize", &MainModule::startSize)
      .Field("startColor", &MainModule::startColor)
      .Field("simulationSpeed", &MainModule::simulationSpeed)
      .Field("useUnscaledTime", &MainModule::useUnscaledTime)
      .Field("maxParticles", &MainModule::maxParticles)
      .Field("stopAction", &MainModule::stopAction);
}

void ParticleSystem::EmissionModule::Reflect(FieldsBuilder<EmissionModule>& b) {
  b.Field("enabled", &EmissionModule::enabled).Field("rateOverTime", &EmissionModule::rateOverTime);
}

void ParticleSystem::Reflect(FieldsBuilder<ParticleSystem>& b) {
  b.Field("main", &ParticleSystem::main).Field("emission", &ParticleSystem::emission);
}

void ParticleSystem::OnEnable() {
  MediaSystem::Get().particleSystems.Add(*this);
  if (main.playOnAwake) Play(false);
}

// Hidden with its object, an effect ends; it starts over when shown again (if it plays on awake).
void ParticleSystem::OnDisable() {
  state_ = State::Stopped;
  time_ = 0;
  bursts_.clear();
  MediaSystem::Get().particleSystems.Remove(*this);
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (ParticleSystem* p : object().GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    // A system that was stopped but still has particles fading out does not return here: it
    // restarts from zero below.
    if (p.state_ == State::Playing && p.stoppedAt_ < 0) return;
    if (p.state_ == State::Paused) {
      p.state_ = State::Playing;
      return;
    }
    ++p.playCount_;
    p.state_ = State::Playing;
    p.time_ = 0;
    p.stoppedAt_ = -1;
    p.clearedAt_ = -1;
    p.bursts_.clear();
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) {
    if (p.state_ == State::Stopped) return;
    // A repeated Stop keeps the first stop time, so it cannot prolong the fade-out.
    if (p.stoppedAt_ < 0) p.stoppedAt_ = p.time_;
    // A paused system has to run again, or its remaining particles would never age and
    // CheckFinished would ignore it.
    if (p.state_ == State::Paused) p.state_ = State::Playing;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.clearedAt_ = p.time_;
    p.CheckFinished();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    if (p.state_ == State::Playing) p.state_ = State::Paused;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    p.clearedAt_ = p.time_;
    // A burst emitted at this very time would still pass the `at >= clearedAt_` test in
    // particleCount, so the list is emptied too.
    p.bursts_.clear();
    if (p.state_ == State::Playing) p.CheckFinished();
  });
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  // time_ never runs backwards while bursts are kept, so the list stays in time order and its last
  // entry is the newest.
  bursts_.push_back({time_, count});
}

double ParticleSystem::EmissionEnd() const {
  double end = main.loop ? std::numeric_limits<double>::infinity() : main.startDelay + main.duration;
  if (stoppedAt_ >= 0) end = std::min(end, stoppedAt_);
  return end;
}

bool ParticleSystem::isEmitting() const {
  return state_ == State::Playing && emission.enabled && time_ < EmissionEnd();
}

int ParticleSystem::particleCount() const {
  if (state_ == State::Stopped) return 0;
  const double life = std::max(0.0f, main.startLifetime);
  // Start of the window in which a particle still alive can have been born. With rate 10, lifetime
  // 5, no delay and time 7, a looping system counts (7 - 2) * 10 = 50; one whose emission ended at
  // 5 counts 30.
  const double born = std::max({time_ - life, static_cast<double>(main.startDelay), clearedAt_});
  double count = 0;
  if (emission.enabled && emission.rateOverTime > 0) {
    double end = std::min(time_, EmissionEnd());
    if (end > born) count += std::floor((end - born) * emission.rateOverTime);
  }
  for (auto& b : bursts_)
    if (b.at > time_ - life && b.at >= clearedAt_) count += b.count;
  return static_cast<int>(std::min<double>(count, std::max(0, main.maxParticles)));
}

void ParticleSystem::CheckFinished() {
  if (state_ != State::Playing) return;
  const double end = EmissionEnd();
  // A looping system has an infinite end until Stop is called, so it never finishes by itself.
  if (!std::isfinite(end) || time_ < end) return;
  // Emission is over: it stops once the last particle has died (or at once when they were cleared).
  const double lastBirth = std::max(end, bursts_.empty() ? end : bursts_.back().at);
  const bool cleared = clearedAt_ >= lastBirth;
  // With emission ending at 5 and a lifetime of 5, the system stops at 10; a burst emitted at 7
  // moves that to 12.
  if (cleared || time_ >= lastBirth + std::max(0.0f, main.startLifetime)) {
    // Set before the stop action, so that a nested call to CheckFinished returns at once.
    state_ = State::Stopped;
    bursts_.clear();
    if (main.stopAction == ParticleSystemStopAction::Destroy)
      Destroy(&object());
    else if (main.stopAction == ParticleSystemStopAction::Disable)
      object().SetActive(false);
  }
}

void ParticleSystem::Advance(double scaledSeconds, double unscaledSeconds) {
  if (state_ != State::Playing || !isActiveAndEnabled()) return;
  double dt = (main.useUnscaledTime ? unscaledSeconds : scaledSeconds) * main.simulationSpeed;
  // Written as a negation so that NaN becomes zero as well as negative steps.
  if (!(dt > 0)) dt = 0;
  time_ += dt;
  const double life = std::max(0.0f, main.startLifetime);
  bursts_.erase(
      std::remove_if(bursts_.begin(), bursts_.end(), [&](const Burst& b) { return b.at <= time_ - life; }),
      bursts_.end());
  CheckFinished();
}

}  // namespace engine
