/*
 * Shows the squad's shared health pool as a bar that trails the rally point and tilts to the
 * camera. OnStart takes the current pool as the baseline and subscribes to its changes;
 * UpdateFillAmount then turns each new value into a signed text, a fill and a new baseline.
 * OnLateUpdate moves the bar and lets the damage fill drift after the real one. The shield
 * animations run apart from this and touch only the outline and the filter.
 */
#include "squad/HealthBarController.h"

#include <cstdio>

#include "engine/kernel/Find.h"
#include "engine/kernel/Time.h"
#include "engine/math/Mathf.h"
#include "engine/kernel/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"
#include "flow/CameraController.h"
#include "publisher/TJ.h"
#include "squad/RallyPointController.h"
#include "squad/UnitsManager.h"

namespace game {

ENGINE_REGISTER(HealthBarController, engine::Component, "HealthBarController")

namespace {
constexpr glm::vec4 kGain{0.2f, 0.85f, 0.3f, 1.0f};
constexpr glm::vec4 kLoss{0.9f, 0.2f, 0.2f, 1.0f};
// Shared by the scale and the fade of the outline, so the two end together.
constexpr float kShieldSeconds = 0.5f;
}  // namespace

void HealthBarController::Reflect(engine::FieldsBuilder<HealthBarController>& b) {
  b.Field("smoothSpeed", &HealthBarController::smoothSpeed)
      .Field("verticalOffset", &HealthBarController::verticalOffset)
      .Field("shieldFilter", &HealthBarController::shieldFilter)
      .Field("shieldLineout", &HealthBarController::shieldLineout)
      .Field("fill", &HealthBarController::fill)
      .Field("fillDamage", &HealthBarController::fillDamage)
      .Field("text", &HealthBarController::text)
      .Field("feedback", &HealthBarController::feedback)
      .Field("canvas", &HealthBarController::canvas);
}

std::string HealthBarController::FormatValue(float value) {
  char out[32];
  // Writes up to seven significant digits without trailing zeros: 150 gives 150 and 12.5 gives
  // 12.5. From ten million on it turns to exponent form, 1e+07.
  std::snprintf(out, sizeof out, "%.7g", static_cast<double>(value));
  return out;
}

void HealthBarController::OnCreate() {
  Die = false;
  Instance = this;
}

void HealthBarController::OnStart() {
  UnitsManager* squad = UnitsManager::Instance.get();
  // Without this baseline the first change would be shown as the difference from the field's
  // initial value.
  if (squad) currentValue = squad->healthPoints;
  rallyPointController = engine::FindObjectOfType<RallyPointController>();
  if (!canvas) canvas = GetComponent<engine::Canvas>();
  if (CameraController* camera = CameraController::Instance.get()) cam = camera->cam;
  if (engine::Canvas* surface = canvas.get()) surface->worldCamera = cam;
  // The callback holds a bare this, so the handle is kept for OnDestroy to remove it before the
  // bar goes.
  if (squad)
    healthSubscription_ = squad->OnHealthPointsChanged.Add([this](float value) { UpdateFillAmount(value); }, this);
}

void HealthBarController::OnDestroy() {
  if (UnitsManager* squad = UnitsManager::Instance.get(); squad && healthSubscription_)
    squad->OnHealthPointsChanged.Remove(healthSubscription_);
  // Cleared only while it still points here, so a newer bar that has taken the place stays
  // registered.
  if (Instance.get() == this) Instance = nullptr;
}

void HealthBarController::OnLateUpdate() {
  const float dt = engine::Time::deltaTime();
  if (RallyPointController* rally = rallyPointController.get()) {
    const glm::vec3 anchor = rally->transform().position();
    const glm::vec3 goal(anchor.x, verticalOffset, anchor.z);
    // Covers a share of the remaining way: speed 5 at 0.02 s per frame moves a tenth of it. The
    // clamp keeps a long frame from overshooting the goal.
    transform().SetPosition(
        engine::Vec::Lerp(transform().position(), goal, engine::Mathf::Clamp01(smoothSpeed * dt)));
  }
  if (engine::Camera* camera = cam.get()) {
    const glm::vec3 eye = camera->transform().position(), here = transform().position();
    // Leaving out x keeps the direction in the vertical y-z plane, so the bar does not swing as
    // the squad moves sideways. A zero vector has no direction and is skipped.
    const glm::vec3 toward(0.0f, eye.y - here.y, eye.z - here.z);
    if (toward != glm::vec3(0.0f)) transform().SetRotation(engine::Quat::LookRotation(toward));
  }
  if (engine::Image* trailing = fillDamage.get())
    if (engine::Image* shown = fill.get())
      trailing->SetFillAmount(engine::Mathf::Lerp(trailing->fillAmount(), shown->fillAmount(), 2.0f * dt));
}

// Going from 100 to 70 with a maximum of 200 shows a red -30 and fills the bar to 0.35. Once Die
// is set, nothing changes, the baseline included.
void HealthBarController::UpdateFillAmount(float newValue) {
  if (Die) return;
  const float delta = newValue - currentValue;
  if (engine::TextBase* rising = feedback.get()) {
    // The rise below is relative, so without this reset repeated changes would carry the text
    // higher and higher.
    rising->transform().SetLocalPosition(glm::vec3(0.0f));
    if (delta > 0.0f) {
      rising->text = "+" + FormatValue(delta);
      rising->color = kGain;
    } else if (delta < 0.0f) {
      rising->text = FormatValue(delta);
      rising->color = kLoss;
    }
    // An unchanged pool replays the last delta with its old text; its colour is opaque again either way.
    rising->color.a = 1.0f;
    engine::DOLocalMoveY(rising->transform(), 0.5f, 1.0f).SetRelative().SetEase(engine::Ease::OutCubic);
    // Starts halfway through the rise and ends at 1.5 s, half a second after the text has stopped.
    engine::DOFade(*rising, 0.0f, 1.0f).SetDelay(0.5f);
  }
  const UnitsManager* squad = UnitsManager::Instance.get();
  const float maximum = squad ? squad->maxHealthPoints : 0.0f;
  // A missing squad or a maximum of zero gives an empty bar instead of a division by zero.
  if (engine::Image* shown = fill.get()) shown->SetFillAmount(maximum > 0.0f ? newValue / maximum : 0.0f);
  if (engine::TextBase* figure = text.get()) figure->text = FormatValue(newValue);
  // The cast drops the fraction: 12.9 is stored as 12.
  TJ::self_play_HP = static_cast<int>(newValue);
  // Stored last, because the delta above is measured from the previous value.
  currentValue = newValue;
}

// Brings the outline to normal size and full opacity together; the filter comes on when the fade
// completes.
void HealthBarController::GetShieldAnimation() {
  engine::Image* outline = shieldLineout.get();
  if (!outline) return;
  engine::DOScale(outline->transform(), 1.0f, kShieldSeconds).SetEase(engine::Ease::InCubic);
  engine::DOFade(*outline, 1.0f, kShieldSeconds)
      .SetEase(engine::Ease::InCubic)
      .OnComplete([self = engine::Ref<HealthBarController>(this)] {
        if (HealthBarController* bar = self.get()) bar->ApplyShieldFilter();
      });
}

// Here the filter goes first and at once, then the outline grows to double size while fading out.
// That leaves it large and clear, so the next gain shrinks it back into place.
void HealthBarController::LoseShieldAnimation() {
  if (engine::Object* tint = shieldFilter.get()) tint->SetActive(false);
  engine::Image* outline = shieldLineout.get();
  if (!outline) return;
  engine::DOScale(outline->transform(), 2.0f, kShieldSeconds).SetEase(engine::Ease::OutCubic);
  engine::DOFade(*outline, 0.0f, kShieldSeconds).SetEase(engine::Ease::OutCubic);
}

void HealthBarController::ApplyShieldFilter() {
  if (engine::Object* tint = shieldFilter.get()) tint->SetActive(true);
}

}  // namespace game
