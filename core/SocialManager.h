#pragma once
// The social-login hook: while the platform's social overlay hides the game, game time stops.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class SocialManager : public engine::Component {
 public:
  ENGINE_TYPE(SocialManager)

 public:
  static inline engine::Ref<SocialManager> Instance;

  void OnCreate() override;
  void OnDestroy() override;

  void InitCallback() {}
  // Time scale 1 when the game is shown again, 0 while it is hidden behind the overlay.
  void OnGameShown(bool isGameShown);
};

// Asks the store for a review; this build has no store to ask, so the routine ends at once.
class AndroidReviewManager : public engine::Component {
 public:
  ENGINE_TYPE(AndroidReviewManager)

 public:
  static inline engine::Ref<AndroidReviewManager> instance;

  void OnCreate() override;
  void OnDestroy() override;
  void RequestStoreReview();
};

}  // namespace game
