#pragma once
// A level designer's tool for the current room: click props away (when HidePropsOnClick is on), or switch
// every prop off and on again, rebuilding the room's navigation surface each time. Props are the mesh
// objects on layers 1 and 9.
#include "engine/kernel/Camera.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class InputManager : public engine::Component {
  ENGINE_TYPE(InputManager)
 public:
  static void Reflect(engine::FieldsBuilder<InputManager>& b) {
    b.Field("HidePropsOnClick", &InputManager::HidePropsOnClick);
  }

  static constexpr int kPropLayerA = 1;
  static constexpr int kPropLayerB = 9;

  static inline engine::Ref<InputManager> Instance;

  bool HidePropsOnClick = false;
  engine::Ref<engine::Camera> mainCamera;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  void SwicthPropsOff();
  void SwicthPropsOn();

 private:
  static void RebuildRoomSurface();
};

}  // namespace game
