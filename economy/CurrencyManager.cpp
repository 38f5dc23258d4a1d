/*
 * Holds the gold, gem and seasonal balances and the gold of the current run, keeps them in
 * ZqPlayerPrefs and shows them in the counters. AddCurrency and RemoveCurrency change a balance in
 * memory, refresh its texts and store it. A grant with a source object is split by Fly into icons
 * whose shares wait in pending_ until Land credits them; FlushPending credits those still waiting
 * on destroy or quit. Seasonal amounts are stored under a key for each event, which
 * SetSeasonalEventCurrency has to set before such a balance can be saved.
 */
#include "economy/CurrencyManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/GameCenterRemoteSave.h"
#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/AchievementsManager.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "flow/GameManager.h"

namespace game {

ENGINE_REGISTER(CurrencyManager, engine::Component, "CurrencyManager")

void CurrencyManager::Reflect(engine::FieldsBuilder<CurrencyManager>& b) {
  b.Field("goldImage", &CurrencyManager::goldImage);
  b.Field("gemsImage", &CurrencyManager::gemsImage);
  b.Field("seasonalCurrencyImages", &CurrencyManager::seasonalCurrencyImages);
  b.Field("currencyDisplayerPannel", &CurrencyManager::currencyDisplayerPannel);
  b.Field("currencyDisplayerSoft", &CurrencyManager::currencyDisplayerSoft);
  b.Field("currencyDisplayerHard", &CurrencyManager::currencyDisplayerHard);
  b.Field("currencyTexts", &CurrencyManager::currencyTexts);
  b.Field("showDollarSign", &CurrencyManager::showDollarSign);
  b.Field("initialCurrency", &CurrencyManager::initialCurrency);
  b.Field("maxCurrency", &CurrencyManager::maxCurrency);
  b.Field("currencyDivider", &CurrencyManager::currencyDivider);
  b.Field("TMPCurrencyText", &CurrencyManager::TMPCurrencyText);
  b.Field("hardCurrencyTexts", &CurrencyManager::hardCurrencyTexts);
  b.Field("seasonalCurrencyTexts", &CurrencyManager::seasonalCurrencyTexts);
  b.Field("seasonalCurrencyIcons", &CurrencyManager::seasonalCurrencyIcons);
  b.Field("seasonalCurrencyNames", &CurrencyManager::seasonalCurrencyNames);
  b.Field("seasonalCurrencySprites", &CurrencyManager::seasonalCurrencySprites);
  b.Field("coinUI", &CurrencyManager::coinUI);
  b.Field("gemUI", &CurrencyManager::gemUI);
}

namespace {

// Sums in 64 bits so that a huge grant saturates instead of wrapping.
int Saturate(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// Event 1 gives the seasonal prefix followed by "01". Loading, storing and the reset at the end of
// an event all have to use this same form.
std::string SeasonalKeyOf(int eventNumber) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d", eventNumber);
  return std::string(CurrencyManager::kSeasonalKey) + digits;
}

// The selection pulse goes with each icon that Fly sends off, the light one with each step of a
// running counter.
void Haptic(bool selection) {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) {
    if (selection) {
      haptics->VibrateSelection();
    } else {
      haptics->VibrateLight();
    }
  }
}

void RequestCloudSave() {
  if (GameCenterRemoteSave* cloud = GameCenterRemoteSave::Instance.get()) cloud->Save();
}

}  // namespace

// ---- life ----------------------------------------------------------------------------------------------

void CurrencyManager::OnCreate() {
  Instance = this;
  totalCurrency = ZqPlayerPrefs::GetInt(kGoldKey, 0);
  // A stored balance out of range is brought back into it (a negative one to 0, not to the maximum).
  const int bounded = std::clamp(totalCurrency, 0, std::max(0, maxCurrency));
  // Written back only if the clamp changed something: with a maximum of 1000, a stored 1500
  // becomes 1000 here and in the store.
  if (bounded != totalCurrency) {
    totalCurrency = bounded;
    ZqPlayerPrefs::SetInt(kGoldKey, totalCurrency);
  }
  totalHardCurrency = ZqPlayerPrefs::GetInt(kGemsKey, 0);
  UpdateCurrencyText(totalCurrency, CurrencyType::Soft);
  UpdateCurrencyText(totalHardCurrency, CurrencyType::Hard);
  // Only a Normal run picks up its saved gold again; in the other modes the run gold starts at 0.
  TMPCurrency = GameManager::gameMode == GameMode::Normal ? ZqPlayerPrefs::GetInt(kRunGoldKey, 0) : 0;
}

