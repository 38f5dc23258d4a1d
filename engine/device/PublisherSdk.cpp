/*
 * Answers the publisher SDK's calls from a configuration instead of a network: ads, purchases,
 * switches, links and analytics. A configuration is read into a fresh Config and swapped in whole.
 * Ads live in one slot per position, which requests start loading and Update, called from
 * Device::Poll, makes ready. Ad results, purchases and restores are answered through Device::Defer
 * and dropped if a Reset came between. With a data folder set, analytics events are appended to a
 * file and owned products are stored there.
 */
#include "engine/device/PublisherSdk.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/kernel/Files.h"
#include "engine/log/Log.h"

#ifndef VELMORAND_VERSION
// Used when the build does not define the version itself.
#define VELMORAND_VERSION "0.0.0"
#endif

namespace engine {

namespace {

using Json = nlohmann::json;
using SwitchValue = std::variant<bool, std::string, double>;

// This position follows its own rules in OpenAd and IsAdShown: it is shown without a result and
// counts as visible only once filled.
constexpr const char* kBanner = "banner";
constexpr double kMaxDelaySeconds = 3600;
constexpr std::size_t kMaxRecorded = 10000;

// What an ad position does; unset fields of a position fall back to the "ads" level.
struct AdSettings {
  std::optional<bool> fill;
  std::optional<double> fillDelaySeconds;
  std::optional<double> resultDelaySeconds;
  std::optional<AdOutcome> outcome;
  std::optional<int> rewardStatus;
  std::optional<int> minLevel;
};

// A product's own entry may leave either field unset, and PurchaseSetting then takes it from the
// general purchase settings.
struct PurchaseSettings {
  std::optional<PurchaseOutcome> outcome;
  std::optional<double> resultDelaySeconds;
};

// The initial values here are the built-in defaults. Each load starts from a new Config, so a key
// that is absent or refused keeps the value given here.
struct Config {
  std::string channel;
  std::string versionName = VELMORAND_VERSION;
  bool supportExit = false;
  std::string privacyPolicyUrl;
  std::string userAgreementUrl;
  PublisherUpdateInfo updateInfo;
  // The type held by a switch decides which CallActivity method can read it. The std::less<>
  // comparator lets a string_view be looked up without building a string.
  std::map<std::string, SwitchValue, std::less<>> switches = {
      {"LOGENABLE", false},        {"ISYUANS", false},       {"ISADDEBUG", false},
      {"ISDEBGMENU", false},       {"GetEmialState", false}, {"DebugVersions", std::string()},
      {"CameraMoveRateSpeed", 0.0}};
  std::map<std::string, std::string, std::less<>> customSwitches;
  double customSwitchDelaySeconds = 0;
  // Ads fill a second after being asked for and every shown ad is watched to the end, so a desktop run can
  // reach every rewarded path.
  AdSettings ads{true, 1.0, 0.0, AdOutcome::Completed, 0, 0};
  std::map<std::string, AdSettings, std::less<>> positions;
  // Every purchase goes through a second after it is asked, so a desktop run can buy every offer.
  PurchaseSettings purchases{PurchaseOutcome::Purchased, 1.0};
  double restoreDelaySeconds = 0.5;
  std::map<std::string, PurchaseSettings, std::less<>> products;
};

// An opened ad goes Idle, Loading, Ready, Showing and back to Idle. Banner and native ads stop at
// Ready, and their visibility is kept in AdSlot::shown instead.
enum class SlotState { Idle, Loading, Ready, Showing };

struct AdSlot {
  SlotState state = SlotState::Idle;
  // On the clock of Device::Now, and meaningful only while Loading.
  double readyAt = 0;
  bool shown = false;  // banner or native ad on screen
  AdRect rect;
  bool waitingToShow = false;  // native ad shown once it fills
  AdRect waitingRect;
};

struct SdkState {
  Config config;
  std::map<std::string, AdSlot, std::less<>> slots;
  std::vector<PublisherCall> calls;
  std::vector<AnalyticsEvent> events;
  std::filesystem::path dataFolder;
  bool writeFailureLogged = false;
  // Products bought as non-consumable, in the order they were bought; consumable purchases are not
  // remembered.
  std::vector<std::string> ownedProducts;
  // Raised by Reset. Deferred answers compare it with the value they captured and do nothing when
  // it has changed.
  std::uint64_t generation = 0;
};

SdkState& State() {
  static SdkState* state = new SdkState();
  return *state;
}

// Bounds a record list: at 10000 entries the oldest 5000 go before the new one is added, so a long
// session cannot grow it without end.
template <typename T>
void Append(std::vector<T>& list, T item) {
  if (list.size() >= kMaxRecorded) list.erase(list.begin(), list.begin() + kMaxRecorded / 2);
  list.push_back(std::move(item));
}

void Record(std::string operation, std::string_view argument = {}) {
  Append(State().calls, PublisherCall{std::move(operation), std::string(argument)});
}

// ---- configuration -------------------------------------------------------------------------------------

class ConfigReader {
 public:
  // One reader serves one load. origin appears in its messages, so a log line tells which file or
  // text the problem came from.
  explicit ConfigReader(std::string origin) : origin_(std::move(origin)) {}
  bool ok() const { return ok_; }

