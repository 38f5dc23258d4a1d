#pragma once
// The menu's reward bubbles: now and then, once the player has completed enough levels, a bubble drifts
// from one spawn point to another. One bubble at a time: the spawner stops while a bubble is on screen and
// starts again when it has gone.
#include <vector>

#include <glm/glm.hpp>

#include "economy/SeasonalEventManager.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"

namespace game {

class BubbleRewardPopup;
class BubbleScript;

class BubbleManager : public engine::Component {
  ENGINE_TYPE(BubbleManager)

 public:
  static void Reflect(engine::FieldsBuilder<BubbleManager>& b);

  static constexpr const char* kSpawnBubble = "SpawnBubble";

  static inline engine::Ref<BubbleManager> instance;

  std::vector<engine::Ref<engine::Object>> bubble;
  engine::Ref<engine::Object> seasonalBubble;
  std::vector<engine::Ref<engine::Object>> listSpawn;
  glm::vec2 timeMoving{6.0f, 9.0f};
  float chanceSpawn = 50.0f;
  glm::vec2 timeSpawn{10.0f, 20.0f};
  engine::Ref<BubbleRewardPopup> rewardPopup;
  int worldRequired = 1;

  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

  void StartSpawn();
  void StopSpawn();
  void SpawnBubble();
  void SetSeasonalContent(SeasonalEventType type, SeasonalEventMode mode);
  void OpenPopup(BubbleScript& from);
};

}  // namespace game
