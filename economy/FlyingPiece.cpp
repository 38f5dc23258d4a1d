/*
 * Copies a template icon, places it at a slightly random spot and hands it to one tween sequence
 * that ends in the caller's landing callback and the copy's removal.
 */
#include "economy/FlyingPiece.h"

#include "engine/kernel/World.h"
#include "engine/math/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace game {

void FlyingPiece::Launch(const engine::Object* templateObject, engine::Object* parent, glm::vec3 origin,
                         const engine::Object& axes, const engine::Object* destination,
                         std::function<void()> onLanded) {
  // Here the landing runs inside Launch, before it returns, so callers must be ready for its
  // effects in the middle of their own loop.
  if (templateObject == nullptr) {
    if (onLanded) onLanded();
    return;
  }
  const glm::vec3 at = origin + axes.transform().right() * engine::Random::Range(-0.1f, 0.1f) +
                       axes.transform().up() * engine::Random::Range(-0.1f, 0.1f);
  engine::Object* piece =
      engine::World::Current().Instantiate(*templateObject, at, templateObject->transform().rotation(), parent);
  piece->SetActive(true);
  piece->transform().SetLocalEulerAngles({0, 0, static_cast<float>(engine::Random::Range(-50, 50))});
  piece->transform().SetLocalScale({0, 0, 0});
  // The target is read once, so a destination that moves later is not followed. Without one the
  // piece shrinks where it appeared.
  const glm::vec3 end = destination ? destination->transform().position() : at;
  engine::Ref<engine::Object> pieceRef(piece);
  engine::Tweens::NewSequence()
      .AppendInterval(engine::Random::Range(0.0f, 0.2f))
      .Append(engine::DOScale(piece->transform(), 1.0f, 0.15f).SetEase(engine::Ease::OutBack))
      .AppendInterval(engine::Random::Range(0.1f, 0.3f))
      .Append(engine::DOMove(piece->transform(), end, 0.6f).SetEase(engine::Ease::InBack))
      .Append(engine::DOScale(piece->transform(), 0.0f, 0.1f))
      .SetTarget(piece)
      .OnComplete([pieceRef, onLanded = std::move(onLanded)] {
        if (onLanded) onLanded();
        // Looked up after the landing, so a piece already gone by then is not destroyed again.
        if (engine::Object* o = pieceRef.get()) engine::Destroy(o);
      });
}

}  // namespace game