  // Reading goes on after a problem: the bad value is skipped, the remaining keys still apply, and
  // the load as a whole returns false.
  void Problem(const std::string& where, const std::string& what) {
    Log::Error("Publisher configuration " + origin_ + ": " + where + ": " + what + "; using the default");
    ok_ = false;
  }

  // An unknown key only warns and leaves ok() true, so a configuration with extra keys still
  // counts as good.
  void Unknown(const std::string& where) {
    Log::Warning("Publisher configuration " + origin_ + ": " + where + ": unknown key ignored");
  }

  // Like Bool and Delay below, this writes out only after the check has passed, so a refused value
  // leaves what was there.
  void String(const Json& value, const std::string& where, std::string& out) {
    if (!value.is_string()) return Problem(where, "expected a text");
    out = value.get<std::string>();
  }

  void Bool(const Json& value, const std::string& where, bool& out) {
    if (!value.is_boolean()) return Problem(where, "expected true or false");
    out = value.get<bool>();
  }

  void Delay(const Json& value, const std::string& where, double& out) {
    if (!value.is_number()) return Problem(where, "expected a number of seconds");
    double seconds = value.get<double>();
    // Both ends are allowed: 0 and 3600 pass, while 3600.5 is refused and the previous value
    // stays.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > kMaxDelaySeconds) {
      return Problem(where, "expected seconds between 0 and 3600");
    }
    out = seconds;
  }

  // Reads the general ad settings and, by calling itself, each position's. The inner call passes
  // allowPositions false, so a nested "positions" is reported as unknown and positions may be null
  // there.
  void Ads(const Json& value, const std::string& where, AdSettings& out, bool allowPositions,
           std::map<std::string, AdSettings, std::less<>>* positions) {
    if (!value.is_object()) return Problem(where, "expected an object");
    for (const auto& [key, item] : value.items()) {
      const std::string at = where + "." + key;
      if (key == "fill") {
        bool fill = true;
        Bool(item, at, fill);
        // Set only for a real boolean; otherwise the optional would be filled with the local true
        // and hide the fallback to the general level.
        if (item.is_boolean()) out.fill = fill;
      } else if (key == "fillDelaySeconds" || key == "resultDelaySeconds") {
        // Delay never accepts a negative number, so -1 still being here afterwards means that the
        // value was refused and the setting stays unset.
        double seconds = -1;
        Delay(item, at, seconds);
        if (seconds >= 0)
          (key == "fillDelaySeconds" ? out.fillDelaySeconds : out.resultDelaySeconds) = seconds;
      } else if (key == "outcome") {
        std::string text;
        String(item, at, text);
        // A value that is not a text was already reported by String, so the last branch complains
        // only about texts it does not know.
        if (text == "completed") {
          out.outcome = AdOutcome::Completed;
        } else if (text == "failed") {
          out.outcome = AdOutcome::Failed;
        } else if (text == "closed") {
          out.outcome = AdOutcome::Closed;
        } else if (item.is_string()) {
          Problem(at, "expected \"completed\", \"failed\" or \"closed\"");
        }
      } else if (key == "rewardStatus") {
        // The integer check comes first because get would throw on a text, and the range is tested
        // as long long so that a large number is not narrowed to int beforehand.
        if (!item.is_number_integer() || item.get<long long>() < 0 || item.get<long long>() > 4) {
          Problem(at, "expected an integer from 0 to 4");
        } else {
          out.rewardStatus = item.get<int>();
        }
      } else if (key == "minLevel") {
        // Values up to 1000000 are accepted, which fits an int.
        if (!item.is_number_integer() || item.get<long long>() < 0 || item.get<long long>() > 1000000) {
          Problem(at, "expected a non-negative integer");
        } else {
          out.minLevel = item.get<int>();
        }
      } else if (key == "positions" && allowPositions) {
        if (!item.is_object()) {
          Problem(at, "expected an object of positions");
          continue;
        }
        for (const auto& [name, settings] : item.items()) {
          // Starts with all fields unset, so whatever this position leaves out is taken from the
          // general ad settings at lookup.
          AdSettings position;
          Ads(settings, at + "." + name, position, false, nullptr);
          (*positions)[name] = position;
        }
      } else {
        Unknown(at);
      }
    }
  }

