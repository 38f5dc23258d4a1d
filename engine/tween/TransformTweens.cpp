/*
 * Builds the tweens that move, turn, scale, jump, punch and shake a transform. A public function
 * creates a driver holding a weak reference to the object and passes it to Make, which registers
 * it with the TweenManager. The drivers work in two steps: Capture reads the start value and works
 * out the change, then Apply writes the value for a given progress. Capture has to come first,
 * since the start fields hold neutral defaults until then. Both steps look the object up again and
 * do nothing once it is gone.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/object/Object.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueDriver.h"

namespace engine {

namespace {

// Hands ownership of the driver to the manager and gives the caller a handle instead of the core.
// The tweens in this file are all made here, so setting the target in this one place ties each of
// them to its object.
Tween Make(Transform& transform, std::unique_ptr<TweenDriver> driver, float duration) {
  TweenCore& core = TweenManager::Get().Create(false, std::move(driver), duration);
  core.target = TweenTarget(transform);
  return TweenManager::HandleOf<Tween>(core);
}

// The transform behind a weak reference; nullptr once the object is gone.
Transform* Live(const Ref<Object>& ref) {
  // Looked up on each use; a Transform pointer kept between updates could dangle after the object
  // is destroyed.
  Object* o = ref.get();
  return o ? &o->transform() : nullptr;
}

// The property a Vector or Axis tween works on. A new enumerator needs a case in both Read and
// Write, or it would read a default and write nothing.
enum class Prop { Position, LocalPosition, LocalScale };

glm::vec3 Read(Transform& t, Prop p) {
  switch (p) {
    case Prop::Position:
      return t.position();
    case Prop::LocalPosition:
      return t.localPosition();
    case Prop::LocalScale:
      return t.localScale();
  }
  return {};
}

void Write(Transform& t, Prop p, const glm::vec3& v) {
  switch (p) {
    case Prop::Position:
      t.SetPosition(v);
      return;
    case Prop::LocalPosition:
      t.SetLocalPosition(v);
      return;
    case Prop::LocalScale:
      t.SetLocalScale(v);
      return;
  }
}

// Tweens all three components at once. The lambdas copy the weak reference and not the Transform
// reference, because they outlive this call; with the object gone, the getter yields zero and the
// setter drops the value.
Tween Vector(Transform& transform, Prop prop, glm::vec3 end, float duration, bool snapping) {
  Ref<Object> ref(&transform.object());
  auto driver = std::make_unique<ValueDriver<glm::vec3>>(
      [ref, prop] {
        Transform* t = Live(ref);
        return t ? Read(*t, prop) : glm::vec3(0.0f);
      },
      [ref, prop](glm::vec3 v) {
        if (Transform* t = Live(ref)) Write(*t, prop, v);
      },
      end);
  Tween tween = Make(transform, std::move(driver), duration);
  if (snapping) tween.SetSnapping();
  return tween;
}

// Tweens one component, with axis 0, 1 or 2 for x, y or z. The start value is that component
// alone, read through the same weak reference.
Tween Axis(Transform& transform, Prop prop, int axis, float end, float duration, bool snapping) {
  Ref<Object> ref(&transform.object());
  auto driver = std::make_unique<ValueDriver<float>>(
      [ref, prop, axis] {
        Transform* t = Live(ref);
        return t ? Read(*t, prop)[axis] : 0.0f;
      },
      [ref, prop, axis](float v) {
        if (Transform* t = Live(ref)) {
          // Reads the current vector and replaces one component, so that an x tween and a y tween
          // can run on the same object together. With axis 1 and v = 5, (1, 2, 3) becomes (1, 5,
          // 3).
          glm::vec3 p = Read(*t, prop);
          p[axis] = v;
          Write(*t, prop, p);
        }
      },
      end);
  Tween tween = Make(transform, std::move(driver), duration);
  if (snapping) tween.SetSnapping();
  return tween;
}

glm::quat ReadRotation(Transform& t, bool local) {
  return local ? t.localRotation() : t.rotation();
}
void WriteRotation(Transform& t, bool local, const glm::quat& q) {
  if (local)
    t.SetLocalRotation(q);
  else
    t.SetRotation(q);
}

// Rotates by interpolating Euler degrees instead of quaternions, so a change of more than half a
// turn keeps its full size. Capture reduces the modes to one change_ in degrees; Apply decides how
// that change is combined with the start rotation.
class EulerDriver : public TweenDriver {
 public:
  EulerDriver(Ref<Object> ref, bool local, glm::vec3 end, RotateMode mode)
      : ref_(ref), local_(local), end_(end), mode_(mode) {}
  void Capture(bool relative, bool /*snapping*/) override {
    Transform* t = Live(ref_);
    if (!t) return;
    startQ_ = ReadRotation(*t, local_);
    startEuler_ = Quat::ToEuler(startQ_);
    switch (mode_) {
      case RotateMode::Fast:
        // A relative end is already the amount to turn, so it skips DeltaAngle and 270 stays a
        // turn of 270 degrees.
        if (relative) {
          change_ = end_;
        } else {
          for (int i = 0; i < 3; ++i) change_[i] = Mathf::DeltaAngle(startEuler_[i], end_[i]);
        }
        break;
      case RotateMode::FastBeyond360:
        // Plain subtraction keeps whole turns: from 10 to 370 is a change of 360, one full
        // revolution.
        change_ = relative ? end_ : end_ - startEuler_;
        break;
      case RotateMode::WorldAxisAdd:
      case RotateMode::LocalAxisAdd:
        // In these two modes the end is an amount to add, whether or not the tween is relative.
        change_ = end_;
        break;
    }
  }
  void Apply(float eased, float /*linear*/, int loop) override {
    Transform* t = Live(ref_);
    if (!t) return;
    // Each unit of loop adds one whole change, so successive loops carry on from each other. With
    // a change of 90, eased 0.5 and loop 2, the turn is 225 degrees.
    glm::vec3 turned = change_ * (eased + static_cast<float>(loop));
    glm::quat q;
    switch (mode_) {
      case RotateMode::Fast:
      case RotateMode::FastBeyond360:
        q = Quat::Euler(startEuler_ + turned);
        break;
      case RotateMode::WorldAxisAdd:
        // With the turn on the left it is applied after the start rotation, about the axes of the
        // space being written: the world, or the parent for a local rotation.
        q = Quat::Euler(turned) * startQ_;
        break;
      case RotateMode::LocalAxisAdd:
        // With the turn on the right it happens about the object's own axes as they stood at the
        // start.
        q = startQ_ * Quat::Euler(turned);
        break;
    }
    WriteRotation(*t, local_, q);
  }

 private:
  Ref<Object> ref_;
  bool local_;
  glm::vec3 end_;
  RotateMode mode_;
  glm::quat startQ_{1, 0, 0, 0};
  glm::vec3 startEuler_{0.0f};
  // Degrees per axis covered while eased goes from 0 to 1.
  glm::vec3 change_{0.0f};
};