void CurrencyManager::OnStart() {
  // The seasonal balance cannot be loaded in OnCreate with the other two, because its key depends
  // on which event is announced.
  SeasonalEventManager::WhenAnnounced(this, [this](SeasonalEventType type, SeasonalEventMode mode) {
    SetSeasonalEventCurrency(type, mode);
  });
}

void CurrencyManager::OnDestroy() {
  // The landing callbacks do nothing once this object is gone, so shares still in flight have to
  // be credited here or they would be lost.
  FlushPending();
  // Another manager may have put itself into Instance in its OnCreate; only the current holder
  // clears it.
  if (Instance.get() == this) Instance = nullptr;
}

void CurrencyManager::OnApplicationQuit() {
  // The flush empties pending_, so the one in OnDestroy cannot credit the same shares a second
  // time.
  FlushPending();
}

// ---- balances ------------------------------------------------------------------------------------------

int& CurrencyManager::Balance(CurrencyType type) {
  switch (type) {
    case CurrencyType::Hard:
      return totalHardCurrency;
    case CurrencyType::Seasonal:
      return totalSeasonalCurrency;
    case CurrencyType::Soft:
      break;
  }
  return totalCurrency;
}

std::string CurrencyManager::KeyOf(CurrencyType type) const {
  switch (type) {
    case CurrencyType::Hard:
      return kGemsKey;
    case CurrencyType::Seasonal:
      return SeasonalCurrencyAmountKey;
    case CurrencyType::Soft:
      break;
  }
  return kGoldKey;
}

void CurrencyManager::Store(CurrencyType type) {
  const std::string key = KeyOf(type);
  // Seasonal currency is granted only while an event runs; before one is announced there is no key.
  if (key.empty()) return;
  ZqPlayerPrefs::SetInt(key, Balance(type));
}

// Changes memory only; the caller stores and shows the result. Gold stays between 0 and
// maxCurrency: at 950 of 1000, a grant of 100 leaves 1000. Gems and seasonal currency are limited
// only by the range of int. A negative maxCurrency counts as 0, which keeps the bounds of the
// clamp in order.
void CurrencyManager::Credit(CurrencyType type, int amount) {
  int& balance = Balance(type);
  const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
  balance = type == CurrencyType::Soft
                ? static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::max(0, maxCurrency)))
                : Saturate(sum);
}

// Without animateFrom the amount is credited here and the counter runs from the old balance to the
// new one. With it the balance is left alone until the Fly call at the end, which credits the part
// no icon carries and queues the rest.
void CurrencyManager::AddCurrency(int currencyToAdd, float timeAdd, CurrencyType currencyType, bool vibration,
                                  engine::Object* animateFrom, bool saveAchievement) {
  // Has to be read before Credit, since CountUp starts its count from this value.
  previousValueCurrency = Balance(currencyType);
  if (animateFrom == nullptr) Credit(currencyType, currencyToAdd);
  CountUp(currencyType, timeAdd, vibration);
  Store(currencyType);
  // Reported in full at once, also for a grant still to land with its flying icons.
  const bool goldRoom = GameManager::gameMode == GameMode::GoldRoom;
  if (currencyType == CurrencyType::Soft) {
    if (saveAchievement) {
      AchievementsManager::Report("GOLD_COLLECTED", currencyToAdd);
      AchievementsManager::Report("GOLD_COLLECTED_ALLTIME", currencyToAdd);
    }
    if (goldRoom) AchievementsManager::Report("GOLD_COLLECTED_GOLDROOM", currencyToAdd);
  } else if (currencyType == CurrencyType::Hard && goldRoom) {
    AchievementsManager::Report("GEMS_COLLECTED_GOLDROOM", currencyToAdd);
  }
  if (animateFrom != nullptr) Fly(currencyToAdd, currencyType, *animateFrom);
}

