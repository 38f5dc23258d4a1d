#pragma once
// The start-up scene: installs the tool layer's interface objects, runs the one-time move of the old level
// index to the world, waits for the device benchmark, loads the next scene behind a progress bar with its
// activation held back, waits while the publisher's update notice is open and then lets it in. A player
// who never completed a level goes straight to the game scene (the tutorial level), anyone else to the menu.
#include "engine/kernel/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Slider.h"
#include "publisher/RUZURE/UpdatePannel.h"

namespace game {

class LoadingScene : public engine::Component {
  ENGINE_TYPE(LoadingScene)
 public:
  static void Reflect(engine::FieldsBuilder<LoadingScene>& b);

  static constexpr const char* kPlayedV10Key = "PlayedV10.0";
  static constexpr float minProgress = 0.05f;

  engine::Ref<engine::Slider> progress;
  engine::Ref<RUZURE::UpdatePannel> updatePannel;
  engine::Ref<engine::Object> JMHTYSPanel;
  engine::Ref<engine::Object> JMUIManager;

  // Once per install (the flag "PlayedV10.0"): the level index of old saves becomes the world, and the
  // levels played count as completed. The menu runs it too, whichever scene comes first.
  static void MigrateLevelToWorld();
  // What the bar shows for a load's progress: at least minProgress, full once the load holds at 0.9.
  static float BarValue(float loadProgress);

  void OnCreate() override;
  void OnStart() override;

  void loadScene(int sceneIndex);

 private:
  engine::Routine LoadRoutine(int sceneIndex);
};

}  // namespace game
