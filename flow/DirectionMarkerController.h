#pragma once
// A marker at the edge of the screen pointing at an enemy spawner door while a wave comes out of it, with
// the distance from the squad in metres. The wave routine gives it its interest point and takes it away.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class Camera;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class InterestPointController;
class RallyPointController;

class DirectionMarkerController : public engine::Component {
 public:
  ENGINE_TYPE(DirectionMarkerController)

 public:
  static void Reflect(engine::FieldsBuilder<DirectionMarkerController>& b);

  float horizontalMargin = 0.05f;  // fractions of the screen's width and height
  float verticalMargin = 0.05f;
  engine::Ref<InterestPointController> interestPoint;
  engine::Ref<engine::Text> distance;
  engine::Ref<RallyPointController> player;
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::Camera> cam;

  void OnCreate() override;
  void OnStart() override;
  void OnLateUpdate() override;
};

}  // namespace game