// Gold and gems that do not cover the price give false, with nothing changed, reported or stored.
// A seasonal balance stops at 0 instead and gives true: taking 30 from 20 leaves 0.
bool CurrencyManager::RemoveCurrency(int currencyAmountToRemove, CurrencyType currencyType,
                                     bool saveAchievement) {
  switch (currencyType) {
    case CurrencyType::Seasonal:
      totalSeasonalCurrency = static_cast<int>(
          std::clamp<std::int64_t>(static_cast<std::int64_t>(totalSeasonalCurrency) - currencyAmountToRemove,
                                   0, std::max(0, maxCurrency)));
      break;
    case CurrencyType::Hard:
      if (totalHardCurrency < currencyAmountToRemove) return false;
      totalHardCurrency = Saturate(static_cast<std::int64_t>(totalHardCurrency) - currencyAmountToRemove);
      if (saveAchievement) AchievementsManager::Report("GEMS_SPENT_ALLTIME", currencyAmountToRemove);
      break;
    case CurrencyType::Soft:
      if (totalCurrency < currencyAmountToRemove) return false;
      AchievementsManager::Report("GOLD_MULTIPLIER_USED_ALLTIME", 1);
      if (saveAchievement) {
        AchievementsManager::Report("GOLD_SPENT_ALLTIME", currencyAmountToRemove);
        AchievementsManager::Report("GOLD_SPENT_INGAME_DAILY", currencyAmountToRemove);
      }
      totalCurrency = static_cast<int>(std::clamp<std::int64_t>(
          static_cast<std::int64_t>(totalCurrency) - currencyAmountToRemove, 0, std::max(0, maxCurrency)));
      break;
    default:
      return false;
  }
  // Reached only when the amount was taken. The counter jumps to the new balance without a count,
  // and Store runs before the cloud save is requested so that the local value is already the
  // reduced one.
  UpdateCurrencyText(Balance(currencyType), currencyType);
  Store(currencyType);
  RequestCloudSave();
  return true;
}

// ---- counters ------------------------------------------------------------------------------------------

void CurrencyManager::CountUp(CurrencyType type, float time, bool vibration) {
  // Only the displayed number moves over time. The balance already has its final value, so
  // stopping the count early costs the player nothing.
  const int target = Balance(type);
  if (time <= 0) {
    UpdateCurrencyText(target, type);
    return;
  }
  // Going from 100 to 150, the tween starts at 100 because previousValueCurrency was taken before
  // the credit.
  float shown = static_cast<float>(previousValueCurrency);
  engine::Ref<CurrencyManager> self(this);
  engine::Tweens::ToFloat([shown] { return shown; },
                          [self, type, vibration](float value) {
                            CurrencyManager* wallet = self.get();
                            if (wallet == nullptr) return;
                            const int whole = static_cast<int>(value);
                            wallet->UpdateCurrencyText(whole, type);
                            // The tween can report several values within one whole number, so the
                            // pulse comes only when the whole number changes: from 100, the values
                            // 100.4 and 100.9 are silent and 101.2 gives one pulse. Without
                            // vibration, previousValueCurrency stays at the starting value.
                            if (vibration && whole != wallet->previousValueCurrency) {
                              Haptic(false);
                              wallet->previousValueCurrency = whole;
                            }
                          },
                          static_cast<float>(target), time)
      .SetTarget(this);
}

void CurrencyManager::Pop(engine::TextBase& text) {
  engine::Transform& t = text.transform();
  // A running count pops the text again and again. Without the kill and the reset to scale 1, a
  // new punch would start from the half-scaled state of the last one and the text could stay the
  // wrong size. The count itself has the manager as its target, not this transform, so it goes on.
  engine::Tweens::Kill(t);
  t.SetLocalScale({1, 1, 1});
  engine::DOPunchScale(t, {0.125f, 0.125f, 0.125f}, 0.125f, 0, 0);
}

