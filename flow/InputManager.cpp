/*
 * Removes or hides the props of the current room and rebuilds its navigation mesh after each
 * change. With HidePropsOnClick on, OnUpdate casts a ray from the camera through the mouse and
 * destroys the prop it hits. The two registered operations instead switch the renderers of the
 * room's props off and on. IsProp and the ray's mask use the same two layers, so both routes agree
 * on what a prop is.
 */
#include "flow/InputManager.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/media/MeshRenderer.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/PersistentCall.h"
#include "flow/CameraController.h"
#include "flow/LevelController.h"
#include "flow/RoomController.h"

namespace game {

ENGINE_REGISTER(InputManager, engine::Component, "InputManager")
ENGINE_OPERATIONS(InputManager, ENGINE_OP(SwicthPropsOff), ENGINE_OP(SwicthPropsOn))

namespace {

engine::Object* CurrentRoom() {
  LevelController* level = LevelController::Instance.get();
  RoomController* room = level ? level->currentRoom.get() : nullptr;
  return room ? &room->object() : nullptr;
}

engine::Camera* RigCamera() {
  CameraController* rig = CameraController::Instance.get();
  return rig ? rig->cam.get() : nullptr;
}

bool IsProp(const engine::Object& object) {
  return object.layer() == InputManager::kPropLayerA || object.layer() == InputManager::kPropLayerB;
}

}  // namespace

void InputManager::OnCreate() {
  Instance = this;
}

void InputManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void InputManager::OnStart() {
  mainCamera = RigCamera();
}

void InputManager::RebuildRoomSurface() {
  engine::Object* room = CurrentRoom();
  // Does nothing without a room or a surface in it.
  if (engine::NavMeshSurface* surface =
          room ? room->GetComponentInChildren<engine::NavMeshSurface>(true) : nullptr)
    surface->BuildNavMesh();
}

void InputManager::OnUpdate() {
  if (!HidePropsOnClick || !engine::Input::GetMouseButtonDown(0)) return;
  // The camera rig may not have been ready in OnStart, so the lookup is repeated on a click until
  // it succeeds.
  if (!mainCamera) mainCamera = RigCamera();
  engine::Camera* camera = mainCamera.get();
  if (camera == nullptr) return;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
  engine::RaycastHit hit;
  // One bit per layer: layers 3 and 5, for instance, would give 8 | 32 = 40. Objects on other
  // layers neither stop the ray nor get destroyed.
  const int32_t props = (1 << kPropLayerA) | (1 << kPropLayerB);
  if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, engine::Physics::Infinity, props)) return;
  engine::Destroy(&hit.collider->object());
  RebuildRoomSurface();
}

void InputManager::SwicthPropsOff() {
  engine::Object* room = CurrentRoom();
  if (room == nullptr) return;
  for (engine::MeshRenderer* renderer : room->GetComponentsInChildren<engine::MeshRenderer>(false)) {
    engine::Log::Info(std::to_string(renderer->object().layer()));
    // Only drawing is switched off; the object itself stays in the room, so SwicthPropsOn can
    // bring it back.
    if (IsProp(renderer->object())) renderer->SetEnabled(false);
  }
  RebuildRoomSurface();
}

void InputManager::SwicthPropsOn() {
  engine::Object* room = CurrentRoom();
  if (room == nullptr) return;
  // Passes true where SwicthPropsOff passes false, so the search also takes in inactive children.
  for (engine::MeshRenderer* renderer : room->GetComponentsInChildren<engine::MeshRenderer>(true))
    if (IsProp(renderer->object())) renderer->SetEnabled(true);
  RebuildRoomSurface();
}

}  // namespace game
