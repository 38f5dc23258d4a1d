#pragma once
// Attribution hooks. This build reports to no attribution service, so every hook is empty and callers rely
// on nothing; the hooks stay so that the places that report keep their calls. No event tokens are held.
#include <string_view>

namespace game {

class SDKEventManager {
 public:
  static void LevelStarted() {}
  static void LevelSucceed() {}
  static void LevelFailed() {}
  static void RoomComplete(int /*currentWorld*/, int /*currentRoom*/) {}
  static void CustomEvent(std::string_view /*eventName*/) {}
  static void InterstitialShowed(int /*count*/, std::string_view /*adUnit*/) {}
  static void RewardedShowed(std::string_view /*type*/, int /*count*/, std::string_view /*adUnit*/) {}
  static void RewardedWatched(std::string_view /*type*/, std::string_view /*adUnit*/, int /*count*/) {}
  static void RewardedStopped(std::string_view /*type*/) {}
  static void LotteryReward(std::string_view /*type*/, std::string_view /*reward*/) {}
  static void LimitedAdTracking(bool /*status*/) {}
  static void AdRevenue(std::string_view /*adUnit*/) {}
};

}  // namespace game