// Shows the amount passed in rather than the balance, because CountUp hands over the values in
// between. Nothing is stored here.
void CurrencyManager::UpdateCurrencyText(int currencyAmount, CurrencyType currencyType) {
  const std::string amount = std::to_string(currencyAmount);
  switch (currencyType) {
    case CurrencyType::Soft:
      for (const auto& ref : currencyTexts) {
        engine::TextBase* text = ref.get();
        if (text == nullptr) continue;
        // With the dollar sign on, the text changes without the pop.
        if (showDollarSign) {
          text->text = "$ " + amount;
        } else {
          text->text = amount;
          Pop(*text);
        }
      }
      break;
    case CurrencyType::Hard:
      for (const auto& ref : hardCurrencyTexts) {
        if (engine::TextBase* text = ref.get()) {
          text->text = amount;
          Pop(*text);
        }
      }
      break;
    case CurrencyType::Seasonal: {
      SeasonalEventManager* seasonal = SeasonalEventManager::Instance.get();
      // No manager counts as no event. The texts are then switched off and keep their old wording
      // until an event runs.
      const bool running = seasonal && seasonal->currentSeasonalEventType != SeasonalEventType::None;
      for (const auto& ref : seasonalCurrencyTexts) {
        engine::TextBase* text = ref.get();
        if (text == nullptr) continue;
        text->object().SetActive(running);
        if (!running) continue;
        text->text = amount;
        Pop(*text);
      }
      break;
    }
  }
}

void CurrencyManager::UpdateTMPCurrencyText(int currencyAmount) {
  // In Normal mode showing the run gold also saves it, under the key OnCreate reads. The countdown
  // in SwitchTMPtoTotalCurrency therefore takes the saved amount down along with the text.
  // TMPCurrency is not touched; callers set it themselves.
  if (GameManager::gameMode == GameMode::Normal) ZqPlayerPrefs::SetInt(kRunGoldKey, currencyAmount);
  for (const auto& ref : TMPCurrencyText)
    if (engine::TextBase* text = ref.get()) text->text = std::to_string(currencyAmount);
}

// ---- seasonal ------------------------------------------------------------------------------------------

void CurrencyManager::SetSeasonalEventCurrency(SeasonalEventType currentSeasonalEvent,
                                               SeasonalEventMode /*currentSeasonalEventMode*/) {
  const int number = static_cast<int>(currentSeasonalEvent);
  if (currentSeasonalEvent != SeasonalEventType::None) {
    // The key comes first: the load on the next line uses it, and Store uses it for every later
    // change of this balance.
    SeasonalCurrencyAmountKey = SeasonalKeyOf(number);
    totalSeasonalCurrency = ZqPlayerPrefs::GetInt(SeasonalCurrencyAmountKey, 0);
    // Events count from 1 and the lists from 0, so event 2 takes entry 1. A list that is too short
    // gives an empty name or sprite instead of a read past its end.
    const std::size_t index = static_cast<std::size_t>(number - 1);
    seasonalCurrencyName =
        index < seasonalCurrencyNames.size() ? seasonalCurrencyNames[index] : std::string();
    seasonalCurrencySprite =
        index < seasonalCurrencySprites.size() ? seasonalCurrencySprites[index] : std::string();
    for (const auto& ref : seasonalCurrencyIcons) {
      if (engine::Image* icon = ref.get()) {
        icon->sprite = seasonalCurrencySprite;
        // The icon's parent is switched rather than the icon, so whatever else sits under that
        // parent appears and disappears with it.
        if (engine::Object* parent = icon->object().parent()) parent->SetActive(true);
      }
    }
    UpdateCurrencyText(totalSeasonalCurrency, CurrencyType::Seasonal);
    return;
  }
  // A seasonal balance never outlives its event.
  for (int event = 0; event <= 2; ++event) ZqPlayerPrefs::SetInt(SeasonalKeyOf(event), 0);
  // The copies in memory follow the stored amounts to 0, so a later seasonal refresh cannot show
  // the ended event's balance, name or picture.
  totalSeasonalCurrency = 0;
  seasonalCurrencyName.clear();
  seasonalCurrencySprite.clear();
  for (const auto& ref : seasonalCurrencyIcons) {
    if (engine::Image* icon = ref.get()) {
      icon->sprite.clear();
      if (engine::Object* parent = icon->object().parent()) parent->SetActive(false);
    }
  }
  UpdateCurrencyText(0, CurrencyType::Seasonal);
}

