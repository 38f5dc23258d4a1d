#pragma once
// The tween service of a world. It advances every tween in the frame's tween phase (phase 7), in the order
// the tweens were created, so when two tweens write the same value the later one wins. Each tween runs on
// scaled or unscaled time of its own choice.
//
// Timing rules:
// - A tween made before the tween phase of a frame (in an update, a routine, between frames) first advances
//   in that frame's (or the next frame's) tween phase, by the whole frame time.
// - A tween made during or after the tween phase first advances in the next frame's tween phase, except a
//   tween with neither delay nor length: it ends at the end of the frame it was made in (the world's
//   frame-end hook, before the destroy queue), so "length 0" always means "this frame". A zero-length tween
//   made by a completion that itself ran at frame end waits for the next frame's tween phase, which bounds a
//   chain of them to one link per frame.
// - Start values are read when a tween starts (after its delay), not when it is made.
// - Nothing is allocated per frame: tweens live in a pool of records reused after they die, and records are
//   released only when no tween callback is running, so a callback may kill anything, itself included.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/kernel/World.h"
#include "engine/tween/Tween.h"

namespace engine {

// What a tween writes: start values are read on start, then each frame receives the eased progress.
class TweenDriver {
 public:
  virtual ~TweenDriver() = default;
  virtual void Capture(bool relative, bool snapping) = 0;
  // eased: eased progress of this loop; linear: raw progress; loop: the number of whole loops before this
  // one for incremental loops, else 0.
  virtual void Apply(float eased, float linear, int loop) = 0;
  // Oscillations (punches, shakes) read best on linear time when no ease is named.
  virtual bool LinearByDefault() const { return false; }
};

// One tween or sequence. Internal to the tween library; game code holds Tween and Sequence handles.
struct TweenCore {
  uint64_t id = 0;  // 0: a free record
  uint32_t slot = 0;
  bool isSequence = false;

  // settings
  float delay = 0.0f;
  float duration = 0.0f;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;
  bool relative = false;
  bool snapping = false;
  Ease ease = Ease::Unset;
  EaseParams easeParams;
  std::shared_ptr<const AnimationCurve> curve;
  TweenTarget target;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
  std::unique_ptr<TweenDriver> driver;

  // state
  bool paused = false;
  bool delayDone = false;
  bool started = false;
  bool completing = false;  // finishing: the completion is running or about to; no second completion
  bool dead = false;
  int64_t bornFrame = 0;
  bool bornLate = false;  // made during or after its frame's tween phase
  double delayElapsed = 0.0;
  double elapsed = 0.0;  // since the delay ended, all loops
  int lastLoop = 0;

  // sequences
  struct Child {
    TweenCore* core;
    double at;
    int added;  // when it was added, among children and callbacks
  };
  struct Callback {
    double at;
    std::function<void()> call;
    int added;
    bool fired = false;
  };
  std::vector<Child> children;
  std::vector<Callback> callbacks;
  // Children (index i) and callbacks (-1 - index) by start time, ties in the order they were added; made
  // when the sequence starts.
  std::vector<int> order;
  double extent = 0.0;  // end of the last interval
  double lastAt = 0.0;  // where Join puts the next tween
  bool seqStarted = false;
  int seqLoop = 0;
  double seqPos = 0.0;

  // when nested
  TweenCore* parent = nullptr;
  double childTime = 0.0;
  bool applied = false;
  bool completeFired = false;
};

class TweenManager : public WorldSystem {
 public:
  TweenManager();
  ~TweenManager() override;

  static TweenManager& Get() { return World::Current().GetSystem<TweenManager>(); }
  // The manager of the current world, or nullptr when no world exists (handles then do nothing).
  static TweenManager* Find();

  void OnTweens() override;
  void OnFrameEnd() override;

  TweenCore& Create(bool sequence, std::unique_ptr<TweenDriver> driver, float duration);
  TweenCore* Resolve(uint32_t slot, uint64_t id);
  template <class H>
  static H HandleOf(const TweenCore& core) {
    return H(core.slot, core.id);
  }

  void Kill(TweenCore& t, bool complete);
  void Complete(TweenCore& t);
  int KillTarget(const TweenTarget& target, bool complete);
  int CompleteTarget(const TweenTarget& target);
  int KillAll(bool complete);
  int CompleteAll();
  void ClearCachedTweens();
  int TotalPlaying() const;
  bool IsTweening(const TweenTarget& target) const;
  int SetPausedByTarget(const TweenTarget& target, bool paused);

  // Sequence building (refused once the sequence has started).
  void Insert(TweenCore& seq, TweenCore* child, double at, bool prepend, bool join);
  void AddInterval(TweenCore& seq, double seconds, bool prepend);
  void AddCallback(TweenCore& seq, double at, std::function<void()> call, bool append);

  double TotalDuration(const TweenCore& t) const;  // delay excluded; infinity when endless
  double CurrentDuration(const TweenCore& seq) const;
  int LoopIndexOf(const TweenCore& t) const;

  size_t liveCount() const;
  size_t pooledCount() const;  // dead records kept for reuse

 private:
  struct Leg {
    int loop;
    float linear;
    bool finished;
  };
  // Counts nested entry points; records are released only when the outermost one returns.
  class Busy {
   public:
    explicit Busy(TweenManager& m) : m_(m) { ++m_.depth_; }
    ~Busy() {
      if (--m_.depth_ == 0 && m_.needsCompact_) m_.Compact();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

   private:
    TweenManager& m_;
  };

  int EffectiveLoops(const TweenCore& t) const;
  Leg Locate(const TweenCore& t, double e) const;
  float EaseOf(const TweenCore& t, float linear) const;
  void Advance(TweenCore& t, double dt);
  bool Startup(TweenCore& t, bool fire, TweenCore& root);
  bool Render(TweenCore& t, double e, bool fire, TweenCore& root);
  void SeqMove(TweenCore& s, int loop, double to, bool fire, TweenCore& root);
  void Playhead(TweenCore& s, double from, double to, bool fire, TweenCore& root);
  void Rewind(TweenCore& s, TweenCore& root);
  void ChildGoto(TweenCore& c, double ct, bool forward, bool fire, TweenCore& root);
  void Finish(TweenCore& t);
  void MarkDead(TweenCore& t);
  void QuietKill(TweenCore& t);
  bool Call(std::function<void()>& callback, TweenCore& root);
  void Compact();
  void Release(TweenCore& t);
  template <class F>
  int ForEachRoot(F&& f);
  void Refresh(TweenCore& seq);

  std::vector<std::unique_ptr<TweenCore>> records_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> roots_;  // creation order
  int depth_ = 0;
  bool needsCompact_ = false;
  int64_t passFrame_ = -1;
};

}  // namespace engine