  // Applies the keys of the top-level object one by one. A bad value costs only its own setting,
  // and a root that is not an object leaves every default in place.
  void Read(const Json& root, Config& config) {
    if (!root.is_object()) return Problem("top level", "expected an object");
    for (const auto& [key, value] : root.items()) {
      if (key == "channel") {
        String(value, key, config.channel);
      } else if (key == "versionName") {
        String(value, key, config.versionName);
      } else if (key == "supportExit") {
        Bool(value, key, config.supportExit);
      } else if (key == "privacyPolicyUrl") {
        String(value, key, config.privacyPolicyUrl);
      } else if (key == "userAgreementUrl") {
        String(value, key, config.userAgreementUrl);
      } else if (key == "updateInfo") {
        UpdateInfo(value, config.updateInfo);
      } else if (key == "switches") {
        Switches(value, config.switches);
      } else if (key == "customSwitches") {
        if (!value.is_object()) {
          Problem(key, "expected an object of texts");
          continue;
        }
        for (const auto& [name, text] : value.items()) {
          std::string s;
          String(text, key + "." + name, s);
          // A refused entry is left out altogether instead of being stored as an empty text.
          if (text.is_string()) config.customSwitches[name] = s;
        }
      } else if (key == "customSwitchDelaySeconds") {
        Delay(value, key, config.customSwitchDelaySeconds);
      } else if (key == "ads") {
        Ads(value, key, config.ads, true, &config.positions);
      } else if (key == "purchases") {
        Purchases(value, key, config);
      } else {
        Unknown(key);
      }
    }
  }

 private:
  // Serves both the general purchase settings and a single product. A null config marks the
  // product case, where "restoreDelaySeconds" and "products" fall through to the unknown-key
  // warning and nesting ends.
  void Purchase(const Json& value, const std::string& where, PurchaseSettings& out, Config* config) {
    if (!value.is_object()) return Problem(where, "expected an object");
    for (const auto& [key, item] : value.items()) {
      const std::string at = where + "." + key;
      if (key == "outcome") {
        // A value that is not a text matches none of the outcomes, so wrong types and unknown
        // words share one message.
        const std::string text = item.is_string() ? item.get<std::string>() : std::string();
        if (text == "purchased") {
          out.outcome = PurchaseOutcome::Purchased;
        } else if (text == "failed") {
          out.outcome = PurchaseOutcome::Failed;
        } else if (text == "cancelled") {
          out.outcome = PurchaseOutcome::Cancelled;
        } else {
          Problem(at, "expected \"purchased\", \"failed\" or \"cancelled\"");
        }
      } else if (key == "resultDelaySeconds") {
        double seconds = -1;
        Delay(item, at, seconds);
        if (seconds >= 0) out.resultDelaySeconds = seconds;
      } else if (key == "restoreDelaySeconds" && config != nullptr) {
        // Writes straight to the setting, since Delay leaves the default alone when it refuses a
        // value.
        Delay(item, at, config->restoreDelaySeconds);
      } else if (key == "products" && config != nullptr) {
        if (!item.is_object()) {
          Problem(at, "expected an object of products");
          continue;
        }
        for (const auto& [id, settings] : item.items()) {
          // Fields the product does not set stay empty, so a product that gives only an outcome
          // keeps the general delay.
          PurchaseSettings product;
          Purchase(settings, at + "." + id, product, nullptr);
          config->products[id] = product;
        }
      } else {
        Unknown(at);
      }
    }
  }

  void Purchases(const Json& value, const std::string& where, Config& config) {
    Purchase(value, where, config.purchases, &config);
  }

