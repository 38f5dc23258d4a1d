/*
 * Each frame eases the picture towards the mouse and picks its sprite from the state of button 0.
 * Without a cursor image it does nothing.
 */
#include "ui/Mickey.h"

#include "engine/input/Input.h"
#include "engine/kernel/Time.h"
#include "engine/math/Mathf.h"

namespace game {

ENGINE_REGISTER(Mickey, engine::Component, "Mickey")

void Mickey::Reflect(engine::FieldsBuilder<Mickey>& b) {
  b.Field("cursor", &Mickey::cursor)
      .Field("mouseDown", &Mickey::mouseDown)
      .Field("mouseUp", &Mickey::mouseUp)
      .Field("smoothTime", &Mickey::smoothTime);
}

void Mickey::OnUpdate() {
  engine::Image* image = cursor.get();
  if (image == nullptr) return;
  const glm::vec3 mouse = engine::Input::mousePosition();
  engine::Transform& t = image->transform();
  // SmoothDamp carries its speed from frame to frame in velocity, so that member must persist
  // between updates; z is eased to 1.
  t.SetPosition(engine::Mathf::SmoothDamp(t.position(), {mouse.x, mouse.y, 1.0f}, velocity, smoothTime,
                                          engine::Time::deltaTime()));
  image->sprite = engine::Input::GetMouseButton(0) ? mouseDown : mouseUp;
}

}  // namespace game
