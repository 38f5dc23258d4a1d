#pragma once
// The shop's rewarded-video gems: 10 gems a video, at most five a day and one an hour, both timed on the
// network clock. The count and the cooldown survive restarts through their keys; a new network day clears
// them when the block is next shown.
#include "engine/kernel/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/time/DateTime.h"
#include "engine/ui/TextBase.h"

namespace game {

class IsReadyVideo;

class Shop_GetGems_Video : public engine::Component {
  ENGINE_TYPE(Shop_GetGems_Video)
 public:
  static void Reflect(engine::FieldsBuilder<Shop_GetGems_Video>& b);

  static constexpr const char* kTimeKey = "DAYTIMESHOP";
  static constexpr const char* kStateKey = "DAYSTATESHOP";
  static constexpr const char* kCountKey = "DAYNUMSHOP";
  static constexpr int kGemsPerVideo = 10;
  static constexpr int kVideosPerDay = 5;
  static constexpr const char* kTimeFormat = "yyyy-MM-ddTHH:mm:ss";

  engine::Ref<IsReadyVideo> addGems;
  engine::Ref<engine::TextBase> textTime;
  engine::Ref<engine::Object> succeed;
  int dayNum = 0;
  engine::DateTime currentTime;

  static bool isTimeState();
  static void SetIsTimeState(bool state);

  void OnStart() override;
  void OnEnable() override;

  // The video's answer.
  void Reward(bool watched);
  void SetisTimeState(bool s);
  void DeletePrefs();
  void SetSucceed(bool value);

 private:
  engine::Routine Cooldown();
};

}  // namespace game