  void UpdateInfo(const Json& value, PublisherUpdateInfo& info) {
    if (!value.is_object()) return Problem("updateInfo", "expected an object");
    // Each key is paired with a pointer to the member it fills, so supporting another text field
    // takes just one more row here.
    const std::pair<const char*, std::string PublisherUpdateInfo::*> fields[] = {
        {"server", &PublisherUpdateInfo::server},
        {"progressType", &PublisherUpdateInfo::progressType},
        {"flag", &PublisherUpdateInfo::flag},
        {"downurl", &PublisherUpdateInfo::downurl},
        {"domain", &PublisherUpdateInfo::domain},
        {"resultCode", &PublisherUpdateInfo::resultCode},
        {"notifyIcon", &PublisherUpdateInfo::notifyIcon},
        {"version", &PublisherUpdateInfo::version},
        {"tips", &PublisherUpdateInfo::tips}};
    for (const auto& [key, item] : value.items()) {
      bool known = false;
      for (const auto& [name, member] : fields) {
        if (key == name) {
          String(item, "updateInfo." + key, info.*member);
          known = true;
        }
      }
      if (!known) Unknown("updateInfo." + key);
    }
  }

  // Entries are added to the built-in switches or replace them, and may change their type. Giving
  // "LOGENABLE" the text "true" instead of the boolean makes CallActivityBool return false for it.
  void Switches(const Json& value, std::map<std::string, SwitchValue, std::less<>>& switches) {
    if (!value.is_object()) return Problem("switches", "expected an object");
    for (const auto& [name, item] : value.items()) {
      if (item.is_boolean()) {
        switches[name] = item.get<bool>();
      } else if (item.is_string()) {
        switches[name] = item.get<std::string>();
      } else if (item.is_number() && std::isfinite(item.get<double>())) {
        switches[name] = item.get<double>();
      } else {
        Problem("switches." + name, "expected true, false, a text or a number");
      }
    }
  }

  std::string origin_;
  bool ok_ = true;
};

// ---- ads -----------------------------------------------------------------------------------------------

template <typename T>
T Setting(std::string_view position, std::optional<T> AdSettings::*field) {
  // The position's own value wins if it is set, otherwise the general one is used. A position that
  // sets only fill to false still gets the general fillDelaySeconds, 1.0 by default.
  const Config& config = State().config;
  auto found = config.positions.find(position);
  if (found != config.positions.end() && (found->second.*field).has_value()) return *(found->second.*field);
  // Read without a check: Config gives every general ad field a value, and the reader only ever
  // replaces one with another. A new field in AdSettings needs a default there too.
  return *(config.ads.*field);
}

// Makes an idle slot on first use. References into a std::map survive later insertions, so callers
// may hold the result while other positions are added.
AdSlot& Slot(std::string_view position) {
  auto& slots = State().slots;
  auto found = slots.find(position);
  if (found == slots.end()) found = slots.emplace(std::string(position), AdSlot()).first;
  return found->second;
}

// Does nothing unless the slot is idle, so asking again does not push back a running load or
// disturb a ready ad. A load started at time 10 with a delay of 1 has readyAt 11 and becomes ready
// at the first Update from then on.
void StartLoading(std::string_view position, AdSlot& slot) {
  if (slot.state != SlotState::Idle || !Setting(position, &AdSettings::fill)) return;
  slot.state = SlotState::Loading;
  slot.readyAt = Device::Now() + Setting(position, &AdSettings::fillDelaySeconds);
}

// Clearing the waiting flag stops Update from showing the ad again on each later frame.
void ShowNative(AdSlot& slot, const AdRect& rect) {
  slot.shown = true;
  slot.rect = rect;
  slot.waitingToShow = false;
}

// ---- analytics -----------------------------------------------------------------------------------------

void WriteEvent(const AnalyticsEvent& event) {
  SdkState& s = State();
  // The event goes into memory first, so it can be read back through AnalyticsEvents even without
  // a data folder or when the write fails.
  Append(s.events, event);
  if (s.dataFolder.empty()) return;

  // The ordered type keeps keys in the order they are added, so every line of the file begins with
  // the same four.
  nlohmann::ordered_json line;
  line["time"] =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  line["realtime"] = event.realtime;
  line["type"] = event.type;
  line["name"] = event.name;
  if (event.type == "level_finish" || event.type == "level_fail") line["score"] = event.score;
  if (event.type == "event") {
    nlohmann::ordered_json attributes = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.attributes) attributes[key] = value;
    line["attributes"] = std::move(attributes);
  }
  // Attribute texts come from game data; bad UTF-8 is replaced rather than failing the whole line.
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

