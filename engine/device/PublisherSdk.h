#pragma once
// Stand-in for the publisher's SDK: ads, core answers (channel, version, remote switches, update info),
// analytics, exit and the activity switches. It answers from a JSON configuration (built-in defaults
// otherwise), simulates ads filling after a delay and showing with a configured outcome, and records every
// action. Ad results come back on a later Device::Poll, never inside the call that showed the ad.
//
// Configuration (every key optional; see the defaults in PublisherSdk.cpp):
// {
//   "channel": "", "versionName": "<build version>", "supportExit": false,
//   "privacyPolicyUrl": "", "userAgreementUrl": "",
//   "updateInfo": {"server": "", "progressType": "", "flag": "", "downurl": "", "domain": "",
//                  "resultCode": "", "notifyIcon": "", "version": "", "tips": ""},
//   "switches": {"LOGENABLE": false, "ISADDEBUG": false, "DebugVersions": "", "CameraMoveRateSpeed": 0},
//   "customSwitches": {"vlogo": "0"}, "customSwitchDelaySeconds": 0,
//   "ads": {"fill": true, "fillDelaySeconds": 1, "resultDelaySeconds": 0,
//           "outcome": "completed" | "failed" | "closed", "rewardStatus": 0, "minLevel": 0,
//           "positions": {"<position>": {same keys as "ads" except "positions"}}},
//   "purchases": {"outcome": "purchased" | "failed" | "cancelled", "resultDelaySeconds": 1,
//                 "restoreDelaySeconds": 0.5,
//                 "products": {"<product id>": {"outcome": ..., "resultDelaySeconds": ...}}}
// }
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class AdResult { NotReady = -1, Success = 0, Failed = 1 };
enum class AdRewardStatus { NoReward = 0, Plaque = 1, Stage1 = 2, Stage2 = 3, Stage3 = 4 };
// How a shown ad ended: watched to the end, failed to play, or closed by the player before the end.
enum class AdOutcome { Completed, Failed, Closed };

struct AdParam {
  AdRewardStatus rewardStatus = AdRewardStatus::NoReward;
  AdOutcome outcome = AdOutcome::Completed;
  AdRewardStatus GetRewardStatus() const { return rewardStatus; }
};

// Called once per OpenAd. The parameter is null when the result is NotReady.
using AdCallback = std::function<void(AdResult result, const AdParam* param)>;

// How a purchase ended: paid, refused by the store, or abandoned by the player.
enum class PurchaseOutcome { Purchased, Failed, Cancelled };
using PurchaseCallback = std::function<void(PurchaseOutcome outcome)>;
using RestoreCallback = std::function<void(const std::vector<std::string>& ownedProducts)>;

struct AdRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

struct PublisherUpdateInfo {
  std::string server;
  std::string progressType;
  std::string flag;
  std::string downurl;
  std::string domain;
  std::string resultCode;
  std::string notifyIcon;
  std::string version;
  std::string tips;
};

using AnalyticsAttributes = std::vector<std::pair<std::string, std::string>>;

struct AnalyticsEvent {
  std::string type;  // "event", "level_start", "level_finish" or "level_fail"
  std::string name;  // the event's name, or the level id for the level types
  AnalyticsAttributes attributes;
  std::string score;  // level finish and fail only
  double realtime = 0;
};

struct PublisherCall {
  std::string operation;  // "OpenAd", "CloseAd", "OpenYsAd", "OpenYsAdWhenReady", "OpenUrl", ...
  std::string argument;   // position, address or empty
};

class PublisherSdk {
 public:
  static constexpr const char* kAnalyticsFileName = "analytics.jsonl";
  // The products the store remembers as bought, kept beside the analytics.
  static constexpr const char* kPurchasesFileName = "purchases.json";
  static constexpr std::size_t kMaxConfigBytes = 1024 * 1024;

  // Loads the configuration from a JSON file. On a missing or damaged file, or a value of the wrong kind,
  // the error is logged and the built-in default stands for what could not be read; returns false then.
  static bool Configure(const std::filesystem::path& path);
  static bool ConfigureFromText(std::string_view json, std::string_view origin = "publisher configuration");
  static void UseDefaults();

  // Folder where analytics events are appended to kAnalyticsFileName and the store keeps the products bought
  // (kPurchasesFileName, read back here); it must exist. Empty: memory only.
  static bool SetDataFolder(const std::filesystem::path& folder);

  // Ads. Asking about a position starts loading it; it is ready once the fill delay has passed.
  static void RequestAd(std::string_view position);
  static bool IsAdReady(std::string_view position);
  // A position other than "banner" that is not ready is answered at once with NotReady. A ready one shows,
  // and its result arrives on a later Poll (after the configured result delay); the position then reloads.
  // "banner" takes no callback: it is shown until closed.
  static void OpenAd(std::string_view position, AdCallback callback = nullptr);
  // Hides the position's banner or native ad and cancels its pending show-when-ready. A full-screen ad
  // already showing still reports its result.
  static void CloseAd(std::string_view position);
  static bool IsAdBeOpenInLevel(std::string_view position, int level);
  static void OpenYsAd(const AdRect& rect, std::string_view position);
  static void OpenYsAdWhenReady(const AdRect& rect, std::string_view position);
  // Whether a banner or native ad of the position is on screen, or a full-screen one is showing.
  static bool IsAdShown(std::string_view position);

  // Purchases. The answer comes on a later Poll with the configured outcome, never inside the call. A product
  // bought that is not consumable is remembered from then on (in the data folder, when one is set), as a
  // store remembers it across launches; asking for it again answers Purchased without charging twice.
  static void Purchase(std::string_view productId, bool consumable, PurchaseCallback done);
  // The products remembered as bought, answered on a later Poll as a store's restore is.
  static void RestorePurchases(RestoreCallback done);
  static std::vector<std::string> OwnedProducts();

  // Core.
  static std::string GetChannel();
  static std::string GetVerName();
  // Blank for an unknown key, and for every key until the configured delay has passed since start-up.
  static std::string GetCustomSwitch(std::string_view key);
  static PublisherUpdateInfo GetUpdateInfo();
  static void OpenUrl(std::string_view url);
  static void OpenPrivacyPolicy();
  static void OpenUserAgreementByWeb();
  static void ShowQHDebugDialog();

  // Analytics.
  static void TJCustomEvent(std::string_view name);
  static void TJCustomEvent(std::string_view name, const AnalyticsAttributes& attributes);
  static void StartLevel(std::string_view levelId);
  static void FinishLevel(std::string_view levelId, std::string_view score);
  static void FailLevel(std::string_view levelId, std::string_view score);
  static const std::vector<AnalyticsEvent>& AnalyticsEvents();

  // Exit and more games.
  static bool IsSupportExit();
  static void OpenExitGame();
  static void OpenMoreGame();
  // Ends the application (through Application::Quit).
  static void ApplicationExit();

  // Activity switches by name ("LOGENABLE", "ISADDEBUG", "DebugVersions", ...): false, "" or 0 when the name
  // is unknown or holds another kind of value.
  static bool CallActivityBool(std::string_view name);
  static std::string CallActivityText(std::string_view name);
  static double CallActivityFloat(std::string_view name);

  static const std::vector<PublisherCall>& Calls();
  static void ClearRecords();

 private:
  friend class Device;
  static void Update(double now);
  static void Reset();
};

}  // namespace engine
