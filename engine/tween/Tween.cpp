/*
 * Turns calls on weak tween handles into reads and writes of the TweenCore record behind them.
 * Each control first asks Core() for the record by slot and id; when that answers null, setters do
 * nothing and queries return zero, false or an empty target. Plain settings are written straight
 * into the record, while killing, completing and building sequences go to TweenManager, which owns
 * the records and moves them. Delay, relative and snapping are accepted only until the tween has
 * started.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// ---------------------------------------------------------------- targets

TweenTarget::TweenTarget(const Object* object) {
  // A null pointer leaves the default Kind::None, so the tween counts as having no target rather
  // than a dead one.
  if (!object) return;
  slot_ = object->handleSlot();
  generation_ = object->handleGeneration();
  kind_ = Kind::Object;
}
TweenTarget::TweenTarget(const Object& object) : TweenTarget(&object) {}
TweenTarget::TweenTarget(const Component* component) {
  if (!component) return;
  slot_ = component->handleSlot();
  generation_ = component->handleGeneration();
  kind_ = Kind::Component;
}
TweenTarget::TweenTarget(const Component& component) : TweenTarget(&component) {}
// A transform is recorded as its object, so it compares equal to a target made from that object
// directly.
TweenTarget::TweenTarget(const Transform& transform) : TweenTarget(&transform.object()) {}

// The generation must still match the slot, and the destroying flag is tested as well, so a target
// stops counting as alive while its handle still resolves. kind_ picks the type for the cast,
// since the table hands back only a Handled.
bool TweenTarget::IsAlive() const {
  if (kind_ == Kind::None) return false;
  Handled* h = HandleTable::Resolve(slot_, generation_);
  if (!h) return false;
  if (kind_ == Kind::Object) return !static_cast<Object*>(h)->isDestroying();
  return !static_cast<Component*>(h)->isDestroying();
}

// ---------------------------------------------------------------- handles

template <class Self>
TweenCore* TweenControls<Self>::Core() const {
  // Find() answers null when no world exists, which makes a handle that outlived its world inert.
  if (id_ == 0) return nullptr;
  TweenManager* m = TweenManager::Find();
  return m ? m->Resolve(slot_, id_) : nullptr;
}

template <class Self>
Self& TweenControls<Self>::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  if (TweenCore* t = Core()) {
    t->ease = ease;
    t->easeParams = {overshootOrAmplitude, period};
    // EaseOf looks at the curve before the ease, so a curve left over here would keep hiding the
    // new ease.
    t->curve.reset();
  }
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetEase(const AnimationCurve& curve) {
  if (TweenCore* t = Core()) {
    if (curve.length() == 0) {
      Log::Warning("tween: an ease curve without keys; keeping the ease");
    } else {
      t->curve = std::make_shared<const AnimationCurve>(curve);
    }
  }
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
  // Negative, infinite and NaN delays become 0. Once the tween has started its delay is already
  // spent, so a change is ignored.
  if (TweenCore* t = Core(); t && !t->started)
    t->delay = seconds > 0.0f && std::isfinite(seconds) ? seconds : 0.0f;
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetLoops(int loops, LoopType type) {
  if (TweenCore* t = Core(); t && !t->completing) {
    // Any negative count is stored as -1 and 0 as 1: -5 gives -1, 3 stays 3. A completing tween is
    // left alone because its last loop is already decided.
    t->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    t->loopType = type;
  }
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetUpdate(bool unscaled) {
  if (TweenCore* t = Core()) t->unscaled = unscaled;
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetRelative(bool relative) {
  // Startup hands this flag to the driver once, together with snapping, so a later change could
  // not reach it.
  if (TweenCore* t = Core(); t && !t->started) t->relative = relative;
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetSnapping(bool snapping) {
  if (TweenCore* t = Core(); t && !t->started) t->snapping = snapping;
  return self();
}

template <class Self>
Self& TweenControls<Self>::SetTarget(TweenTarget target) {
  if (TweenCore* t = Core()) t->target = target;
  return self();
}

template <class Self>
Self& TweenControls<Self>::OnStart(std::function<void()> callback) {
  // The record holds one callback per event: a second call replaces the first, and an empty
  // function removes it.
  if (TweenCore* t = Core()) t->onStart = std::move(callback);
  return self();
}
template <class Self>
Self& TweenControls<Self>::OnUpdate(std::function<void()> callback) {
  if (TweenCore* t = Core()) t->onUpdate = std::move(callback);
  return self();
}
template <class Self>
Self& TweenControls<Self>::OnStepComplete(std::function<void()> callback) {
  if (TweenCore* t = Core()) t->onStepComplete = std::move(callback);
  return self();
}
template <class Self>
Self& TweenControls<Self>::OnComplete(std::function<void()> callback) {
  if (TweenCore* t = Core()) t->onComplete = std::move(callback);
  return self();
}
template <class Self>
Self& TweenControls<Self>::OnKill(std::function<void()> callback) {
  if (TweenCore* t = Core()) t->onKill = std::move(callback);
  return self();
}

template <class Self>
void TweenControls<Self>::Kill(bool complete) {
  if (TweenCore* t = Core()) TweenManager::Get().Kill(*t, complete);
}

template <class Self>
void TweenControls<Self>::Complete() {
  if (TweenCore* t = Core()) TweenManager::Get().Complete(*t);
}

template <class Self>
Self& TweenControls<Self>::Pause() {
  if (TweenCore* t = Core()) {
    // The manager's pass skips nested tweens before it looks at their paused flag, so setting it
    // would not hold the tween, yet would make IsPlaying() answer false.
    if (t->parent)
      Log::Warning("tween: a tween inside a sequence is controlled by its sequence");
    else
      t->paused = true;
  }
  return self();
}

template <class Self>
Self& TweenControls<Self>::Play() {
  if (TweenCore* t = Core(); t && !t->parent) t->paused = false;
  return self();
}

template <class Self>
Self& TweenControls<Self>::TogglePause() {
  if (TweenCore* t = Core(); t && !t->parent) t->paused = !t->paused;
  return self();
}

template <class Self>
bool TweenControls<Self>::IsActive() const {
  return Core() != nullptr;
}

template <class Self>
bool TweenControls<Self>::IsPlaying() const {
  TweenCore* t = Core();
  if (!t || t->completing) return false;
  // A nested tween moves only while its sequences do, so one paused or completing ancestor is
  // enough to answer false.
  for (const TweenCore* p = t; p; p = p->parent)
    if (p->paused || p->completing) return false;
  return true;
}

template <class Self>
float TweenControls<Self>::Elapsed(bool includeLoops) const {
  TweenCore* t = Core();
  if (!t) return 0.0f;
  // A zero length must leave here, because fmod by 0 below would give NaN.
  if (includeLoops || t->duration <= 0.0f) return static_cast<float>(t->elapsed);
  TweenManager& m = TweenManager::Get();
  double total = m.TotalDuration(*t);
  // At the very end fmod would wrap to 0. With duration 2 and 3 loops, 5 seconds give 1, but 6
  // seconds give 2, the full loop.
  if (t->elapsed >= total) return t->duration;
  return static_cast<float>(std::fmod(t->elapsed, static_cast<double>(t->duration)));
}

template <class Self>
float TweenControls<Self>::Duration(bool includeLoops) const {
  TweenCore* t = Core();
  if (!t) return 0.0f;
  TweenManager& m = TweenManager::Get();
  // Before the start, a child's delay or loops may have changed since it was inserted, so the
  // length is worked out afresh; Startup then fixes it in duration.
  float one = t->isSequence && !t->started ? static_cast<float>(m.CurrentDuration(*t)) : t->duration;
  if (!includeLoops) return one;
  if (t->loops < 0) return std::numeric_limits<float>::infinity();
  return one * static_cast<float>(t->loops);
}

template <class Self>
int TweenControls<Self>::CompletedLoops() const {
  TweenCore* t = Core();
  if (!t || !t->started) return 0;
  TweenManager& m = TweenManager::Get();
  double total = m.TotalDuration(*t);
  // An endless tween gets here only when it is nested or has no length, and then it runs exactly
  // once. Zero-length tweens also leave here, before the division below.
  if (t->elapsed >= total - 1e-6) return t->loops < 0 ? 1 : t->loops;
  // The small addition keeps a quotient that rounding left just under a whole number from losing a
  // loop. With duration 0.5, 1.3 seconds give 2.6, so 2 loops are done.
  return static_cast<int>(std::floor(t->elapsed / t->duration + 1e-9));
}

template <class Self>
TweenTarget TweenControls<Self>::target() const {
  TweenCore* t = Core();
  return t ? t->target : TweenTarget();
}

// The header declares these two as extern templates, so other units link to the bodies made here;
// another handle type would need its own line.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

// ---------------------------------------------------------------- sequences

Sequence& Sequence::Append(const Tween& tween) {
  if (TweenCore* s = Core()) {
    TweenManager& m = TweenManager::Get();
    // A dead or empty tween handle passes null, which Insert refuses with a warning.
    m.Insert(*s, tween.Core(), m.CurrentDuration(*s), false, false);
  }
  return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
  if (TweenCore* s = Core()) TweenManager::Get().Insert(*s, tween.Core(), 0.0, true, false);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  if (TweenCore* s = Core()) TweenManager::Get().Insert(*s, tween.Core(), atSeconds, false, false);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  // The 0.0 is a placeholder: the join flag makes Insert use the sequence's lastAt.
  if (TweenCore* s = Core()) TweenManager::Get().Insert(*s, tween.Core(), 0.0, false, true);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenCore* s = Core()) TweenManager::Get().AddInterval(*s, seconds, false);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (TweenCore* s = Core()) TweenManager::Get().AddInterval(*s, seconds, true);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (TweenCore* s = Core()) TweenManager::Get().AddCallback(*s, 0.0, std::move(callback), true);
  return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> callback) {
  // Nothing is pushed later here. Items at the same time run in the order they were added, so this
  // callback comes after a tween already placed at 0.
  if (TweenCore* s = Core()) TweenManager::Get().AddCallback(*s, 0.0, std::move(callback), false);
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (TweenCore* s = Core()) TweenManager::Get().AddCallback(*s, atSeconds, std::move(callback), false);
  return *this;
}

}  // namespace engine