  // Opened in append mode for each event and flushed, so lines from earlier runs stay and each
  // event reaches the file as it happens.
  std::ofstream out(s.dataFolder / PublisherSdk::kAnalyticsFileName, std::ios::app | std::ios::binary);
  out << text << '\n';
  out.flush();
  // One warning is enough until SetDataFolder clears the flag; without it a full disk would log
  // once per event. Later events still try to write.
  if (!out && !s.writeFailureLogged) {
    Log::Warning("Analytics could not be written to " +
                 (s.dataFolder / PublisherSdk::kAnalyticsFileName).string() +
                 "; events are kept in memory only");
    s.writeFailureLogged = true;
  }
}

AnalyticsEvent MakeEvent(std::string type, std::string_view name) {
  AnalyticsEvent event;
  event.type = std::move(type);
  event.name = std::string(name);
  event.realtime = Device::Now();
  return event;
}

// The request is recorded even when there is no address to open, so the call can be seen either
// way.
void OpenConfiguredUrl(const char* operation, const std::string& url) {
  Record(operation, url);
  if (url.empty()) {
    Log::Info(std::string(operation) + ": no address configured");
    return;
  }
  Application::OpenURL(url);
}

// The pointer leads into the current configuration and is good only until that is replaced, so
// callers use it at once.
const SwitchValue* FindSwitch(std::string_view name) {
  const auto& switches = State().config.switches;
  auto found = switches.find(name);
  return found == switches.end() ? nullptr : &found->second;
}

// ---- purchases ----------------------------------------------------------------------------------------

template <typename T>
T PurchaseSetting(std::string_view productId, std::optional<T> PurchaseSettings::*field) {
  // Same fallback as for ads: the product's own value first, then the general purchase value,
  // which Config always sets.
  const Config& config = State().config;
  auto found = config.products.find(productId);
  if (found != config.products.end() && (found->second.*field).has_value()) return *(found->second.*field);
  return *(config.purchases.*field);
}

bool Owned(std::string_view productId) {
  for (const std::string& id : State().ownedProducts)
    if (id == productId) return true;
  return false;
}

void StoreOwned() {
  const SdkState& s = State();
  // Without a data folder, ownership lasts only as long as this state does.
  if (s.dataFolder.empty()) return;
  // The whole list is written each time, as an object with the single key "owned", which is the
  // shape LoadOwned checks for.
  Json doc = {{"owned", s.ownedProducts}};
  Files::WriteAll(s.dataFolder / PublisherSdk::kPurchasesFileName, doc.dump());
}

// A file that cannot be read as the list it should be is moved aside: the store then remembers nothing, and
// the damaged copy is kept for whoever looks into it.
void LoadOwned() {
  SdkState& s = State();
  // Cleared before reading, so products from a folder used earlier do not carry over, even when
  // the new one has no file.
  s.ownedProducts.clear();
  const std::filesystem::path file = s.dataFolder / PublisherSdk::kPurchasesFileName;
  std::optional<std::string> text = Files::ReadText(file);
  if (!text) return;
  // With exceptions turned off, bad JSON gives a discarded value; it is not an object, so the
  // check below catches it.
  Json doc = Json::parse(*text, nullptr, false);
  bool ok = doc.is_object() && doc.contains("owned") && doc["owned"].is_array();
  if (ok) {
    // All ids are checked before the first one is taken, so a damaged list is refused as a whole
    // and never half loaded.
    for (const Json& id : doc["owned"]) ok = ok && id.is_string();
  }
  if (!ok) {
    Log::Error("Purchases file " + file.string() + " is damaged; the store starts with nothing bought");
    Files::KeepAside(file);
    return;
  }
  for (const Json& id : doc["owned"]) s.ownedProducts.push_back(id.get<std::string>());
}

}  // namespace

// ---- configuration -------------------------------------------------------------------------------------

bool PublisherSdk::Configure(const std::filesystem::path& path) {
  // The error_code overloads report failures here instead of throwing, so a bad path ends in the
  // defaults and a false result.
  std::error_code error;
  const std::string origin = path.string();
  if (!std::filesystem::is_regular_file(path, error)) {
    Log::Error("Publisher configuration " + origin + ": not a readable file; using the built-in defaults");
    UseDefaults();
    return false;
  }
  // The size is checked before anything is read, so an oversized file is not pulled into memory.
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > kMaxConfigBytes) {
    Log::Error("Publisher configuration " + origin + ": larger than 1 MiB; using the built-in defaults");
    UseDefaults();
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    Log::Error("Publisher configuration " + origin + ": could not be read; using the built-in defaults");
    UseDefaults();
    return false;
  }
  return ConfigureFromText(text.str(), origin);
}