// Rotates along the arc between two quaternions. The target is settled in Capture, because a
// relative end and a look-at direction both depend on the state at the start. The loop number is
// ignored, so repeated loops cover the same arc.
class QuatDriver : public TweenDriver {
 public:
  QuatDriver(Ref<Object> ref, bool local, glm::quat end) : ref_(ref), local_(local), end_(end) {}
  // Faces a world point instead of turning to a fixed rotation; the point is looked at from where the
  // object stands when the tween starts.
  static std::unique_ptr<QuatDriver> LookAt(Ref<Object> ref, glm::vec3 point, glm::vec3 up) {
    // Works on the world rotation, as the point is in world space. The identity passed as the end
    // is not read, since lookAt_ makes Capture take the other branch.
    auto d = std::make_unique<QuatDriver>(ref, false, glm::quat(1, 0, 0, 0));
    d->lookAt_ = true;
    d->point_ = point;
    d->up_ = up;
    return d;
  }
  void Capture(bool relative, bool /*snapping*/) override {
    Transform* t = Live(ref_);
    if (!t) return;
    start_ = ReadRotation(*t, local_);
    if (lookAt_) {
      glm::vec3 dir = point_ - t->position();
      // A point on top of the object gives no direction to face, so the target becomes the start
      // and the object holds still.
      target_ = glm::length(dir) > 1e-6f ? Quat::LookRotation(dir, up_) : start_;
    } else {
      // The relative end goes on the right, so it turns about the object's own axes.
      target_ = relative ? start_ * end_ : end_;
    }
  }
  void Apply(float eased, float /*linear*/, int /*loop*/) override {
    // glm::slerp takes the shorter way round and extrapolates when a back or elastic ease leaves
    // [0, 1]. Normalizing keeps rounding errors out of the stored rotation.
    if (Transform* t = Live(ref_))
      WriteRotation(*t, local_, glm::normalize(glm::slerp(start_, target_, eased)));
  }

