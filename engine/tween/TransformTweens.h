#pragma once
// Tweens of a transform. Each belongs to the transform's object (its target), so Tweens::Kill(object) stops
// them and they die quietly with it. Positions and rotations come in world and local forms; "end" values
// are absolute unless the tween is made relative (SetRelative). Punches and shakes always end where they
// started and run on linear time unless an ease is named.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

Tween DOMove(Transform& transform, glm::vec3 end, float duration, bool snapping = false);
Tween DOMoveX(Transform& transform, float end, float duration, bool snapping = false);
Tween DOMoveY(Transform& transform, float end, float duration, bool snapping = false);
Tween DOMoveZ(Transform& transform, float end, float duration, bool snapping = false);
Tween DOLocalMove(Transform& transform, glm::vec3 end, float duration, bool snapping = false);
Tween DOLocalMoveX(Transform& transform, float end, float duration, bool snapping = false);
Tween DOLocalMoveY(Transform& transform, float end, float duration, bool snapping = false);
Tween DOLocalMoveZ(Transform& transform, float end, float duration, bool snapping = false);

// Euler angles in degrees; see RotateMode for the path taken.
Tween DORotate(Transform& transform, glm::vec3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& transform, glm::vec3 endEuler, float duration,
                    RotateMode mode = RotateMode::Fast);
// The shortest arc to a rotation; relative: the end is applied on top of the start.
Tween DORotateQuaternion(Transform& transform, glm::quat end, float duration);
Tween DOLocalRotateQuaternion(Transform& transform, glm::quat end, float duration);
// Turns to face a world point (read when the tween starts).
Tween DOLookAt(Transform& transform, glm::vec3 worldPoint, float duration, glm::vec3 up = glm::vec3(0, 1, 0));

// Local scale.
Tween DOScale(Transform& transform, float end, float duration);
Tween DOScale(Transform& transform, glm::vec3 end, float duration);
Tween DOScaleX(Transform& transform, float end, float duration);
Tween DOScaleY(Transform& transform, float end, float duration);
Tween DOScaleZ(Transform& transform, float end, float duration);

// Arcs to `end` in `jumps` hops reaching `power` above the straight line; the ease drives the travel, the
// hops keep an even rhythm.
Tween DOJump(Transform& transform, glm::vec3 end, float power, int jumps, float duration,
             bool snapping = false);
Tween DOLocalJump(Transform& transform, glm::vec3 end, float power, int jumps, float duration,
                  bool snapping = false);

// Swings by `punch` and back, each swing smaller: `vibrato` swings a second, `elasticity` (0..1) how far a
// swing goes past the start on the way back. Local position, local scale, local Euler degrees.
Tween DOPunchPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f, bool snapping = false);
Tween DOPunchScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                   float elasticity = 1.0f);
Tween DOPunchRotation(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);

// Random jolts of at most `strength` per axis (an axis of strength 0 stays still): `vibrato` jolts a second,
// each turning up to `randomness` degrees from straight back; with `fadeOut` they die down towards the end.
// Draws from engine::Random when made, so a seeded run shakes the same way.
Tween DOShakePosition(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween DOShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                      float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween DOShakeRotation(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeScale(Transform& transform, float duration, glm::vec3 strength, int vibrato = 10,
                   float randomness = 90.0f, bool fadeOut = true);

}  // namespace engine
