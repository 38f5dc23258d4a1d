#pragma once
// The game's door to the publisher's ads. Every call goes straight to the device layer's publisher SDK; the
// SDK records each one, so callers are tested against what they asked for. Results come back later on the
// main thread, never inside OpenAd (a position that is not ready is the one exception: it is answered at
// once).
#include <functional>
#include <string_view>

#include "engine/device/PublisherSdk.h"

namespace game::Zq {

using ADResult = engine::AdResult;
using ADParam = engine::AdParam;
using ADRewardStatus = engine::AdRewardStatus;
using ADRect = engine::AdRect;

class ADManager {
 public:
  // Called once per OpenAd; the parameter is null when the result is NotReady. Callers read Success as
  // watched.
  using ADCallback = std::function<void(ADResult result, const ADParam* param)>;
  using ADStartCallback = std::function<void()>;

  // The one manager of the process, made on first use.
  static ADManager* Instance();

  void OpenAd(std::string_view position, ADCallback callback = nullptr,
              ADStartCallback startCallback = nullptr);
  bool IsAdReady(std::string_view position);
  void CloseAd(std::string_view position);
  // Whether the interstitial of the position may show at this 1-based level.
  bool IsAdBeOpenInLevel(std::string_view position, int level);
  void OpenYsAd(const ADRect& rect, std::string_view position);
  // A second call for a position still waiting is ignored with a warning.
  void OpenYsAdWhenReady(const ADRect& rect, std::string_view position);
};

}  // namespace game::Zq