 private:
  Ref<Object> ref_;
  bool local_;
  glm::quat end_;
  bool lookAt_ = false;
  glm::vec3 point_{0.0f}, up_{0, 1, 0};
  glm::quat start_{1, 0, 0, 0}, target_{1, 0, 0, 0};
};

// Moves in a straight line by eased progress and adds a height that follows linear time. Keeping
// the two apart lets an ease change the travel without distorting the rhythm of the hops. A jump
// count of zero or less counts as one.
class JumpDriver : public TweenDriver {
 public:
  JumpDriver(Ref<Object> ref, bool local, glm::vec3 end, float power, int jumps)
      : ref_(ref), local_(local), end_(end), power_(power), jumps_(std::max(1, jumps)) {}
  void Capture(bool relative, bool snapping) override {
    Transform* t = Live(ref_);
    if (!t) return;
    start_ = local_ ? t->localPosition() : t->position();
    change_ = relative ? end_ : end_ - start_;
    snapping_ = snapping;
  }
  void Apply(float eased, float linear, int loop) override {
    Transform* t = Live(ref_);
    if (!t) return;
    glm::vec3 p = start_ + change_ * (eased + static_cast<float>(loop));
    // Each hop is a parabola over an equal share of the time, 0 at both feet.
    float hops = linear * static_cast<float>(jumps_);
    // The fraction within the current hop. It is forced to 0 at the end, so the object lands on
    // the line instead of entering another hop.
    float f = linear >= 1.0f ? 0.0f : hops - std::floor(hops);
    // The factor 4 makes the parabola peak at 1 for f = 0.5, so power_ is the height above the
    // line. With 2 jumps and linear 0.25, hops is 0.5 and the object is at the top of its first
    // hop.
    p.y += power_ * 4.0f * f * (1.0f - f);
    // Rounds after the height is added, so both travel and arc land on whole units.
    if (snapping_) p = glm::round(p);
    if (local_)
      t->SetLocalPosition(p);
    else
      t->SetPosition(p);
  }

 private:
  Ref<Object> ref_;
  bool local_;
  glm::vec3 end_;
  float power_;
  int jumps_;
  glm::vec3 start_{0.0f}, change_{0.0f};
  bool snapping_ = false;
};

// What an OffsetDriver displaces; the rotation case keeps its start in a quaternion, the others in
// a vector.
enum class Shaken { LocalPosition, LocalScale, LocalRotation };

// Punches and shakes: an offset from the start value that returns to zero at the end.
class OffsetDriver : public TweenDriver {
 public:
  OffsetDriver(Ref<Object> ref, Shaken what) : ref_(ref), what_(what) {}
  // OffsetAt already shapes the motion over time; a decelerating ease on top would crowd the
  // swings into the beginning.
  bool LinearByDefault() const override { return true; }
  // The relative flag has no effect, as the result is an offset from the start in any case.
  void Capture(bool /*relative*/, bool snapping) override {
    Transform* t = Live(ref_);
    if (!t) return;
    snapping_ = snapping;
    switch (what_) {
      case Shaken::LocalPosition:
        start_ = t->localPosition();
        break;
      case Shaken::LocalScale:
        start_ = t->localScale();
        break;
      case Shaken::LocalRotation:
        startQ_ = t->localRotation();
        break;
    }
  }
  void Apply(float eased, float /*linear*/, int /*loop*/) override {
    Transform* t = Live(ref_);
    if (!t) return;
    // An ease that overshoots would otherwise take OffsetAt outside the range it handles.
    float u = Mathf::Clamp01(eased);
    // The end is set to zero outright, since a sine or an interpolation may leave a rounding
    // remainder there.
    glm::vec3 offset = u >= 1.0f ? glm::vec3(0.0f) : OffsetAt(u);
    // Rounds the offset and not the sum, so the start keeps its fraction: start 1.25 with offset
    // 0.6 gives 2.25. Offsets below half a unit vanish.
    if (snapping_) offset = glm::round(offset);
    switch (what_) {
      case Shaken::LocalPosition:
        t->SetLocalPosition(start_ + offset);
        break;
      case Shaken::LocalScale:
        t->SetLocalScale(start_ + offset);
        break;
      case Shaken::LocalRotation:
        t->SetLocalRotation(startQ_ * Quat::Euler(offset));
        break;
    }
  }

