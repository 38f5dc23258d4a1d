/*
 * Owns the tween records and moves them through time. Records sit in slots that are reused, and
 * roots_ lists the tweens that run on their own. Once a frame OnTweens passes each of those to
 * Advance, which spends the delay, calls Startup once, renders the new position, fires callbacks
 * and ends in Finish. A sequence renders by moving its playhead: SeqMove walks the loops, Playhead
 * visits the items and ChildGoto places each child, which may be a sequence itself. Killing only
 * marks records dead; Compact later takes them out of roots_ and returns their slots, so code that
 * is still using a record can finish.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log/Log.h"

namespace engine {

namespace {

// Process-wide, so a handle from an earlier world never matches a record of a later one.
uint64_t gNextTweenId = 1;

// Frame times are sums of floats; a tween this close to its end has reached it.
constexpr double kEndSlack = 1e-6;

// An endless span is infinite, so comparing elapsed time with it never reports an end.
double LoopSpan(double duration, int loops) {
  return loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops;
}

}  // namespace

TweenManager::TweenManager() {
  records_.reserve(256);
  free_.reserve(256);
  roots_.reserve(256);
}

TweenManager::~TweenManager() = default;

// Answers null without a world, which is what lets handles be used at any time.
TweenManager* TweenManager::Find() {
  return World::Exists() ? World::Current().FindSystem<TweenManager>() : nullptr;
}

// ---------------------------------------------------------------- records

TweenCore& TweenManager::Create(bool sequence, std::unique_ptr<TweenDriver> driver, float duration) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
    // ClearCachedTweens frees the records of unused slots but leaves the slot numbers in the list,
    // so a free slot may have no record.
    if (!records_[slot]) records_[slot] = std::make_unique<TweenCore>();
  } else {
    slot = static_cast<uint32_t>(records_.size());
    records_.push_back(std::make_unique<TweenCore>());
    // Each slot is in free_ at most once, so with this much room the push_back in Release does not
    // have to allocate.
    if (free_.capacity() < records_.size()) free_.reserve(records_.capacity());
  }
  TweenCore& t = *records_[slot];
  // The fresh id is what makes old handles to a reused slot fail in Resolve.
  t.id = gNextTweenId++;
  t.slot = slot;
  t.isSequence = sequence;
  t.driver = std::move(driver);
  // Negative, infinite and NaN lengths become 0, which Locate treats as finished at once.
  t.duration = duration > 0.0f && std::isfinite(duration) ? duration : 0.0f;
  const auto& time = World::Current().time();
  t.bornFrame = time.frameCount;
  // True when this frame's tween pass has already begun, so the tween has missed it; OnFrameEnd
  // relies on this.
  t.bornLate = passFrame_ == time.frameCount;
  roots_.push_back(slot);
  return t;
}

TweenCore* TweenManager::Resolve(uint32_t slot, uint64_t id) {
  if (id == 0 || slot >= records_.size() || !records_[slot]) return nullptr;
  TweenCore* t = records_[slot].get();
  // A dead record stays in its slot until Compact, so the flag must be tested too for handles to
  // go inert at the moment of the kill.
  return t->id == id && !t->dead ? t : nullptr;
}

size_t TweenManager::liveCount() const {
  size_t n = 0;
  // A tween just put into a sequence can still be listed in roots_ until the next Compact, hence
  // the parent test.
  for (uint32_t slot : roots_)
    if (!records_[slot]->dead && !records_[slot]->parent) ++n;
  return n;
}

size_t TweenManager::pooledCount() const {
  size_t n = 0;
  for (uint32_t slot : free_)
    if (records_[slot]) ++n;
  return n;
}

void TweenManager::Release(TweenCore& t) {
  // Children go first, because blanking this record wipes the list that leads to them. The blank
  // record also drops the driver and the callbacks, and only the slot number is put back.
  for (auto& c : t.children) Release(*c.core);
  uint32_t slot = t.slot;
  t = TweenCore{};
  t.slot = slot;
  free_.push_back(slot);
}

void TweenManager::Compact() {
  needsCompact_ = false;
  // Live roots are moved forward in place, so tweens keep running in the order they were created.
  auto keep = roots_.begin();
  for (auto it = roots_.begin(); it != roots_.end(); ++it) {
    TweenCore& t = *records_[*it];
    if (t.dead && !t.parent) {
      Release(t);
    } else if (!t.parent) {
      *keep++ = *it;
    }
    // Nested tweens leave the list; their sequence releases them.
  }
  roots_.erase(keep, roots_.end());
}

void TweenManager::MarkDead(TweenCore& t) {
  // Only flags are set here, because callers such as Finish still read the record and call its
  // onKill afterwards. Children are marked as well, so their handles go inert together with the
  // sequence.
  t.dead = true;
  for (auto& c : t.children) MarkDead(*c.core);
  needsCompact_ = true;
}

void TweenManager::QuietKill(TweenCore& t) {
  MarkDead(t);
}

bool TweenManager::Call(std::function<void()>& callback, TweenCore& root) {
  // The root is the tween that runs on its own, and the callback may belong to something nested
  // inside it. False means the root has been killed, and callers must then stop working on it. An
  // empty callback still gives that answer, so a kill made earlier in the same step is noticed
  // too.
  if (callback && !root.dead) callback();
  return !root.dead;
}

// ---------------------------------------------------------------- timing

int TweenManager::EffectiveLoops(const TweenCore& t) const {
  // Timing must use this count rather than the loops field, which may still say endless for a
  // tween that has to end.
  int loops = t.loops == 0 ? 1 : t.loops;
  // A nested endless loop would never let its sequence end; an endless loop of length 0 would never end.
  if (loops < 0 && (t.parent || t.duration <= 0.0f)) loops = 1;
  return loops;
}

double TweenManager::TotalDuration(const TweenCore& t) const {
  return LoopSpan(t.duration, EffectiveLoops(t));
}

double TweenManager::CurrentDuration(const TweenCore& seq) const {
  // The extent holds time added by intervals, which no item would otherwise account for. With an
  // extent of 3 and a child at 1 with delay 0.5, duration 2 and 2 loops, the end is 1 + 0.5 + 4 =
  // 5.5.
  double end = seq.extent;
  for (auto& c : seq.children) end = std::max(end, c.at + c.core->delay + TotalDuration(*c.core));
  for (auto& cb : seq.callbacks) end = std::max(end, cb.at);
  return end;
}

int TweenManager::LoopIndexOf(const TweenCore& t) const {
  return Locate(t, t.elapsed).loop;
}

TweenManager::Leg TweenManager::Locate(const TweenCore& t, double e) const {
  // Turns seconds into a loop index, a linear progress and whether the end is reached. With
  // duration 2 and 3 yoyo loops, e = 2.5 falls in loop 1 at p = 0.25, which runs backwards and
  // gives 0.75; e = 6 gives loop 2 at progress 1, finished.
  const int loops = EffectiveLoops(t);
  const double d = t.duration;
  auto endOf = [&](int loop) {
    // The final progress depends on the last loop's direction: two yoyo loops finish on loop 1,
    // which is odd, so they end at 0.
    bool forward = !(t.loopType == LoopType::Yoyo && loop % 2 == 1);
    return Leg{loop, forward ? 1.0f : 0.0f, true};
  };
  if (d <= 0.0) return endOf(loops < 0 ? 0 : loops - 1);
  if (loops >= 0 && e >= d * loops - kEndSlack) return endOf(loops - 1);
  double whole = std::floor(e / d);
  // The cap keeps the cast to int in range for an endless tween with a tiny duration; the clamp
  // below then holds the progress within 0..1.
  if (whole > 1e9) whole = 1e9;
  int k = static_cast<int>(whole);
  double p = std::clamp((e - whole * d) / d, 0.0, 1.0);
  bool forward = !(t.loopType == LoopType::Yoyo && k % 2 == 1);
  return Leg{k, static_cast<float>(forward ? p : 1.0 - p), false};
}

float TweenManager::EaseOf(const TweenCore& t, float linear) const {
  if (t.curve) {
    const auto& keys = t.curve->keys();
    // Progress is stretched over the curve's own time: with the last key at 2, a progress of 0.5
    // reads the curve at 1.
    float last = keys.empty() ? 1.0f : keys.back().time;
    return t.curve->Evaluate(linear * last);
  }
  Ease e = t.ease;
  if (e == Ease::Unset)
    e = t.isSequence || (t.driver && t.driver->LinearByDefault()) ? Ease::Linear : kDefaultEase;
  return Evaluate(e, linear, t.easeParams);
}

// Runs once per tween, when its delay has run out. Both flags are set before onStart is called, so
// completing the tween from inside that callback does not start it a second time. Returns false
// when the root is dead and the caller has to stop.
bool TweenManager::Startup(TweenCore& t, bool fire, TweenCore& root) {
  t.started = true;
  t.delayDone = true;
  if (t.isSequence) {
    // From here on the length is fixed, which is why Insert, AddInterval and AddCallback refuse a
    // started sequence.
    t.duration = static_cast<float>(CurrentDuration(t));
    struct Item {
      double at;
      int added;
      int item;
    };
    std::vector<Item> items;
    items.reserve(t.children.size() + t.callbacks.size());
    for (size_t i = 0; i < t.children.size(); ++i)
      items.push_back({t.children[i].at, t.children[i].added, static_cast<int>(i)});
    // Callbacks are stored as negative numbers to share one list with children: index 0 becomes -1
    // and index 2 becomes -3. Playhead reverses this with -1 - item.
    for (size_t i = 0; i < t.callbacks.size(); ++i)
      items.push_back({t.callbacks[i].at, t.callbacks[i].added, -1 - static_cast<int>(i)});
    // The added number is unique within the sequence, so items at the same time have a definite
    // order even though std::sort is not stable.
    std::sort(items.begin(), items.end(),
              [](const Item& x, const Item& y) { return x.at != y.at ? x.at < y.at : x.added < y.added; });
    t.order.clear();
    for (auto& it : items) t.order.push_back(it.item);
    for (auto& c : t.children)
      if (c.core->loops < 0) Log::Warning("tween: an endless loop inside a sequence runs once");
  } else if (t.driver) {
    t.driver->Capture(t.relative, t.snapping);
  }
  // A silent start skips onStart and only reports whether the root still lives.
  return fire ? Call(t.onStart, root) : !root.dead;
}

// Puts `t` at `e` seconds past its delay; answers whether that is its end.
bool TweenManager::Render(TweenCore& t, double e, bool fire, TweenCore& root) {
  Leg leg = Locate(t, e);
  float eased = EaseOf(t, leg.linear);
  if (t.isSequence) {
    // The sequence's own ease bends its timeline: at an eased progress of 0.25, a length of 4 puts
    // the playhead at 1 second.
    SeqMove(t, leg.loop, static_cast<double>(eased) * t.duration, fire, root);
  } else if (t.driver) {
    // The loop number matters only to Incremental, which builds on the loops before it; the other
    // types pass 0, so each loop covers the same values.
    t.driver->Apply(eased, leg.linear, t.loopType == LoopType::Incremental ? leg.loop : 0);
  }
  return leg.finished;
}

void TweenManager::Advance(TweenCore& t, double dt) {
  if (!t.delayDone) {
    t.delayElapsed += dt;
    if (t.delayElapsed < t.delay) return;
    // Time beyond the delay is carried into the tween. With a delay of 1 and 1.05 seconds waited,
    // it starts 0.05 seconds in, so the frame length does not shift its timing.
    dt = t.delayElapsed - t.delay;
    t.delayDone = true;
  }
  if (!t.started && !Startup(t, true, t)) return;
  t.elapsed += dt;
  Leg leg = Locate(t, t.elapsed);
  // Marked before any callback runs, so a "complete everything" from inside one cannot complete it twice.
  if (leg.finished) t.completing = true;
  Render(t, t.elapsed, true, t);
  // Values are applied before onUpdate, so the callback sees the new state.
  if (!Call(t.onUpdate, t)) return;
  // One long frame can cross several loops, yet it gives a single onStepComplete.
  if (leg.loop > t.lastLoop || leg.finished) {
    t.lastLoop = leg.loop;
    if (!Call(t.onStepComplete, t)) return;
  }
  if (leg.finished) Finish(t);
}

void TweenManager::Finish(TweenCore& t) {
  // While completing is set, Kill and Complete return at once, so onComplete cannot end the tween
  // twice. The handle still resolves during onComplete, but is already inactive when onKill runs.
  t.completing = true;
  Call(t.onComplete, t);
  if (t.dead) return;
  MarkDead(t);
  if (t.onKill) t.onKill();
}

// ---------------------------------------------------------------- sequences

void TweenManager::SeqMove(TweenCore& s, int loop, double to, bool fire, TweenCore& root) {
  // seqLoop and seqPos remember where the playhead stands. Loops between there and the wanted one
  // are played to their ends first, then the playhead moves to its place in the current loop.
  const double d = s.duration;
  const bool yoyo = s.loopType == LoopType::Yoyo;
  if (!s.seqStarted) {
    s.seqStarted = true;
    s.seqLoop = 0;
    s.seqPos = 0.0;
  }
  if (loop < s.seqLoop) {
    // Only a parent playing backwards across loops of this sequence lands here: rebuild silently.
    Rewind(s, root);
    s.seqLoop = loop;
    s.seqPos = 0.0;
    fire = false;
  }
  while (s.seqLoop < loop) {
    // A long stall may skip many loops; only the last two matter for the values.
    if (loop - s.seqLoop > 2) {
      // With 7 loops to go, (7 - 2) & ~1 skips 4 and leaves 3 to be played. Callbacks in the
      // skipped loops do not fire.
      int skip = (loop - s.seqLoop - 2) & ~1;  // an even count keeps the direction of a yoyo leg
      if (skip > 0) {
        s.seqLoop += skip;
        continue;
      }
    }
    bool forward = !(yoyo && s.seqLoop % 2 == 1);
    Playhead(s, s.seqPos, forward ? d : 0.0, fire, root);
    if (root.dead) return;
    s.seqLoop++;
    if (yoyo) {
      // A yoyo leg starts where the last one stopped, so nothing is reset; Playhead re-arms the
      // callbacks on the way back. Other loop types rewind to 0 instead.
      s.seqPos = forward ? d : 0.0;
    } else {
      Rewind(s, root);
      s.seqPos = 0.0;
    }
  }
  Playhead(s, s.seqPos, to, fire, root);
  s.seqPos = to;
}

void TweenManager::Playhead(TweenCore& s, double from, double to, bool fire, TweenCore& root) {
  if (to >= from) {
    for (int item : s.order) {
      if (item >= 0) {
        auto& c = s.children[static_cast<size_t>(item)];
        double ct = to - c.at;
        if (ct < 0.0) continue;
        // A child that has been passed is held at its own end. One at 1 with a span of 2 gets ct =
        // 4 when the playhead is at 5, which is cut to 2.
        ct = std::min(ct, static_cast<double>(c.core->delay) + TotalDuration(*c.core));
        // A child already standing there is left alone, so a finished one does not apply its
        // values or call onUpdate again each frame. The applied flag is needed because an
        // unvisited child may have the same childTime.
        if (c.core->applied && c.core->childTime == ct) continue;
        ChildGoto(*c.core, ct, true, fire, root);
        if (root.dead) return;
      } else {
        auto& cb = s.callbacks[static_cast<size_t>(-1 - item)];
        if (cb.fired || cb.at > to) continue;
        // Marked even on a silent move, so a callback that was passed silently does not fire later
        // in the same leg.
        cb.fired = true;
        if (fire && !Call(cb.call, root)) return;
      }
    }
  } else {
    // Going back visits the items in reverse, so where children change the same value, the
    // earliest one has the last word.
    for (size_t i = s.order.size(); i-- > 0;) {
      int item = s.order[i];
      if (item < 0) continue;
      auto& c = s.children[static_cast<size_t>(item)];
      if (!c.core->applied) continue;
      // Children that lie after the new position are clamped to 0, which returns them to their
      // start values.
      double ct = std::clamp(to - c.at, 0.0, static_cast<double>(c.core->delay) + TotalDuration(*c.core));
      if (ct >= c.core->childTime) continue;
      ChildGoto(*c.core, ct, false, fire, root);
      if (root.dead) return;
    }
    // Callbacks fire on forward legs only; passing back over one re-arms it for the next forward leg.
    for (auto& cb : s.callbacks)
      if (cb.at > to || to <= 0.0) cb.fired = false;
  }
}

void TweenManager::Rewind(TweenCore& s, TweenCore& root) {
  // Children are put back silently, last one first. Clearing applied makes the next loop visit
  // them again, clearing completeFired lets onComplete fire once more, and a nested sequence
  // starts again from its first loop. The started flag stays set, so onStart is not repeated and
  // the captured start values are reused.
  for (size_t i = s.order.size(); i-- > 0;) {
    if (s.order[i] < 0) continue;
    TweenCore& c = *s.children[static_cast<size_t>(s.order[i])].core;
    if (c.applied && c.started) ChildGoto(c, 0.0, false, false, root);
    c.applied = false;
    c.completeFired = false;
    if (c.isSequence) c.seqStarted = false;
  }
  for (auto& cb : s.callbacks) cb.fired = false;
}

// ct counts from the child's place in the sequence and includes its delay. With a delay of 0.5, ct
// = 2 renders the child at 1.5.
void TweenManager::ChildGoto(TweenCore& c, double ct, bool forward, bool fire, TweenCore& root) {
  c.childTime = ct;
  c.applied = true;
  // A child whose target is gone is skipped, while the rest of the sequence plays on.
  if (!c.target.empty() && !c.target.IsAlive()) return;
  if (!c.started) {
    if (ct < c.delay) return;
    if (!Startup(c, fire, root)) return;
  }
  // Moving back into the delay of a started child gives a negative value, so it is held at 0, its
  // start.
  double e = std::max(0.0, ct - c.delay);
  c.elapsed = e;
  bool finished = Render(c, e, fire, root);
  if (root.dead) return;
  if (fire && !Call(c.onUpdate, root)) return;
  // Only forward motion completes a child, and only once until Rewind clears the flag.
  if (forward && finished && !c.completeFired) {
    c.completeFired = true;
    if (fire && !Call(c.onComplete, root)) return;
  }
}

void TweenManager::Refresh(TweenCore& seq) {
  seq.duration = static_cast<float>(CurrentDuration(seq));
}

void TweenManager::Insert(TweenCore& seq, TweenCore* child, double at, bool prepend, bool join) {
  if (seq.started) {
    Log::Warning("tween: a sequence cannot change once it has started");
    return;
  }
  // A started tween has already spent its delay and fixed its start, so it could no longer be
  // placed on a timeline.
  if (!child || child == &seq || child->parent || child->started || child->dead) {
    Log::Warning("tween: only a fresh tween that belongs to no sequence can be put into one");
    return;
  }
  for (TweenCore* p = seq.parent; p; p = p->parent)
    if (p == child) {
      Log::Warning("tween: a sequence cannot contain itself");
      return;
    }
  // The span covers the delay and all loops, so prepending a tween with delay 0.5 and duration 2
  // moves an item from 1 to 3.5.
  double span = child->delay + TotalDuration(*child);
  if (prepend) {
    for (auto& c : seq.children) c.at += span;
    for (auto& cb : seq.callbacks) cb.at += span;
    seq.extent += span;
    at = 0.0;
  } else if (join) {
    at = seq.lastAt;
  }
  if (at < 0.0 || !std::isfinite(at)) at = 0.0;
  child->parent = &seq;
  seq.children.push_back({child, at, static_cast<int>(seq.children.size() + seq.callbacks.size())});
  // Join reads this, so after a prepend the next joined tween starts at 0 beside the prepended
  // one.
  seq.lastAt = at;
  needsCompact_ = true;  // the child leaves the list of tweens that run on their own
  // At any other depth the list may be in the middle of a walk by index, and compacting would
  // shift its entries.
  if (depth_ == 0) Compact();
  Refresh(seq);
}

void TweenManager::AddInterval(TweenCore& seq, double seconds, bool prepend) {
  if (seq.started) {
    Log::Warning("tween: a sequence cannot change once it has started");
    return;
  }
  // Written as a negated comparison so that NaN is turned away too.
  if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
  if (prepend) {
    for (auto& c : seq.children) c.at += seconds;
    for (auto& cb : seq.callbacks) cb.at += seconds;
    seq.extent += seconds;
    // The last tween has moved as well, so Join must follow it.
    seq.lastAt += seconds;
  } else {
    // Counted from the current end, whatever sets it: an end of 3.5 plus 1 second makes the extent
    // 4.5.
    seq.extent = CurrentDuration(seq) + seconds;
  }
  Refresh(seq);
}

void TweenManager::AddCallback(TweenCore& seq, double at, std::function<void()> call, bool append) {
  if (seq.started) {
    Log::Warning("tween: a sequence cannot change once it has started");
    return;
  }
  // Appending ignores the time passed in. lastAt is not touched, so a Join after a callback still
  // lines up with the last tween.
  if (append) at = CurrentDuration(seq);
  if (at < 0.0 || !std::isfinite(at)) at = 0.0;
  seq.callbacks.push_back(
      {at, std::move(call), static_cast<int>(seq.children.size() + seq.callbacks.size()), false});
  Refresh(seq);
}

// ---------------------------------------------------------------- the phase

void TweenManager::OnTweens() {
  Busy busy(*this);
  const auto& time = World::Current().time();
  passFrame_ = time.frameCount;
  // Tweens made by callbacks during this pass sit past `n` and wait for the next frame.
  const size_t n = roots_.size();
  for (size_t i = 0; i < n; ++i) {
    // Records are held by pointer, so this reference stays good when a callback creates tweens and
    // the lists grow.
    TweenCore& t = *records_[roots_[i]];
    if (t.dead || t.parent) continue;
    // Tested before the pause, so a paused tween also goes when its target dies.
    if (!t.target.empty() && !t.target.IsAlive()) {
      QuietKill(t);
      continue;
    }
    if (t.paused) continue;
    Advance(t, t.unscaled ? time.unscaledDelta : time.delta);
  }
}

void TweenManager::OnFrameEnd() {
  Busy busy(*this);
  const int64_t frame = World::Current().time().frameCount;
  const size_t n = roots_.size();
  for (size_t i = 0; i < n; ++i) {
    TweenCore& t = *records_[roots_[i]];
    if (t.dead || t.parent || t.paused || t.started || !t.bornLate || t.bornFrame != frame) continue;
    // Only tweens with neither delay nor length are run here, by a step of 0 seconds, so one
    // created after the pass began still takes effect in the frame it was made. Others wait for
    // the next pass.
    if (t.delay > 0.0f || t.duration > 0.0f) continue;
    if (!t.target.empty() && !t.target.IsAlive()) {
      QuietKill(t);
      continue;
    }
    Advance(t, 0.0);
  }
}

// ---------------------------------------------------------------- control

void TweenManager::Kill(TweenCore& t, bool complete) {
  if (t.dead || t.completing) return;
  if (t.parent) {
    Log::Warning("tween: a tween inside a sequence is controlled by its sequence");
    return;
  }
  Busy busy(*this);
  if (complete) {
    Complete(t);
    return;
  }
  // onKill is left out when the target is dead, since the callback may well use it.
  bool targetAlive = t.target.empty() || t.target.IsAlive();
  MarkDead(t);
  if (targetAlive && t.onKill) t.onKill();
}

void TweenManager::Complete(TweenCore& t) {
  if (t.dead || t.completing) return;
  if (t.parent) {
    Log::Warning("tween: a tween inside a sequence is controlled by its sequence");
    return;
  }
  Busy busy(*this);
  if (!t.target.empty() && !t.target.IsAlive()) {
    QuietKill(t);
    return;
  }
  t.completing = true;
  // An endless tween gets a finite count that ends its current loop: with duration 2 and 5 seconds
  // run it is in loop 2, so loops becomes 3 and the end lies at 6.
  if (t.loops < 0) t.loops = Locate(t, t.elapsed).loop + 1;
  t.delayDone = true;
  // A tween completed during its delay is still started first, so onStart runs and its start
  // values are read. The total is taken afterwards because Startup fixes a sequence's length.
  if (!t.started && !Startup(t, true, t)) return;
  t.elapsed = TotalDuration(t);
  Leg leg = Locate(t, t.elapsed);
  Render(t, t.elapsed, true, t);
  if (!Call(t.onUpdate, t)) return;
  t.lastLoop = leg.loop;
  if (!Call(t.onStepComplete, t)) return;
  Finish(t);
}

template <class F>
int TweenManager::ForEachRoot(F&& f) {
  // A snapshot by id: callbacks may make, kill or complete tweens while this runs.
  std::vector<std::pair<uint32_t, uint64_t>> snapshot;
  snapshot.reserve(roots_.size());
  for (uint32_t slot : roots_) {
    const TweenCore& t = *records_[slot];
    if (!t.dead && !t.parent) snapshot.emplace_back(slot, t.id);
  }
  Busy busy(*this);
  int count = 0;
  for (auto [slot, id] : snapshot)
    if (TweenCore* t = Resolve(slot, id); t && !t->parent)
      if (f(*t)) ++count;
  return count;
}

int TweenManager::KillTarget(const TweenTarget& target, bool complete) {
  // An empty target would otherwise match every tween that has none.
  if (target.empty()) return 0;
  return ForEachRoot([&](TweenCore& t) {
    // Tweens already completing are not counted, because Kill would ignore them.
    if (!(t.target == target) || t.completing) return false;
    Kill(t, complete);
    return true;
  });
}

int TweenManager::CompleteTarget(const TweenTarget& target) {
  return KillTarget(target, true);
}

int TweenManager::KillAll(bool complete) {
  return ForEachRoot([&](TweenCore& t) {
    if (t.completing) return false;
    Kill(t, complete);
    return true;
  });
}

int TweenManager::CompleteAll() {
  return KillAll(true);
}

void TweenManager::ClearCachedTweens() {
  Busy busy(*this);
  // The pool first: records nobody uses go back to the heap.
  for (uint32_t slot : free_) records_[slot].reset();
  CompleteAll();
  // Completion callbacks may have made new tweens; this second pass removes them without
  // completing them, which could go on producing more.
  KillAll(false);
}

// Counts tweens still in their delay as playing, and a sequence as one, whatever it holds.
int TweenManager::TotalPlaying() const {
  int n = 0;
  for (uint32_t slot : roots_) {
    const TweenCore& t = *records_[slot];
    if (!t.dead && !t.parent && !t.paused && !t.completing) ++n;
  }
  return n;
}

bool TweenManager::IsTweening(const TweenTarget& target) const {
  if (target.empty()) return false;
  for (uint32_t slot : roots_) {
    const TweenCore& t = *records_[slot];
    if (!t.dead && !t.parent && !t.paused && !t.completing && t.target == target) return true;
  }
  return false;
}

int TweenManager::SetPausedByTarget(const TweenTarget& target, bool paused) {
  int n = 0;
  for (uint32_t slot : roots_) {
    TweenCore& t = *records_[slot];
    // Only tweens whose state really changes are counted, so pausing the same target twice answers
    // 0 the second time.
    if (!t.dead && !t.parent && t.target == target && t.paused != paused) {
      t.paused = paused;
      ++n;
    }
  }
  return n;
}

}  // namespace engine