bool PublisherSdk::ConfigureFromText(std::string_view json, std::string_view origin) {
  // Parsing without exceptions marks broken JSON as discarded, which is told apart from valid JSON
  // with wrong values: the first gives pure defaults, the second keeps its good keys.
  Json root = Json::parse(json.begin(), json.end(), nullptr, false);
  Config config;
  if (root.is_discarded()) {
    Log::Error("Publisher configuration " + std::string(origin) +
               ": not valid JSON; using the built-in defaults");
    UseDefaults();
    return false;
  }
  ConfigReader reader{std::string(origin)};
  reader.Read(root, config);
  // Replaces the earlier configuration completely; two loads do not merge. Slots already loading
  // keep the readyAt they were given.
  State().config = std::move(config);
  return reader.ok();
}

void PublisherSdk::UseDefaults() {
  State().config = Config();
}

bool PublisherSdk::SetDataFolder(const std::filesystem::path& folder) {
  SdkState& s = State();
  // A newly chosen folder may log its own write failure once.
  s.writeFailureLogged = false;
  // An empty path turns file output off and counts as success. Products already owned stay in
  // memory.
  if (folder.empty()) {
    s.dataFolder.clear();
    return true;
  }
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    Log::Error("Analytics folder " + folder.string() + " is not a folder; events are kept in memory only");
    s.dataFolder.clear();
    return false;
  }
  s.dataFolder = folder;
  // The folder's stored list takes the place of whatever was owned before the call.
  LoadOwned();
  return true;
}

// ---- ads -----------------------------------------------------------------------------------------------

void PublisherSdk::RequestAd(std::string_view position) {
  StartLoading(position, Slot(position));
}

bool PublisherSdk::IsAdReady(std::string_view position) {
  AdSlot& slot = Slot(position);
  // Asking is enough to start a load, so polling this method alone will bring an ad in. Even with
  // a fill delay of 0 the answer is false until the next Update has run.
  StartLoading(position, slot);
  return slot.state == SlotState::Ready;
}

void PublisherSdk::OpenAd(std::string_view position, AdCallback callback) {
  Record("OpenAd", position);
  AdSlot& slot = Slot(position);
  if (position == kBanner) {
    // The banner shows once it fills and stays until closed; it reports nothing.
    slot.shown = true;
    StartLoading(position, slot);
    return;
  }
  if (slot.state != SlotState::Ready) {
    // An ad that is not ready starts loading for a later try. The callback runs at once, inside
    // this call, and gets a null param.
    StartLoading(position, slot);
    if (callback) callback(AdResult::NotReady, nullptr);
    return;
  }
  // While Showing, the slot is neither ready nor able to load, so a second OpenAd before the
  // result gets NotReady.
  slot.state = SlotState::Showing;
  AdParam param;
  // The outcome is settled on opening; a configuration loaded before the result arrives does not
  // change it.
  param.outcome = Setting(position, &AdSettings::outcome);
  if (param.outcome == AdOutcome::Completed) {
    param.rewardStatus = static_cast<AdRewardStatus>(Setting(position, &AdSettings::rewardStatus));
  }
  // Only a completed ad reports Success. Closing early and failing both give Failed, and
  // param.outcome tells them apart.
  const AdResult result = param.outcome == AdOutcome::Completed ? AdResult::Success : AdResult::Failed;
  const std::uint64_t generation = State().generation;
  Device::Defer(Setting(position, &AdSettings::resultDelaySeconds),
                [generation, name = std::string(position), param, result, callback = std::move(callback)] {
                  if (State().generation != generation) return;
                  AdSlot& shownSlot = Slot(name);
                  // The slot is freed and starts loading again before the callback runs, so the
                  // callback sees the next ad on its way and may safely ask for it.
                  shownSlot.state = SlotState::Idle;
                  StartLoading(name, shownSlot);
                  // param is the lambda's own copy, so the pointer is valid only during the
                  // callback.
                  if (callback) callback(result, &param);
                });
}

void PublisherSdk::CloseAd(std::string_view position) {
  Record("CloseAd", position);
  AdSlot& slot = Slot(position);
  // Hides the ad and cancels a pending show, but leaves the load state alone: a filled ad stays
  // Ready and can be shown again without a new wait.
  slot.shown = false;
  slot.waitingToShow = false;
}

bool PublisherSdk::IsAdBeOpenInLevel(std::string_view position, int level) {
  // The minimum level itself counts as open. With the default of 0, every level from 0 up does.
  return level >= Setting(position, &AdSettings::minLevel);
}