 protected:
  // Shape of the motion for u from 0 up to but not including 1; Apply handles 1 itself. For
  // LocalRotation the result is in Euler degrees.
  virtual glm::vec3 OffsetAt(float u) const = 0;

 private:
  Ref<Object> ref_;
  Shaken what_;
  glm::vec3 start_{0.0f};
  glm::quat startQ_{1, 0, 0, 0};
  bool snapping_ = false;
};

// Divides the duration into equal swings, each half a sine wave that begins and ends at the start
// value, which keeps the joins continuous. Odd swings go the opposite way, scaled by the
// elasticity.
class PunchDriver : public OffsetDriver {
 public:
  PunchDriver(Ref<Object> ref, Shaken what, glm::vec3 punch, float duration, int vibrato, float elasticity)
      : OffsetDriver(ref, what), punch_(punch), elasticity_(Mathf::Clamp01(elasticity)) {
    // Vibrato is per second, so the count depends on the duration given here: 10 over 0.48 seconds
    // is 4.8, rounded to 5 swings. The floor of one avoids a division by zero in OffsetAt.
    swings_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(std::max(0, vibrato)) * duration)));
  }

 protected:
  glm::vec3 OffsetAt(float u) const override {
    float n = static_cast<float>(swings_);
    // The cap keeps k on the last swing if u * n rounds up to n.
    float k = std::min(std::floor(u * n), n - 1.0f);
    float within = u * n - k;
    // Steps down per swing: with 5 swings the amplitudes are 1, 0.8, 0.6, 0.4 and 0.2. At u = 0.3,
    // k is 1 and within is 0.5, so full elasticity gives -0.8 times the punch.
    float amplitude = 1.0f - k / n;
    if (static_cast<int>(k) % 2 == 1) amplitude *= -elasticity_;
    return punch_ * (amplitude * std::sin(Mathf::PI * within));
  }

 private:
  glm::vec3 punch_;
  float elasticity_;
  int swings_ = 1;
};