// ---- flights -------------------------------------------------------------------------------------------

void CurrencyManager::Fly(int amount, CurrencyType type, engine::Object& source) {
  // The manager found here supplies the icon templates, the targets and the panel, while the
  // shares go into this object's own pending_ and balances.
  CurrencyManager* wallet = engine::FindObjectOfType<CurrencyManager>();
  if (wallet == nullptr) return;
  // A seasonal flight starts out with the gold counter as its target, which is replaced below if
  // the event has an icon of its own.
  engine::Object* destination =
      type == CurrencyType::Hard ? wallet->currencyDisplayerHard.get() : wallet->currencyDisplayerSoft.get();
  engine::Object* templateObject = nullptr;
  if (type == CurrencyType::Seasonal) {
    const int number = SeasonalEventManager::Instance
                           ? static_cast<int>(SeasonalEventManager::Instance->currentSeasonalEventType)
                           : 0;
    // Event 1 uses entry 0; with no event the index is held at 0 rather than going negative.
    const std::size_t index = static_cast<std::size_t>(std::max(0, number - 1));
    if (index < wallet->seasonalCurrencyImages.size())
      templateObject = wallet->seasonalCurrencyImages[index].get();
    if (index < wallet->seasonalCurrencyIcons.size() && wallet->seasonalCurrencyIcons[index])
      destination = &wallet->seasonalCurrencyIcons[index]->object();
  } else {
    templateObject = type == CurrencyType::Hard ? wallet->gemsImage.get() : wallet->goldImage.get();
  }

  // The amount is split evenly over a limited number of icons. If the limit were 10, a grant of 25
  // would fly as 10 icons worth 2 each, with 5 left for the credit after the loop. A grant of 3
  // would fly as 3 icons worth 1 each.
  const int pieces = std::clamp(amount, 0, kMaxFlyingIcons);
  const glm::vec3 origin = source.transform().position();
  const glm::vec3 end = destination ? destination->transform().position() : origin;
  for (int i = 0; i < pieces; ++i) {
    Haptic(true);
    // The division is sound because the loop body runs only with at least one piece. The id lets a
    // landing icon find its own share, whatever order the others arrive in.
    const PendingPiece piece{nextPieceId_++, type, amount / pieces, KeyOf(type)};
    // Queued before any icon is made: Land looks the share up here, and from now on FlushPending
    // covers it if the flight never ends.
    pending_.push_back(piece);
    if (templateObject == nullptr) {
      Land(piece.id);  // no icon to show: the share lands at once
      continue;
    }
    const glm::vec3 at = origin + wallet->transform().right() * engine::Random::Range(-0.1f, 0.1f) +
                         wallet->transform().up() * engine::Random::Range(-0.1f, 0.1f);
    engine::Object* icon = engine::Instantiate(*templateObject, at, templateObject->transform().rotation(),
                                               wallet->currencyDisplayerPannel.get());
    icon->SetActive(true);
    icon->transform().SetLocalEulerAngles({0, 0, static_cast<float>(engine::Random::Range(-50, 50))});
    icon->transform().SetLocalScale({0, 0, 0});
    // Full size is reached after 0.5 seconds at the latest, before the earliest landing at 0.7.
    engine::DOScale(icon->transform(), 1.0f, 0.3f).SetDelay(engine::Random::Range(0.0f, 0.2f));
    // The flight outlasts this call, so the callback holds references it can test instead of plain
    // pointers; the wallet or the icon may be gone by then.
    engine::Ref<CurrencyManager> self(this);
    engine::Ref<engine::Object> iconRef(icon);
    // With its delay of 0.1 to 0.3 seconds, an icon lands 0.7 to 0.9 seconds after the grant.
    engine::DOMove(icon->transform(), end, 0.6f)
        .SetDelay(engine::Random::Range(0.1f, 0.3f))
        .OnComplete([self, iconRef, id = piece.id] {
          if (CurrencyManager* w = self.get()) w->Land(id);
          if (engine::Object* o = iconRef.get()) engine::Destroy(o);
        });
  }
  // What the icons do not carry is credited and stored at once, so it survives a scene change or a quit.
  const int rest = pieces > 0 ? amount % pieces : amount;
  // With a zero or negative amount no icon flies and the whole amount is credited here, which also
  // avoids a remainder by 0.
  Credit(type, rest);
  UpdateCurrencyText(Balance(type), type);
  Store(type);
}

