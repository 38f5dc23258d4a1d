#pragma once
// Easing functions: a map from linear progress in [0, 1] to eased progress, 0 -> 0 and 1 -> 1. Back and
// elastic eases leave [0, 1] on the way; that overshoot is the point of them.
#include "engine/object/Reflection.h"

namespace engine {

enum class Ease {
  Unset,  // the tween's default: OutQuad for a tween, Linear for a sequence
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
};

// OutQuad: it decelerates into the end value, which reads as natural for interface and object motion, and
// never overshoots, so an unnamed ease cannot push an alpha or a scale outside its range.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;

struct EaseParams {
  // Back: the overshoot (1.70158 gives about 10%). Elastic: the amplitude (at least 1). Flash: the number of
  // flashes before settling on the end value (at least 1). Zero or less: the ease's own default.
  float overshootOrAmplitude = 0.0f;
  // Elastic: the period as a fraction of the duration; zero or less: 0.3 (0.45 for in-out).
  float period = 0.0f;
};

// Eased progress of `t` (clamped to [0, 1] first). Unset evaluates as the default ease.
float Evaluate(Ease ease, float t, EaseParams params = {});

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Ease, {"Unset", engine::Ease::Unset}, {"Linear", engine::Ease::Linear},
                  {"InSine", engine::Ease::InSine}, {"OutSine", engine::Ease::OutSine},
                  {"InOutSine", engine::Ease::InOutSine}, {"InQuad", engine::Ease::InQuad},
                  {"OutQuad", engine::Ease::OutQuad}, {"InOutQuad", engine::Ease::InOutQuad},
                  {"InCubic", engine::Ease::InCubic}, {"OutCubic", engine::Ease::OutCubic},
                  {"InOutCubic", engine::Ease::InOutCubic}, {"InQuart", engine::Ease::InQuart},
                  {"OutQuart", engine::Ease::OutQuart}, {"InOutQuart", engine::Ease::InOutQuart},
                  {"InQuint", engine::Ease::InQuint}, {"OutQuint", engine::Ease::OutQuint},
                  {"InOutQuint", engine::Ease::InOutQuint}, {"InExpo", engine::Ease::InExpo},
                  {"OutExpo", engine::Ease::OutExpo}, {"InOutExpo", engine::Ease::InOutExpo},
                  {"InCirc", engine::Ease::InCirc}, {"OutCirc", engine::Ease::OutCirc},
                  {"InOutCirc", engine::Ease::InOutCirc}, {"InBack", engine::Ease::InBack},
                  {"OutBack", engine::Ease::OutBack}, {"InOutBack", engine::Ease::InOutBack},
                  {"InElastic", engine::Ease::InElastic}, {"OutElastic", engine::Ease::OutElastic},
                  {"InOutElastic", engine::Ease::InOutElastic}, {"InBounce", engine::Ease::InBounce},
                  {"OutBounce", engine::Ease::OutBounce}, {"InOutBounce", engine::Ease::InOutBounce},
                  {"Flash", engine::Ease::Flash})
