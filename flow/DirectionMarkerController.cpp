/*
 * Places a marker at an interest point's position on the screen, held inside the margins, then
 * turns its arrow and writes the distance. The point and a camera are required each frame; the
 * rect, arrow, label and player are optional. The marker moves before the arrow is read, because
 * the arrow is its child and moves with it.
 */
#include "flow/DirectionMarkerController.h"

#include <string>

#include "engine/kernel/Camera.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/InterestPointController.h"
#include "squad/RallyPointController.h"

namespace game {

ENGINE_REGISTER(DirectionMarkerController, engine::Component, "DirectionMarkerController")

void DirectionMarkerController::Reflect(engine::FieldsBuilder<DirectionMarkerController>& b) {
  b.Field("horizontalMargin", &DirectionMarkerController::horizontalMargin)
      .Field("verticalMargin", &DirectionMarkerController::verticalMargin)
      .Field("interestPoint", &DirectionMarkerController::interestPoint)
      .Field("distance", &DirectionMarkerController::distance);
}

void DirectionMarkerController::OnCreate() {
  rectTransform = GetComponent<engine::RectTransform>();
}

void DirectionMarkerController::OnStart() {
  player = RallyPointController::Instance;
  // Falls back to a scene search when no instance has been registered.
  if (!player) player = engine::FindObjectOfType<RallyPointController>();
  cam = engine::Camera::main();
}

void DirectionMarkerController::OnLateUpdate() {
  InterestPointController* point = interestPoint.get();
  // Looks up the main camera each frame while the cached reference is empty.
  engine::Camera* view = cam ? cam.get() : engine::Camera::main();
  if (!point || !view) return;
  const glm::vec3 target = point->transform().position();
  glm::vec3 at = view->WorldToScreenPoint(target);
  const int width = engine::Screen::width(), height = engine::Screen::height();
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  glm::vec2 size(0.0f);
  if (engine::RectTransform* own = rectTransform.get()) size = own->rect().size();
  // Margins are fractions of the screen, and half the marker's size keeps its edges inside too,
  // given a centred pivot. On a width of 1000 with margin 0.05 and size 100, x stays within 100 to
  // 900.
  at.x = engine::Mathf::Clamp(at.x, horizontalMargin * w + size.x / 2.0f,
                              w - horizontalMargin * w - size.x / 2.0f);
  at.y =
      engine::Mathf::Clamp(at.y, verticalMargin * h + size.y / 2.0f, h - verticalMargin * h - size.y / 2.0f);
  // Drops the projected depth, so the marker stays at z = 0.
  at.z = 0.0f;
  transform().SetPosition(at);
  if (object().childCount() > 0) {
    engine::Transform& arrow = object().child(0)->transform();
    const glm::vec3 p = arrow.position();
    // Away from the screen's centre, toward the target's side.
    const glm::vec3 outward(p.x - static_cast<float>(width / 2), p.y - static_cast<float>(height / 2), p.z);
    // An arrow exactly at the centre has no outward direction and keeps its rotation.
    if (outward != glm::vec3(0.0f))
      arrow.SetRotation(engine::Quat::LookRotation(outward, glm::vec3(0.0f, 0.0f, -1.0f)));
  }
  if (engine::Text* label = distance.get()) {
    // Measured in the world from the player, not from the camera; with no player the label reads
    // "0M".
    const float metres = player ? glm::distance(player->transform().position(), target) : 0.0f;
    label->text = std::to_string(engine::Mathf::RoundToInt(metres)) + "M";
  }
}

}  // namespace game