void PublisherSdk::OpenYsAd(const AdRect& rect, std::string_view position) {
  Record("OpenYsAd", position);
  AdSlot& slot = Slot(position);
  // If the ad is not ready this only starts the load; unlike OpenYsAdWhenReady, it does not show
  // the ad once it fills.
  StartLoading(position, slot);
  if (slot.state == SlotState::Ready) ShowNative(slot, rect);
}

void PublisherSdk::OpenYsAdWhenReady(const AdRect& rect, std::string_view position) {
  AdSlot& slot = Slot(position);
  // Checked before recording, so a repeated request leaves no entry and the first rectangle stays
  // in force.
  if (slot.waitingToShow) {
    Log::Warning("Don't open same positionName repeated!");
    return;
  }
  Record("OpenYsAdWhenReady", position);
  StartLoading(position, slot);
  if (slot.state == SlotState::Ready) {
    ShowNative(slot, rect);
  } else {
    slot.waitingToShow = true;
    slot.waitingRect = rect;
  }
}

bool PublisherSdk::IsAdShown(std::string_view position) {
  // Looks the slot up without Slot(), so merely asking does not create one.
  const auto& slots = State().slots;
  auto found = slots.find(position);
  if (found == slots.end()) return false;
  const AdSlot& slot = found->second;
  // Opening marks the banner as shown right away, but it is visible only when it has filled too.
  if (position == kBanner) return slot.shown && slot.state == SlotState::Ready;
  return slot.shown || slot.state == SlotState::Showing;
}

void PublisherSdk::Update(double now) {
  for (auto& [position, slot] : State().slots) {
    // This step comes first so that an ad which fills now and has a show waiting appears in the
    // same Update, not a frame later. Device::Poll calls it before running callbacks, which
    // therefore see the new states.
    if (slot.state == SlotState::Loading && now >= slot.readyAt) slot.state = SlotState::Ready;
    if (slot.waitingToShow && slot.state == SlotState::Ready) ShowNative(slot, slot.waitingRect);
  }
}

// ---- purchases -----------------------------------------------------------------------------------------

void PublisherSdk::Purchase(std::string_view productId, bool consumable, PurchaseCallback done) {
  Record("Purchase", productId);
  // Fixed when the purchase is asked for, like the delay, so a configuration loaded meanwhile does
  // not affect it.
  PurchaseOutcome outcome = PurchaseSetting(productId, &PurchaseSettings::outcome);
  // Only non-consumable products can be refused as owned. The refusal still arrives through the
  // callback after the usual delay, as Failed.
  if (!consumable && Owned(productId)) {
    Log::Warning("Purchase of " + std::string(productId) + " refused: it is owned already");
    outcome = PurchaseOutcome::Failed;
  }
  const std::uint64_t generation = State().generation;
  Device::Defer(PurchaseSetting(productId, &PurchaseSettings::resultDelaySeconds),
                [generation, id = std::string(productId), consumable, outcome, done = std::move(done)] {
                  if (State().generation != generation) return;
                  // Ownership is checked again because two purchases of one product can be under
                  // way together, both asked for before either was answered. The second then adds
                  // no duplicate.
                  if (outcome == PurchaseOutcome::Purchased && !consumable && !Owned(id)) {
                    State().ownedProducts.push_back(id);
                    // Stored before the callback runs, so the list is already up to date when the
                    // caller is told of the purchase.
                    StoreOwned();
                  }
                  if (done) done(outcome);
                });
}

void PublisherSdk::RestorePurchases(RestoreCallback done) {
  Record("RestorePurchases");
  const std::uint64_t generation = State().generation;
  Device::Defer(State().config.restoreDelaySeconds, [generation, done = std::move(done)] {
    if (State().generation != generation) return;
    // The list is read when the answer runs, so a purchase completed during the delay is included.
    if (done) done(State().ownedProducts);
  });
}

std::vector<std::string> PublisherSdk::OwnedProducts() {
  return State().ownedProducts;
}

// ---- core ----------------------------------------------------------------------------------------------

std::string PublisherSdk::GetChannel() {
  return State().config.channel;
}

std::string PublisherSdk::GetVerName() {
  return State().config.versionName;
}

std::string PublisherSdk::GetCustomSwitch(std::string_view key) {
  const Config& config = State().config;
  // Imitates switches that arrive late: with a delay of 5, every key gives an empty text until the
  // device clock reaches 5, just as an unknown key does.
  if (Device::Now() < config.customSwitchDelaySeconds) return {};
  auto found = config.customSwitches.find(key);
  return found == config.customSwitches.end() ? std::string() : found->second;
}