// Moves in straight segments through a list of random points. All random draws happen in the
// constructor, so replaying or looping the tween repeats the same jolts, and the order in which
// tweens are made decides which numbers each gets.
class ShakeDriver : public OffsetDriver {
 public:
  ShakeDriver(Ref<Object> ref, Shaken what, float duration, glm::vec3 strength, int vibrato, float randomness,
              bool fadeOut)
      : OffsetDriver(ref, what) {
    // At least two points: one jolt and the final return to zero. This also keeps count - 1 above
    // zero for the fade. The product is truncated, so 10 over 0.75 seconds gives 7.
    const int count = std::max(2, static_cast<int>(static_cast<float>(std::max(0, vibrato)) * duration));
    randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
    const glm::vec3 size = glm::abs(strength);
    // Zeroes the axes without strength, so a direction is flattened onto the axes that may move
    // before it is normalized.
    const glm::vec3 mask(size.x > 0 ? 1.0f : 0.0f, size.y > 0 ? 1.0f : 0.0f, size.z > 0 ? 1.0f : 0.0f);
    int firstAxis = mask.x > 0 ? 0 : (mask.y > 0 ? 1 : 2);
    glm::vec3 dir = Vec::Normalized(Random::insideUnitSphere());
    // A normalized vector has length 1, so a shorter result means the random draw gave no usable
    // direction.
    if (glm::length(dir) < 0.5f) dir = glm::vec3(1, 0, 0);
    points_.resize(static_cast<size_t>(count), glm::vec3(0.0f));
    // Stops one short, leaving the last point at the zero it was filled with.
    for (int i = 0; i + 1 < count; ++i) {
      if (i > 0) {
        // Roughly back the other way, turned by up to `randomness` degrees.
        glm::vec3 axis = glm::cross(dir, Random::insideUnitSphere());
        // The cross product vanishes when the random vector is nearly parallel to dir, and
        // normalizing it would then fail. The second try uses the x axis, or y when dir already
        // lies close to x.
        if (glm::length(axis) < 1e-4f)
          axis = glm::cross(dir, std::abs(dir.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
        // The axis is perpendicular to dir, so the angle turns the reversed direction by its full
        // amount; a randomness of 0 gives a plain back and forth.
        dir = Quat::AngleAxis(Random::Range(-randomness, randomness), glm::normalize(axis)) * -dir;
      }
      glm::vec3 flat = dir * mask;
      // A direction lying almost wholly along still axes leaves nothing to normalize, so the jolt
      // alternates along the first axis that moves.
      if (glm::length(flat) < 1e-4f) {
        flat = glm::vec3(0.0f);
        flat[firstAxis] = i % 2 == 0 ? 1.0f : -1.0f;
      }
      // With 5 points the jolts scale by 1, 0.75, 0.5 and 0.25 before the final zero.
      float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
      // The unit vector has components of at most 1, so no axis exceeds its own strength.
      points_[static_cast<size_t>(i)] = glm::normalize(flat) * size * fade;
    }
  }

 protected:
  glm::vec3 OffsetAt(float u) const override {
    const float n = static_cast<float>(points_.size());
    // Segment seg leads from the previous point, or zero for the first, to points_[seg]. With 5
    // points and u = 0.3, u * n is 1.5: halfway from point 0 to point 1. The cap covers rounding
    // up to n.
    size_t seg = std::min(points_.size() - 1, static_cast<size_t>(u * n));
    float f = u * n - static_cast<float>(seg);
    glm::vec3 from = seg == 0 ? glm::vec3(0.0f) : points_[seg - 1];
    return from + (points_[seg] - from) * Mathf::Clamp01(f);
  }

 private:
  std::vector<glm::vec3> points_;  // the last is zero: back at the start
};

}  // namespace

Tween DOMove(Transform& t, glm::vec3 end, float duration, bool snapping) {
  return Vector(t, Prop::Position, end, duration, snapping);
}
Tween DOMoveX(Transform& t, float end, float duration, bool snapping) {
  return Axis(t, Prop::Position, 0, end, duration, snapping);
}
Tween DOMoveY(Transform& t, float end, float duration, bool snapping) {
  return Axis(t, Prop::Position, 1, end, duration, snapping);
}
Tween DOMoveZ(Transform& t, float end, float duration, bool snapping) {
  return Axis(t, Prop::Position, 2, end, duration, snapping);
}
Tween DOLocalMove(Transform& t, glm::vec3 end, float duration, bool snapping) {
  return Vector(t, Prop::LocalPosition, end, duration, snapping);
}
Tween DOLocalMoveX(Transform& t, float end, float duration, bool snapping) {
  return Axis(t, Prop::LocalPosition, 0, end, duration, snapping);
}
Tween DOLocalMoveY(Transform& t, float end, float duration, bool snapping) {
  return Axis(t, Prop::LocalPosition, 1, end, duration, snapping);
}
Tween DOLocalMoveZ(Transform& t, float end, float duration, bool snapping) {
  return Axis(t, Prop::LocalPosition, 2, end, duration, snapping);
}

Tween DORotate(Transform& t, glm::vec3 endEuler, float duration, RotateMode mode) {
  return Make(t, std::make_unique<EulerDriver>(Ref<Object>(&t.object()), false, endEuler, mode), duration);
}
Tween DOLocalRotate(Transform& t, glm::vec3 endEuler, float duration, RotateMode mode) {
  return Make(t, std::make_unique<EulerDriver>(Ref<Object>(&t.object()), true, endEuler, mode), duration);
}
Tween DORotateQuaternion(Transform& t, glm::quat end, float duration) {
  return Make(t, std::make_unique<QuatDriver>(Ref<Object>(&t.object()), false, end), duration);
}
Tween DOLocalRotateQuaternion(Transform& t, glm::quat end, float duration) {
  return Make(t, std::make_unique<QuatDriver>(Ref<Object>(&t.object()), true, end), duration);
}
// The point is turned into a rotation in Capture, so the object's position at that moment counts,
// not the one at this call.
Tween DOLookAt(Transform& t, glm::vec3 worldPoint, float duration, glm::vec3 up) {
  return Make(t, QuatDriver::LookAt(Ref<Object>(&t.object()), worldPoint, up), duration);
}

Tween DOScale(Transform& t, float end, float duration) {
  return Vector(t, Prop::LocalScale, glm::vec3(end), duration, false);
}
Tween DOScale(Transform& t, glm::vec3 end, float duration) {
  return Vector(t, Prop::LocalScale, end, duration, false);
}
Tween DOScaleX(Transform& t, float end, float duration) {
  return Axis(t, Prop::LocalScale, 0, end, duration, false);
}
Tween DOScaleY(Transform& t, float end, float duration) {
  return Axis(t, Prop::LocalScale, 1, end, duration, false);
}
Tween DOScaleZ(Transform& t, float end, float duration) {
  return Axis(t, Prop::LocalScale, 2, end, duration, false);
}

Tween DOJump(Transform& t, glm::vec3 end, float power, int jumps, float duration, bool snapping) {
  Tween tween =
      Make(t, std::make_unique<JumpDriver>(Ref<Object>(&t.object()), false, end, power, jumps), duration);
  // The driver's constructor takes no snapping flag; JumpDriver receives it through Capture.
  if (snapping) tween.SetSnapping();
  return tween;
}
Tween DOLocalJump(Transform& t, glm::vec3 end, float power, int jumps, float duration, bool snapping) {
  Tween tween =
      Make(t, std::make_unique<JumpDriver>(Ref<Object>(&t.object()), true, end, power, jumps), duration);
  if (snapping) tween.SetSnapping();
  return tween;
}

// The duration goes in twice, to the driver for the number of swings and to Make for the length of
// the tween; the two must match for vibrato to mean swings per second.
Tween DOPunchPosition(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity,
                      bool snapping) {
  Tween tween = Make(t,
                     std::make_unique<PunchDriver>(Ref<Object>(&t.object()), Shaken::LocalPosition, punch,
                                                   duration, vibrato, elasticity),
                     duration);
  if (snapping) tween.SetSnapping();
  return tween;
}
Tween DOPunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Make(t,
              std::make_unique<PunchDriver>(Ref<Object>(&t.object()), Shaken::LocalScale, punch, duration,
                                            vibrato, elasticity),
              duration);
}
Tween DOPunchRotation(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return Make(t,
              std::make_unique<PunchDriver>(Ref<Object>(&t.object()), Shaken::LocalRotation, punch, duration,
                                            vibrato, elasticity),
              duration);
}

