#pragma once
// The key-value store keys that belong to one run. Each exists once per mode: read and write them through
// GameManager::ModeKey.
namespace game::RunKeys {

inline constexpr const char* kHasClearedRoom = "HasClearedRoom";
inline constexpr const char* kCurrentRoomIndex = "CurrentRoomIndex";
inline constexpr const char* kCurrentRoomID = "CurrentRoomID";
inline constexpr const char* kEnemiesKilled = "EnemiesKilled";
inline constexpr const char* kGoldFound = "GoldFound";
inline constexpr const char* kHasAppliedDivision = "HasAppliedDivision";
inline constexpr const char* kTMPCurrency = "TMPCurrency";
inline constexpr const char* kHasRevived = "HasRevived";
inline constexpr const char* kCurrencyMultiplier = "CurrencyMultiplier";
inline constexpr const char* kFirstLaunch = "FirstLaunch";
inline constexpr const char* kRoomRewardClaimed = "RoomRewardClaimed";

}  // namespace game::RunKeys
