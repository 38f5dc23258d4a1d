#pragma once
// Handles to running tweens. A handle is weak: once its tween has finished, been killed or died with its
// target, every call on it does nothing and the queries answer "not active". Tweens are created by
// Tweens::To, Tweens::NewSequence and the DO... shortcuts (TransformTweens.h, UiTweens.h) and run in the
// frame's tween phase; see TweenManager.h for the timing rules.
#include <cstdint>
#include <functional>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace engine {

struct TweenCore;

// Restart: every loop runs start to end. Yoyo: odd loops run back from end to start. Incremental: every loop
// starts where the last one ended (a move by 2 looped three times ends 6 away).
enum class LoopType { Restart, Yoyo, Incremental };

// How Euler rotation tweens travel. Fast: the shortest way on each axis. FastBeyond360: the raw difference of
// the angles, so 720 about z turns twice. WorldAxisAdd / LocalAxisAdd: the angles are added about the world
// or local axes, whole turns included.
enum class RotateMode { Fast, FastBeyond360, WorldAxisAdd, LocalAxisAdd };

// The thing a tween belongs to: an object or a component. A tween whose target has been destroyed (or is
// being destroyed this frame) stops at once, without callbacks. Compared by identity, so a dead target still
// matches its own tweens.
class TweenTarget {
 public:
  TweenTarget() = default;
  TweenTarget(std::nullptr_t) {}            // NOLINT: implicit, like a pointer
  TweenTarget(const Object* object);        // NOLINT
  TweenTarget(const Object& object);        // NOLINT
  TweenTarget(const Component* component);  // NOLINT
  TweenTarget(const Component& component);  // NOLINT
  TweenTarget(const Transform& transform);  // NOLINT: its object
  template <class T>
  requires std::is_base_of_v<Object, T> || std::is_base_of_v<Component, T> TweenTarget(
      const Ref<T>& ref)  // NOLINT
      : slot_(ref.slot()),
        generation_(ref.generation()),
        kind_(ref.generation() == 0 ? Kind::None
                                    : (std::is_base_of_v<Object, T> ? Kind::Object : Kind::Component)) {}

  bool empty() const { return kind_ == Kind::None; }
  bool IsAlive() const;
  friend bool operator==(const TweenTarget& a, const TweenTarget& b) {
    return a.kind_ == b.kind_ && a.slot_ == b.slot_ && a.generation_ == b.generation_;
  }

 private:
  enum class Kind : uint8_t { None, Object, Component };
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  Kind kind_ = Kind::None;
};

// The controls every tween and sequence share; setters return the handle for chaining.
template <class Self>
class TweenControls {
 public:
  // The ease of the progress; the optional parameters are described in EaseParams.
  Self& SetEase(Ease ease, float overshootOrAmplitude = 0.0f, float period = 0.0f);
  // A designers' curve as the ease: progress 0..1 maps onto the curve's keys from time 0 to its last key.
  Self& SetEase(const AnimationCurve& curve);
  // Seconds to wait before starting; start values are read when the delay has run out.
  Self& SetDelay(float seconds);
  // loops: how many times to run (-1: for ever; 0 counts as 1).
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: runs on unscaled time (keeps going at time scale 0).
  Self& SetUpdate(bool unscaled);
  // The end value is an offset from the start value.
  Self& SetRelative(bool relative = true);
  // Values are rounded to whole units.
  Self& SetSnapping(bool snapping = true);
  Self& SetTarget(TweenTarget target);

  Self& OnStart(std::function<void()> callback);         // once, when the delay has run out
  Self& OnUpdate(std::function<void()> callback);        // every frame it applies values
  Self& OnStepComplete(std::function<void()> callback);  // at the end of each loop
  Self& OnComplete(std::function<void()> callback);      // natural end or Complete(); never Kill()
  Self& OnKill(std::function<void()> callback);          // whenever it is removed, except by a dead target

  // Stops where it stands. With complete = true it first completes (end values and completion callback).
  void Kill(bool complete = false);
  // Jumps to the end values and runs the completion; an endless loop ends at the end of its current loop.
  void Complete();
  Self& Pause();
  Self& Play();
  Self& TogglePause();

  bool IsActive() const;
  bool IsPlaying() const;  // active, not paused, not finishing (a delay counts as playing)
  // Seconds run since the delay ended; without loops, within the current loop.
  float Elapsed(bool includeLoops = true) const;
  // Length of one loop, or of all loops (infinity when endless). 0 for an inert handle.
  float Duration(bool includeLoops = true) const;
  int CompletedLoops() const;
  TweenTarget target() const;

  explicit operator bool() const { return IsActive(); }
  friend bool operator==(const TweenControls& a, const TweenControls& b) { return a.id_ == b.id_; }

 protected:
  TweenControls() = default;
  TweenControls(uint32_t slot, uint64_t id) : slot_(slot), id_(id) {}
  TweenCore* Core() const;
  Self& self() { return static_cast<Self&>(*this); }

  uint32_t slot_ = 0;
  uint64_t id_ = 0;  // 0: empty handle; ids are never reused, not even across worlds

  friend class TweenManager;
  friend class Tween;
  friend class Sequence;
};

class Tween : public TweenControls<Tween> {
 public:
  Tween() = default;

 private:
  friend class TweenManager;
  friend class Sequence;
  template <class>
  friend class TweenControls;
  Tween(uint32_t slot, uint64_t id) : TweenControls(slot, id) {}
};

// A timeline of tweens and callbacks. The tweens put into it belong to it: they no longer run on their own,
// their handles only answer queries, and they die with it. Build it before its first update; changes after it
// has started are refused with a warning. A nested tween's delay counts as part of its span; a nested
// endless loop runs once. Sequences default to the Linear ease.
class Sequence : public TweenControls<Sequence> {
 public:
  Sequence() = default;

  Sequence& Append(const Tween& tween);   // at the current end
  Sequence& Prepend(const Tween& tween);  // at 0, pushing everything later
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& Join(const Tween& tween);  // at the start of the last appended or inserted one
  Sequence& Append(const Sequence& sequence) { return Append(sequence.AsTween()); }
  Sequence& Prepend(const Sequence& sequence) { return Prepend(sequence.AsTween()); }
  Sequence& Insert(float atSeconds, const Sequence& sequence) {
    return Insert(atSeconds, sequence.AsTween());
  }
  Sequence& Join(const Sequence& sequence) { return Join(sequence.AsTween()); }
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& PrependCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

  Tween AsTween() const { return Tween(slot_, id_); }
  operator Tween() const { return AsTween(); }  // NOLINT: a sequence is a tween

 private:
  friend class TweenManager;
  template <class>
  friend class TweenControls;
  Sequence(uint32_t slot, uint64_t id) : TweenControls(slot, id) {}
};

extern template class TweenControls<Tween>;
extern template class TweenControls<Sequence>;

}  // namespace engine
