#pragma once
// A developer's jump to any room of any world: it rewrites the saved run position of a Normal run and
// reloads the game scene, which then builds that room. Meant for worlds from 1 on.
#include <string>

#include "engine/object/Component.h"

namespace game {

class RoomSkip : public engine::Component {
  ENGINE_TYPE(RoomSkip)
 public:
  void SkipRoom(int theme, int room, int isCleared);
  // The room identifier of the saved position (world, level, room), as its slot's type gives it.
  static std::string CorrectID();

  void OnDisable() override;
};

}  // namespace game