// Draws its random numbers during this call and not when the tween starts.
Tween DOShakePosition(Transform& t, float duration, glm::vec3 strength, int vibrato, float randomness,
                      bool snapping, bool fadeOut) {
  Tween tween = Make(t,
                     std::make_unique<ShakeDriver>(Ref<Object>(&t.object()), Shaken::LocalPosition, duration,
                                                   strength, vibrato, randomness, fadeOut),
                     duration);
  if (snapping) tween.SetSnapping();
  return tween;
}
// Uses the same strength on all three axes.
Tween DOShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                      bool snapping, bool fadeOut) {
  return DOShakePosition(t, duration, glm::vec3(strength), vibrato, randomness, snapping, fadeOut);
}
// Strength is in Euler degrees about the object's own axes.
Tween DOShakeRotation(Transform& t, float duration, glm::vec3 strength, int vibrato, float randomness,
                      bool fadeOut) {
  return Make(t,
              std::make_unique<ShakeDriver>(Ref<Object>(&t.object()), Shaken::LocalRotation, duration,
                                            strength, vibrato, randomness, fadeOut),
              duration);
}
Tween DOShakeScale(Transform& t, float duration, glm::vec3 strength, int vibrato, float randomness,
                   bool fadeOut) {
  return Make(t,
              std::make_unique<ShakeDriver>(Ref<Object>(&t.object()), Shaken::LocalScale, duration, strength,
                                            vibrato, randomness, fadeOut),
              duration);
}

}  // namespace engine