void CurrencyManager::Land(std::uint64_t pieceId) {
  auto found = std::find_if(pending_.begin(), pending_.end(),
                            [pieceId](const PendingPiece& p) { return p.id == pieceId; });
  // A share that is no longer listed was already credited by FlushPending, so a late icon adds
  // nothing.
  if (found == pending_.end()) return;
  // Copied first, because erase ends the life of the element that found points to.
  const PendingPiece piece = *found;
  pending_.erase(found);
  Credit(piece.type, piece.amount);
  UpdateCurrencyText(Balance(piece.type), piece.type);
  Store(piece.type);
}

void CurrencyManager::FlushPending() {
  if (pending_.empty()) return;
  std::vector<PendingPiece> pieces;
  // The list is emptied before anything is credited, so each share counts once even if its icon
  // still lands later. Balances and store are brought up to date; the texts are not.
  pieces.swap(pending_);
  for (const PendingPiece& piece : pieces) {
    Credit(piece.type, piece.amount);
    Store(piece.type);
  }
}

// ---- run gold ------------------------------------------------------------------------------------------

void CurrencyManager::AddTMPCurrency(int toAdd) {
  // Summed in 64 bits like the balances, but with no cap from maxCurrency.
  TMPCurrency = Saturate(static_cast<std::int64_t>(TMPCurrency) + toAdd);
  UpdateTMPCurrencyText(TMPCurrency);
}

void CurrencyManager::MultiplicateTMPCurrency(float multi) {
  // The fraction is dropped: 15 times 1.5 is 22.5 and becomes 22.
  const int multiplied = static_cast<int>(static_cast<float>(TMPCurrency) * multi);
  UpdateTMPCurrencyText(multiplied);
  TMPCurrency = multiplied;
}

void CurrencyManager::DivideTMPCurrency(float divider) {
  // A float division by 0 gives infinity, or no number at all for 0 gold, and converting either to
  // int is undefined.
  if (divider == 0) {
    engine::Log::Error("CurrencyManager: the run gold cannot be divided by 0; left as it is");
    return;
  }
  // Rounds toward zero: 25 divided by 2 leaves 12.
  const int divided = static_cast<int>(static_cast<float>(TMPCurrency) / divider);
  UpdateTMPCurrencyText(divided);
  TMPCurrency = divided;
  ZqPlayerPrefs::SetInt(GameManager::ModeKey(kRunGoldKey), TMPCurrency);
  ZqPlayerPrefs::SetInt(GameManager::ModeKey(kDivisionKey), 1);
}

void CurrencyManager::SwitchTMPtoTotalCurrency(float time, CurrencyType currencyType) {
  // Pays the run gold into the chosen balance in full and at once, counted toward the
  // achievements; whatever follows concerns only the run counter and its saved amount.
  AddCurrency(TMPCurrency, time, currencyType, false, nullptr, true);
  UpdateTMPCurrencyText(TMPCurrency);
  if (time <= 0) {
    // In Normal mode this also stores 0, so the gold just paid out is not loaded again as run gold
    // by the next OnCreate.
    UpdateTMPCurrencyText(0);
    return;
  }
  const float start = static_cast<float>(TMPCurrency);
  engine::Ref<CurrencyManager> self(this);
  // Runs for the same time as the count AddCurrency started, so the run counter falls while the
  // total rises.
  engine::Tweens::ToFloat([start] { return start; },
                          [self](float value) {
                            if (CurrencyManager* wallet = self.get())
                              wallet->UpdateTMPCurrencyText(static_cast<int>(value));
                          },
                          0.0f, time)
      .SetTarget(this);
}

