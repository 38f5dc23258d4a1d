#pragma once
// A chest on a room's floor that the hero shoots open: every hit of the hero's own bullets counts, the chest
// swells a little with each, and it opens at the count it needs. What it holds and its burst into pickups
// come with the room's chest spawners.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class Chest : public engine::Component {
  ENGINE_TYPE(Chest)

 public:
  static void Reflect(engine::FieldsBuilder<Chest>& b);

  int hitsNeeded = 4;
  engine::Ref<engine::Object> model;
  bool isOpen = false;
  int hitsTaken = 0;

  void OnContactEnter(const engine::Contact& contact) override;
  // One hit of the hero's bullets; nothing once open.
  void TakeHit();
  // Once: the chest is open and counted for the achievements.
  void Open();
};

}  // namespace game
