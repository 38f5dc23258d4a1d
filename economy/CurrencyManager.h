#pragma once
// The wallet: gold, gems and the seasonal currency of the running event, and the run gold picked up in a run
// until it is banked. It is the only place balances change: every grant goes through AddCurrency, every
// spend through RemoveCurrency. Balances live in the store through ZqPlayerPrefs ("TotalCurrencyKey",
// "TotalHardCurrencyKey", "TotalSeasonalCurrencyKey_" + the event number as two digits); gold is kept within
// 0..maxCurrency, gems and the seasonal currency are not bounded. It also owns the counters of the screen,
// which count up to a new balance, and the icons that fly from a reward to the counters.
//
// A grant with flying icons credits each icon's share as it lands. What has not landed when the wallet goes
// away (a scene change) or the application quits is added to the stored balance then, so nothing granted is
// lost; the remainder that is not carried by an icon is stored at once.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "economy/SeasonalEventManager.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"

namespace game {

enum class CurrencyType { Soft = 0, Hard = 1, Seasonal = 2 };

class CurrencyManager : public engine::Component {
  ENGINE_TYPE(CurrencyManager)
 public:
  static void Reflect(engine::FieldsBuilder<CurrencyManager>& b);

  static constexpr const char* kGoldKey = "TotalCurrencyKey";
  static constexpr const char* kGemsKey = "TotalHardCurrencyKey";
  // Followed by the event's number as two digits ("TotalSeasonalCurrencyKey_01").
  static constexpr const char* kSeasonalKey = "TotalSeasonalCurrencyKey_";
  static constexpr const char* kRunGoldKey = "TMPCurrency";
  static constexpr const char* kDivisionKey = "HasAppliedDivision";
  static constexpr int kMaxFlyingIcons = 30;

  static inline engine::Ref<CurrencyManager> Instance;

  std::string SeasonalCurrencyAmountKey;
  engine::Ref<engine::Object> goldImage;
  engine::Ref<engine::Object> gemsImage;
  std::vector<engine::Ref<engine::Object>> seasonalCurrencyImages;
  engine::Ref<engine::Object> currencyDisplayerPannel;
  engine::Ref<engine::Object> currencyDisplayerSoft;
  engine::Ref<engine::Object> currencyDisplayerHard;
  std::vector<engine::Ref<engine::TextBase>> currencyTexts;
  bool showDollarSign = true;
  int initialCurrency = 0;
  int totalCurrency = 0;
  int maxCurrency = 1000000000;
  int currencyDivider = 3;
  std::vector<engine::Ref<engine::TextBase>> TMPCurrencyText;
  int TMPCurrency = 0;
  std::vector<engine::Ref<engine::TextBase>> hardCurrencyTexts;
  int totalHardCurrency = 0;
  std::vector<engine::Ref<engine::TextBase>> seasonalCurrencyTexts;
  std::vector<engine::Ref<engine::Image>> seasonalCurrencyIcons;
  int totalSeasonalCurrency = 0;
  std::vector<std::string> seasonalCurrencyNames;
  std::vector<std::string> seasonalCurrencySprites;
  std::string seasonalCurrencyName;
  std::string seasonalCurrencySprite;
  int previousValueCurrency = 0;
  engine::Ref<engine::Object> coinUI;
  engine::Ref<engine::Object> gemUI;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

  // Without animateFrom the balance changes at once; with it, icons fly from there and each one credits its
  // share as it lands. timeAdd is the counters' count-up (0 makes them jump).
  void AddCurrency(int currencyToAdd, float timeAdd, CurrencyType currencyType, bool vibration,
                   engine::Object* animateFrom, bool saveAchievement);
  // Gold and gems: false and nothing changed when the balance is short. The seasonal currency never refuses
  // (it ends at 0). Any other type: false.
  bool RemoveCurrency(int currencyAmountToRemove, CurrencyType currencyType, bool saveAchievement);

  void AddTMPCurrency(int toAdd);
  void MultiplicateTMPCurrency(float multi);
  // Once per room or level; stores the run gold and the division flag under the mode's keys.
  void DivideTMPCurrency(float divider);
  // Banks the run gold into a balance; the run-gold counters count down to 0 (the field keeps its value).
  void SwitchTMPtoTotalCurrency(float time, CurrencyType currencyType);
  void UpdateTMPCurrencyText(int currencyAmount);
  void UpdateCurrencyText(int currencyAmount, CurrencyType currencyType);

  void SetSeasonalEventCurrency(SeasonalEventType currentSeasonalEvent,
                                SeasonalEventMode currentSeasonalEventMode);

  // Visual-only bursts; balances do not change.
  void CollectUIGoldVisuel(engine::Object* posStart, glm::vec2 rangeX, glm::vec2 rangeY, int amount,
                           float time);
  void CollectUIGemVisuel(engine::Object* posStart, glm::vec2 rangeX, glm::vec2 rangeY, int amount,
                          float time);
  void HideCurrencyDisplayer();
  void ShowCurrencyDisplayer();

  // Icons of grants still in the air.
  int PendingFlights() const { return static_cast<int>(pending_.size()); }

 private:
  struct PendingPiece {
    std::uint64_t id = 0;
    CurrencyType type = CurrencyType::Soft;
    int amount = 0;
    std::string key;
  };

  int& Balance(CurrencyType type);
  std::string KeyOf(CurrencyType type) const;
  void Store(CurrencyType type);
  void Credit(CurrencyType type, int amount);
  void CountUp(CurrencyType type, float time, bool vibration);
  void Fly(int amount, CurrencyType type, engine::Object& source);
  void Land(std::uint64_t pieceId);
  void FlushPending();
  void Pop(engine::TextBase& text);
  void Burst(engine::Object* templateObject, engine::Object* posStart, engine::Object* destination,
             glm::vec2 rangeX, glm::vec2 rangeY, int count, float time, float scaleDelay, float moveDelayMin,
             float moveDelayMax);

  std::vector<PendingPiece> pending_;
  std::uint64_t nextPieceId_ = 1;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::CurrencyType, {"Soft", game::CurrencyType::Soft}, {"Hard", game::CurrencyType::Hard},
                  {"Seasonal", game::CurrencyType::Seasonal})