PublisherUpdateInfo PublisherSdk::GetUpdateInfo() {
  return State().config.updateInfo;
}

void PublisherSdk::OpenUrl(std::string_view url) {
  // Recorded and passed on as given, with no check for an empty address, unlike the two configured
  // links below.
  Record("OpenUrl", url);
  Application::OpenURL(url);
}

void PublisherSdk::OpenPrivacyPolicy() {
  OpenConfiguredUrl("OpenPrivacyPolicy", State().config.privacyPolicyUrl);
}

void PublisherSdk::OpenUserAgreementByWeb() {
  OpenConfiguredUrl("OpenUserAgreementByWeb", State().config.userAgreementUrl);
}

void PublisherSdk::ShowQHDebugDialog() {
  Record("ShowQHDebugDialog");
  Log::Info("Publisher debug dialog requested");
}

// ---- analytics -----------------------------------------------------------------------------------------

void PublisherSdk::TJCustomEvent(std::string_view name) {
  // An event without attributes takes the same path and is written with an empty "attributes"
  // object.
  TJCustomEvent(name, {});
}

void PublisherSdk::TJCustomEvent(std::string_view name, const AnalyticsAttributes& attributes) {
  AnalyticsEvent event = MakeEvent("event", name);
  event.attributes = attributes;
  WriteEvent(event);
}

void PublisherSdk::StartLevel(std::string_view levelId) {
  // Level events carry the level id as their name; only the finish and fail kinds have a score in
  // the file.
  WriteEvent(MakeEvent("level_start", levelId));
}

void PublisherSdk::FinishLevel(std::string_view levelId, std::string_view score) {
  AnalyticsEvent event = MakeEvent("level_finish", levelId);
  // The score is kept as the text it was given, and is written to the file as a text, not a
  // number.
  event.score = std::string(score);
  WriteEvent(event);
}

void PublisherSdk::FailLevel(std::string_view levelId, std::string_view score) {
  AnalyticsEvent event = MakeEvent("level_fail", levelId);
  event.score = std::string(score);
  WriteEvent(event);
}

const std::vector<AnalyticsEvent>& PublisherSdk::AnalyticsEvents() {
  return State().events;
}

// ---- exit ----------------------------------------------------------------------------------------------

bool PublisherSdk::IsSupportExit() {
  return State().config.supportExit;
}

void PublisherSdk::OpenExitGame() {
  Record("OpenExitGame");
}

void PublisherSdk::OpenMoreGame() {
  Record("OpenMoreGame");
}

void PublisherSdk::ApplicationExit() {
  // Recorded before Quit is called, so the entry is there whatever quitting does.
  Record("ApplicationExit");
  Application::Quit();
}

// ---- activity switches ---------------------------------------------------------------------------------

bool PublisherSdk::CallActivityBool(std::string_view name) {
  // A switch that is missing or holds another type reads as false. The type test comes before
  // std::get, which would throw on a mismatch.
  const SwitchValue* value = FindSwitch(name);
  return value != nullptr && std::holds_alternative<bool>(*value) && std::get<bool>(*value);
}

std::string PublisherSdk::CallActivityText(std::string_view name) {
  const SwitchValue* value = FindSwitch(name);
  // No conversion is made: a switch holding a number or a boolean gives an empty text here.
  return value != nullptr && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value)
                                                                         : std::string();
}

double PublisherSdk::CallActivityFloat(std::string_view name) {
  const SwitchValue* value = FindSwitch(name);
  // Whole numbers from the configuration are stored as double too, so 3 and 3.0 both read as 3.0,
  // while the text "3" gives 0.
  return value != nullptr && std::holds_alternative<double>(*value) ? std::get<double>(*value) : 0.0;
}

const std::vector<PublisherCall>& PublisherSdk::Calls() {
  return State().calls;
}

void PublisherSdk::ClearRecords() {
  // Clears only what is kept in memory; lines already in the analytics file, ad slots and owned
  // products stay.
  State().calls.clear();
  State().events.clear();
}

void PublisherSdk::Reset() {
  // Kept across the wipe and raised, so ad, purchase and restore answers queued before it no
  // longer match. Files in the data folder are not touched, but the folder must be set again.
  const std::uint64_t generation = State().generation + 1;
  State() = SdkState();
  State().generation = generation;
}

}  // namespace engine