// ---- visual bursts -------------------------------------------------------------------------------------

void CurrencyManager::Burst(engine::Object* templateObject, engine::Object* posStart,
                            engine::Object* destination, glm::vec2 rangeX, glm::vec2 rangeY, int count,
                            float time, float scaleDelay, float moveDelayMin, float moveDelayMax) {
  // Pictures only: no balance is read or changed here, and the caller grants the currency
  // separately.
  if (templateObject == nullptr || posStart == nullptr) return;
  // Without a destination the copies gather at the start object's own position.
  const glm::vec3 end = destination ? destination->transform().position() : posStart->transform().position();
  for (int i = 0; i < count; ++i) {
    // The scatter follows the start object's right and up axes, so it turns with that object.
    const glm::vec3 at = posStart->transform().position() +
                         posStart->transform().right() * engine::Random::Range(rangeX.x, rangeX.y) +
                         posStart->transform().up() * engine::Random::Range(rangeY.x, rangeY.y);
    engine::Object* copy =
        engine::Instantiate(*templateObject, at, templateObject->transform().rotation(), posStart);
    copy->SetActive(true);
    copy->transform().SetLocalScale({0, 0, 0});
    // Growing takes a third of the time and the move two thirds: with 0.9 seconds that is 0.3 and
    // 0.6, each after its own random delay.
    engine::DOScale(copy->transform(), 1.0f, time / 3).SetDelay(engine::Random::Range(0.0f, scaleDelay));
    // The copies are children of posStart and can go away with it before they arrive, so the
    // callback checks before destroying.
    engine::Ref<engine::Object> ref(copy);
    engine::DOMove(copy->transform(), end, 2 * time / 3)
        .SetDelay(engine::Random::Range(moveDelayMin, moveDelayMax))
        .OnComplete([ref] {
          if (engine::Object* o = ref.get()) engine::Destroy(o);
        });
  }
}

void CurrencyManager::CollectUIGoldVisuel(engine::Object* posStart, glm::vec2 rangeX, glm::vec2 rangeY,
                                          int amount, float time) {
  // The first gold text is the target; if it is missing, Burst falls back to the start position.
  engine::Object* counter =
      currencyTexts.empty() || !currencyTexts.front() ? nullptr : &currencyTexts.front()->object();
  // One coin for every 3 gold, held between 10 and 50: 12 gold shows 10 coins, 90 shows 30 and 600
  // shows 50.
  Burst(coinUI.get(), posStart, counter, rangeX, rangeY, std::clamp(amount / 3, 10, 50), time, 0.0f, 0.0f,
        0.1f);
}

void CurrencyManager::CollectUIGemVisuel(engine::Object* posStart, glm::vec2 rangeX, glm::vec2 rangeY,
                                         int amount, float time) {
  engine::Object* counter = hardCurrencyTexts.empty() || !hardCurrencyTexts.front()
                                ? nullptr
                                : &hardCurrencyTexts.front()->object();
  // One icon for each gem up to 50, and one even for an amount of 0.
  Burst(gemUI.get(), posStart, counter, rangeX, rangeY, std::clamp(amount, 1, 50), time, 0.2f, 0.1f, 0.3f);
}

void CurrencyManager::HideCurrencyDisplayer() {
  // Fly creates its icons under this panel, so those in flight vanish from view with it; their
  // shares stay in pending_ until Land or FlushPending takes them.
  if (engine::Object* panel = currencyDisplayerPannel.get()) panel->SetActive(false);
}

void CurrencyManager::ShowCurrencyDisplayer() {
  if (engine::Object* panel = currencyDisplayerPannel.get()) panel->SetActive(true);
}

}  // namespace game
