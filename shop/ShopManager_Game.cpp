/*
 * Runs the daily shop: squad cards, offer slots, outfits and a free item, renewed when the local
 * date changes. Player prefs carry the state between sessions, and a section either restores from
 * its keys or draws anew and stores the result. InitTime compares dates and clears those keys,
 * InitShop then builds the sections, and DisplayShop refreshes them when the shop is shown. Offers
 * are stored as positions in listOffer, with slot 0 as the main place and the others at the listed
 * anchors. BuyOffer records a purchase under the key of the slot the card sits in.
 */
#include "shop/ShopManager_Game.h"

#include <algorithm>

#include "core/ZqPlayerPrefs.h"
#include "economy/CurrencyManager.h"
#include "engine/kernel/Time.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Clock.h"
#include "flow/LevelManager.h"
#include "shop/BuyBlister_Button.h"
#include "shop/BuyGold_Button.h"
#include "shop/BuyIAP_Offer.h"
#include "shop/BuyIAP_Outfit.h"
#include "shop/BuyUnitCard_Button.h"
#include "shop/ButtonShop.h"
#include "shop/FreeItemCard.h"
#include "squad/HeroManager.h"
#include "squad/SquadManager.h"
#include "squad/SquaddieCard.h"
#include "shop/UIPanel_Shop.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(ShopManager_Game, engine::Component, "ShopManager_Game")

void ShopManager_Game::Reflect(engine::FieldsBuilder<ShopManager_Game>& b) {
  b.Field("listIAPShop", &ShopManager_Game::listIAPShop)
      .Field("buttonShops", &ShopManager_Game::buttonShops)
      .Field("gemCurrencySprite", &ShopManager_Game::gemCurrencySprite)
      .Field("goldCurrencySprite", &ShopManager_Game::goldCurrencySprite)
      .Field("defaultRare", &ShopManager_Game::defaultRare)
      .Field("listCardsCount", &ShopManager_Game::listCardsCount)
      .Field("chancesForNewUnit", &ShopManager_Game::chancesForNewUnit)
      .Field("debug", &ShopManager_Game::debug)
      .Field("lvlUnlockResetSquadCard", &ShopManager_Game::lvlUnlockResetSquadCard)
      .Field("bloqueBottomShop", &ShopManager_Game::bloqueBottomShop)
      .Field("listCards_Shop", &ShopManager_Game::listCards_Shop)
      .Field("freeItemCard", &ShopManager_Game::freeItemCard)
      .Field("textTimer", &ShopManager_Game::textTimer)
      .Field("outfitList", &ShopManager_Game::outfitList)
      .Field("offerLoading", &ShopManager_Game::offerLoading)
      .Field("parentMainOffer", &ShopManager_Game::parentMainOffer)
      .Field("listEmplacement", &ShopManager_Game::listEmplacement)
      .Field("Offer_World", &ShopManager_Game::Offer_World)
      .Field("Offer_World_Basic", &ShopManager_Game::Offer_World_Basic)
      .Field("cardPrefab", &ShopManager_Game::cardPrefab)
      .Field("posToGoCards", &ShopManager_Game::posToGoCards);
}

namespace {

void Show(engine::Object* object, bool shown) {
  if (object) object->SetActive(shown);
}

template <class E>
std::string EnumText(E value) {
  // A value without a registered name comes back as its number.
  for (const auto& [name, member] : engine::EnumNames<E>::Names())
    if (member == value) return name;
  return std::to_string(static_cast<int>(value));
}

std::string TwoDigits(int value) {
  return (value <= 9 ? "0" : "") + std::to_string(value);
}

}  // namespace

std::string ShopManager_Game::SlotKey(const std::string& key, int slot) {
  // Slot 0 uses the bare key and the others add their number: for a key K, slot 0 gives K and slot
  // 2 gives K_2.
  return slot == 0 ? key : key + "_" + std::to_string(slot);
}

std::string ShopManager_Game::CountdownText(int seconds) {
  if (seconds <= 0) return "00:00:00";
  // 3725 seconds give 01:02:05. Hours wrap at 24, which InitTime does not reach, since its longest
  // delay is 86399 seconds, or 23:59:59.
  return TwoDigits(seconds / 3600 % 24) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

// ---- life cycle ------------------------------------------------------------------------------------------

void ShopManager_Game::OnCreate() {
  // A second component stops here while another one is live, so it neither takes over Instance nor
  // adds panels. One that is already being destroyed is replaced.
  if (ShopManager_Game* live = Instance.get(); live && live != this && !live->isDestroying()) return;
  Instance = this;
  dicoCardCount.clear();
  // The first rule of a rarity is kept; a later one for the same rarity is logged and dropped.
  for (const RareteInfoCard& rule : listCardsCount)
    if (!dicoCardCount.emplace(rule.type, rule).second)
      engine::Log::Error("Already Contain : " + std::string(EnumText(rule.type)));
  listOffer.clear();
  // The slot keys in player prefs hold positions in listOffer, so reordering listIAPShop makes a
  // saved position point at another card.
  for (const auto& ref : listIAPShop)
    if (auto* card = dynamic_cast<BuyIAP_Offer*>(ref.get());
        card && card->productType == ProductIAP::GameProductType::Offer)
      listOffer.push_back(card);
  Show(offerLoading.get(), true);
  for (BuyIAP_Offer* card : listOffer) Show(&card->object(), false);
  // One main slot plus one per anchor: two anchors give three slots, numbered 0 to 2.
  countPossibleOffers = static_cast<int>(listEmplacement.size()) + 1;
  // The shop's page sits under the shop, which keeps running while the page is hidden; the page joins the
  // scene's panels from here.
  if (UIController* frame = UIController::Instance.get())
    for (UIPanel_Shop* page : object().GetComponentsInChildren<UIPanel_Shop>(true))
      if (frame->dicoPanels.emplace(page->PanelName, page).second) frame->UIPanels.emplace_back(page);
}

void ShopManager_Game::OnStart() {
  DisplayShop(false);
  InitTime();
}

void ShopManager_Game::OnDestroy() {
  // The check keeps a duplicate that goes away from clearing the handle of the live shop.
  if (Instance.get() == this) Instance = nullptr;
}

void ShopManager_Game::OnApplicationPause(bool paused) {
  // The countdown runs on game time, which stands still while the application is away.
  if (!paused) InitTime();
}

void ShopManager_Game::OnUpdate() {
  if (engine::Time::time() - lastTime > 1.0f) {
    lastTime = engine::Time::time();
    // The countdown ends at 23:59:59, when the date is still the old one. InitTime then leaves
    // delay at 0 and is called again on the next tick, until the new date triggers the reload.
    if (--delay <= 0) InitTime();
  }
  // The seconds above are counted with the shop closed too, so that a new day is noticed; the
  // texts alone wait for it to be open.
  if (!ShopIsOpen) return;
  const std::string text = CountdownText(delay);
  for (const auto& ref : textTimer)
    if (engine::TextBase* shown = ref.get()) shown->text = text;
}

// ---- the clock -------------------------------------------------------------------------------------------

void ShopManager_Game::InitTime() {
  dateConnexion = engine::Clock::Current().LocalNow();
  engine::SettingsStore& store = engine::SettingsStore::Current();
  // An unreadable date is replaced by the present one, which would look like the same day; this
  // flag forces the reload all the same.
  bool unreadable = false;
  if (store.HasKey(Key_StoreReload)) {
    if (!engine::DateTime::TryParse(store.GetString(Key_StoreReload), LastReloadShop)) {
      engine::Log::Warning(std::string("Unreadable ") + Key_StoreReload + ": the shop reloads");
      unreadable = true;
      LastReloadShop = dateConnexion;
    }
  } else {
    LastReloadShop = dateConnexion;
  }
  // On the first run the date stored is the present one, so no reload follows. The sections still
  // draw, because their own keys are not set yet.
  if (ZqPlayerPrefs::GetInt(FirstTime_StoreReload, 0) == 0) {
    ZqPlayerPrefs::SetInt(FirstTime_StoreReload, 1);
    store.SetString(Key_StoreReload, LastReloadShop.ToString(kDateFormat));
  }
  // Calendar dates are compared, not elapsed time: from 23:50 to 00:10 the shop reloads after
  // twenty minutes, while from 00:10 to 23:50 of one day it does not.
  if (unreadable || dateConnexion.Day() != LastReloadShop.Day() || dateConnexion.Month() != LastReloadShop.Month() ||
      dateConnexion.Year() != LastReloadShop.Year()) {
    Reload();
    store.SetString(Key_StoreReload, dateConnexion.ToString(kDateFormat));
    SendNotification();
  }
  endTime = dateConnexion.Date() + engine::TimeSpan::FromSeconds(23 * 3600 + 59 * 60 + 59);
  // No part can be negative, since 23, 59 and 59 are the largest values of their fields. At
  // 22:30:10 the sum is 3600 + 1740 + 49 = 5389 seconds, or 01:29:49.
  delay = (endTime.Hour() - dateConnexion.Hour()) * 3600 + (endTime.Minute() - dateConnexion.Minute()) * 60 +
          (endTime.Second() - dateConnexion.Second());
  lastTime = engine::Time::time();
}

// Clears the marks and draws nothing itself: the sections draw when they are next built. The value
// -1 sends InitOffer to NextOffer. The no-repeat keys are left alone, so that the new draw can
// still avoid the offer shown last.
void ShopManager_Game::Reload() {
  ZqPlayerPrefs::SetInt(Key_Card, 0);
  ZqPlayerPrefs::SetInt(Key_Skin, 0);
  for (int s = 0; s < countPossibleOffers; ++s) {
    ZqPlayerPrefs::SetInt(SlotKey(Key_LastOffer, s), -1);
    ZqPlayerPrefs::SetInt(SlotKey(Key_AlreadyBoughtOffer, s), 0);
  }
}

void ShopManager_Game::InitNotificationData() {
  notifData.ID = "ID_ShopRefresh_";
  notifData.Name = "免费物品在商店等着你";
  notifData.Description = "快回来领取吧！";
  // Takes the seconds left as they stand at the call, so the data is built again for each use.
  notifData.timer = delay;
}

void ShopManager_Game::SendNotification() {
  InitNotificationData();
  if (NotificationManager* notifications = NotificationManager::instance.get())
    notifications->SendNotification(notifData);
}

void ShopManager_Game::CancelNotification() {
  // The data is filled in first so that the cancel carries the same ID as the notification sent.
  InitNotificationData();
  if (NotificationManager* notifications = NotificationManager::instance.get())
    notifications->CancelNotification(notifData);
}

// ---- building and showing --------------------------------------------------------------------------------

void ShopManager_Game::InitShop() {
  // The clock goes first, so that a new day has reset the keys before the sections read them.
  InitTime();
  const int world = LevelManager::GetPlayerPrefCurrentTheme();
  // The bought mark of the world pack belongs to a world and not to a day: moving to another world
  // clears it here, while Reload leaves it alone.
  if (ZqPlayerPrefs::GetInt(Key_previewLevel_Offer, 0) != world) {
    ZqPlayerPrefs::SetInt(Key_previewLevel_Offer, world);
    ZqPlayerPrefs::SetInt(key_offerWorld, 0);
  }
  InitCards();
  // The empty entries must exist before CheckIfOfferLoad runs, because InitOffer rejects an index
  // beyond this list.
  listCurrentOffer.assign(static_cast<std::size_t>(countPossibleOffers), engine::Ref<BuyIAP_Offer>());
  CheckIfOfferLoad();
  InitWorldOffer();
  InitSkinRow();
  InitBlisters();
  InitGold();
  if (FreeItemCard* free = freeItemCard.get()) free->InitCard();
}

void ShopManager_Game::DisplayShop(bool display) {
  if (!display) return;
  RefreshIAPDisplayerStates();
  EditCards();
  // The bought state is read from player prefs at each display, so a purchase recorded while the
  // shop was closed shows up here.
  for (int s = 0; s < static_cast<int>(listCurrentOffer.size()); ++s)
    if (BuyIAP_Offer* card = Slot(s)) card->InitOffer(ZqPlayerPrefs::GetInt(SlotKey(Key_AlreadyBoughtOffer, s), 0) == 1);
  if (BuyIAP_Offer_World* pack = currentOfferWorld.get()) pack->InitOffer(ZqPlayerPrefs::GetInt(key_offerWorld, 0) == 1);
  // The flag is set on the first display, so this notification goes out once and not at each
  // opening.
  if (ZqPlayerPrefs::GetInt(kFirstTimeEverOpenKey, 0) == 0) {
    ZqPlayerPrefs::SetInt(kFirstTimeEverOpenKey, 1);
    SendNotification();
  }
}

void ShopManager_Game::RefreshIAPDisplayerStates() {
  for (const auto& ref : listIAPShop)
    if (BuyIAP_Button* button = ref.get()) button->RefreshPriceIAP();
}

int ShopManager_Game::GetFreeItems() {
  int count = 0;
  for (const auto& ref : buttonShops)
    if (const ButtonShop* button = ref.get(); button && button->priceItem == 0) ++count;
  if (FreeItemCard* free = freeItemCard.get(); free && free->IsAvailable()) ++count;
  return count;
}

int ShopManager_Game::GetAllBuyableItems(CurrencyType currency) const {
  int count = 0;
  for (const auto& ref : buttonShops)
    if (const ButtonShop* button = ref.get(); button && button->typeBuy == currency && button->IsBuyable()) ++count;
  return count;
}

void ShopManager_Game::InitBlisters() {
  for (const auto& ref : buttonShops)
    if (auto* pack = dynamic_cast<BuyBlister_Button*>(ref.get())) pack->InitButton();
}

void ShopManager_Game::InitGold() {
  for (const auto& ref : buttonShops)
    if (auto* gold = dynamic_cast<BuyGold_Button*>(ref.get())) gold->InitButton();
}

// ---- squad cards -----------------------------------------------------------------------------------------

int ShopManager_Game::SoldSlots() const {
  const int all = static_cast<int>(listCards_Shop.size());
  // Below the unlock world at most two card slots are used. With six slots that means 2 before it
  // and 6 from it on. The loops that draw, restore and refresh cards share this count, so they
  // agree on which slots are in use.
  return LevelManager::GetPlayerPrefCurrentTheme() < lvlUnlockResetSquadCard ? std::min(2, all) : all;
}

void ShopManager_Game::InitCards() {
  const int world = LevelManager::GetPlayerPrefCurrentTheme();
  Show(bloqueBottomShop.get(), world < lvlUnlockResetSquadCard);
  bool draw = false;
  // Reaching the unlock world opens further slots, so the cards are drawn again even if the day's
  // draw was done. Storing the world makes this happen once.
  if (ZqPlayerPrefs::GetInt(kPreviousWorldKey, 0) != world && world == lvlUnlockResetSquadCard) {
    ZqPlayerPrefs::SetInt(kPreviousWorldKey, world);
    alreadySetCard = false;
    draw = true;
  } else {
    alreadySetCard = ZqPlayerPrefs::GetInt(Key_Card, 0) == 1;
    draw = !alreadySetCard;
  }
  if (!draw) {
    // InitCard without a card restores what the slot has saved.
    for (int i = 0; i < SoldSlots(); ++i)
      if (BuyUnitCard_Button* slot = listCards_Shop[static_cast<std::size_t>(i)].get()) slot->InitCard();
    return;
  }
  ReloadCardsSquad(true);
  if (FreeItemCard* free = freeItemCard.get()) free->PickNextItem();
  // From here until Reload clears the key, building the shop restores these cards instead of
  // drawing new ones.
  ZqPlayerPrefs::SetInt(Key_Card, 1);
}

void ShopManager_Game::ReloadCardsSquad(bool /*reload*/) {
  const int n = SoldSlots();
  // Resetting comes before the draw, so a slot that gets no card below does not bring back the
  // previous one.
  for (int i = 0; i < n; ++i)
    if (BuyUnitCard_Button* slot = listCards_Shop[static_cast<std::size_t>(i)].get()) slot->Reset();
  listCards.clear();
  if (SquadManager* squad = SquadManager::Instance.get()) {
    squad->UpdateCardsInfos();
    // Too few reachable cards answers no list: every slot then restores its reset keys.
    if (auto drawn = squad->GetRandomCards(n, chancesForNewUnit)) listCards = *drawn;
  }
  for (int j = 0; j < n; ++j) {
    BuyUnitCard_Button* slot = listCards_Shop[static_cast<std::size_t>(j)].get();
    if (slot == nullptr) continue;
    // The drawn list can be shorter than the number of slots or hold null entries; such slots take
    // the restoring path.
    if (j < static_cast<int>(listCards.size()) && listCards[static_cast<std::size_t>(j)] != nullptr)
      slot->InitCard(*listCards[static_cast<std::size_t>(j)]);
    else
      slot->InitCard();
  }
}

void ShopManager_Game::EditCards() {
  // If the day's cards are not drawn yet, InitCards draws and fills the slots, which leaves
  // nothing to refresh.
  if (ZqPlayerPrefs::GetInt(Key_Card, 0) != 1) return InitCards();
  for (int i = 0; i < SoldSlots(); ++i)
    if (BuyUnitCard_Button* slot = listCards_Shop[static_cast<std::size_t>(i)].get()) slot->EditCards();
}

bool ShopManager_Game::CardAlreadyOffered(const SquaddieCard& card) const {
  // Cards are compared by address, and all slots are searched, including those beyond SoldSlots.
  for (const auto& ref : listCards_Shop)
    if (const BuyUnitCard_Button* slot = ref.get(); slot && slot->cardUnit.get() == &card) return true;
  return false;
}

RareteInfoCard ShopManager_Game::GetCardInfos(rareteCard rarity) const {
  auto it = dicoCardCount.find(rarity);
  // A rarity without a rule of its own falls back to defaultRare, so callers need no check.
  return it == dicoCardCount.end() ? defaultRare : it->second;
}

int ShopManager_Game::GetCountCards(rareteCard rarity) const {
  const RareteInfoCard rule = GetCardInfos(rarity);
  return static_cast<int>(engine::Random::Range(rule.rangeCards.x, rule.rangeCards.y));
}

// ---- offer slots -----------------------------------------------------------------------------------------

BuyIAP_Offer* ShopManager_Game::Slot(int index) const {
  // An index out of range and an empty slot both give null, so callers need a single test.
  if (index < 0 || index >= static_cast<int>(listCurrentOffer.size())) return nullptr;
  return listCurrentOffer[static_cast<std::size_t>(index)].get();
}

int ShopManager_Game::IndexInList(const BuyIAP_Offer* card) const {
  auto it = std::find(listOffer.begin(), listOffer.end(), card);
  // The -1 for a null or unlisted card is also what the slot keys use for no stored offer.
  return it == listOffer.end() ? -1 : static_cast<int>(it - listOffer.begin());
}

void ShopManager_Game::CheckIfOfferLoad() {
  // Polls until all offer cards are loaded, then fills the slots; debug skips the wait. With 8
  // cards, 2 loaded keep it waiting without limit, 3 to 7 keep it waiting until the poll count
  // passes kMaxPolls, and 8 let it go on at once.
  if (!debug) {
    const int loaded = static_cast<int>(
        std::count_if(listOffer.begin(), listOffer.end(), [](const BuyIAP_Offer* card) { return card->alreadyLoad; }));
    if (loaded < static_cast<int>(listOffer.size())) {
      ++countInfinityInvoke;
      if (loaded < 3 || countInfinityInvoke <= kMaxPolls) {
        Invoke("CheckIfOfferLoad", kPollSeconds, [this] { CheckIfOfferLoad(); });
        return;
      }
      engine::Log::Error("Max invoke possible reach and more than 2 offers load so keep going !");
    }
  }
  for (int s = 0; s < countPossibleOffers; ++s) InitOffer(s);
}

void ShopManager_Game::InitOffer(int index) {
  if (index < 0 || index >= static_cast<int>(listCurrentOffer.size()))
    return engine::Log::Error("Asking for an index of offer to high");
  const int k = ZqPlayerPrefs::GetInt(SlotKey(Key_LastOffer, index), -1);
  // Covers both the -1 left by Reload and a saved position beyond the end of the present list;
  // either leads to a new draw.
  if (k < 0 || k >= static_cast<int>(listOffer.size())) return NextOffer(index);
  listCurrentOffer[static_cast<std::size_t>(index)] = listOffer[static_cast<std::size_t>(k)];
  SetOfferParent(index);
}

void ShopManager_Game::NextOffer(int index) {
  if (index < 0 || index >= static_cast<int>(listCurrentOffer.size()))
    return engine::Log::Error("Asking for an index of offer to high");
  // The old card is hidden and taken out of its slot first, because the return below for an empty
  // list would otherwise leave it on show.
  if (BuyIAP_Offer* shown = Slot(index)) {
    Show(&shown->object(), false);
    listCurrentOffer[static_cast<std::size_t>(index)] = nullptr;
  }
  // This list is a member that SetRandomOffer draws from, so it has to be rebuilt before that
  // call.
  available.clear();
  for (BuyIAP_Offer* card : listOffer)
    if (card->IsAvailable()) available.push_back(card);
  BuyIAP_Offer* expert = GetOffer(type_Offer::Expert_Pack);
  BuyIAP_Offer* starter = GetOffer(type_Offer::Starter_Pack);
  if (expert && std::find(available.begin(), available.end(), expert) != available.end() &&
      !(starter && starter->IsAvailable()))
    std::erase(available, expert);
  // Every offer owned: the slot stays empty and hidden.
  if (available.empty()) return;

  // During the first loop slot 0 steps forward through the offers instead of drawing. With nothing
  // saved, -1 + 1 starts it at entry 0. Once the step runs past the end, the flag drops to 0 and
  // later calls draw at random.
  if (index == 0 && ZqPlayerPrefs::GetInt(Key_FirstLoopOffer, 1) == 1) {
    const int a = ZqPlayerPrefs::GetInt(Key_LastOffer_FirstLoop, -1) + 1;
    if (a >= 0 && a < static_cast<int>(available.size())) {
      BuyIAP_Offer* card = available[static_cast<std::size_t>(a)];
      listCurrentOffer[0] = card;
      // The walked card sits in slot 0 like any drawn one, so a purchase marks slot 0.
      SetOfferParent(0);
      ZqPlayerPrefs::SetInt(Key_LastOffer_FirstLoop, IndexInList(card));
    } else {
      SetRandomOffer(0);
      ZqPlayerPrefs::SetInt(Key_FirstLoopOffer, 0);
    }
  } else {
    SetRandomOffer(index);
  }
  const int shown = IndexInList(Slot(index));
  // The same position goes into two keys with different lives: Reload resets the first one each
  // new day, while the second survives it to prevent a repeat.
  ZqPlayerPrefs::SetInt(SlotKey(Key_LastOffer, index), shown);
  ZqPlayerPrefs::SetInt(SlotKey(Key_LastOffer_NoREPEAT, index), shown);
}

void ShopManager_Game::SetRandomOffer(int indexOffer) {
  if (available.empty()) return;
  // With nothing saved yet, the last card of the list is treated as the one shown before.
  const int last = ZqPlayerPrefs::GetInt(SlotKey(Key_LastOffer_NoREPEAT, indexOffer),
                                         static_cast<int>(listOffer.size()) - 1);
  auto draw = [this] { return available[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(available.size())))]; };
  auto& slot = listCurrentOffer[static_cast<std::size_t>(indexOffer)];
  slot = draw();
  for (int tries = 0; tries < kMaxRedraws; ++tries) {
    BuyIAP_Offer* card = slot.get();
    // A draw fits if it differs from the offer this slot showed last, is not the starter pack and
    // is not in another slot.
    const bool fits = IndexInList(card) != last && card->type != type_Offer::Starter_Pack && !SameOffer(indexOffer);
    // With one or two offers left there may be no card that fits, so the first draw is kept. In
    // larger lists the redraws are capped, and the last draw stays even if it does not fit: these
    // conditions are a preference, not a guarantee.
    if (fits || available.size() < 3) break;
    slot = draw();
  }
  SetOfferParent(indexOffer);
}

void ShopManager_Game::SetOfferParent(int index) {
  BuyIAP_Offer* card = Slot(index);
  if (card == nullptr) return;
  // Slot 0 goes to the main anchor and the others are shifted by one, so slot 2 uses
  // listEmplacement[1].
  engine::Object* anchor = index == 0 ? parentMainOffer.get()
                              : index - 1 < static_cast<int>(listEmplacement.size())
                                  ? listEmplacement[static_cast<std::size_t>(index - 1)].get()
                                  : nullptr;
  // Without an anchor the card stays under its present parent, but it is still numbered and shown.
  if (anchor != nullptr) {
    card->object().SetParent(anchor, false);
    card->transform().SetLocalPosition(glm::vec3(0.0f));
  }
  // BuyOffer builds the bought key from this number, so it must match the slot that holds the
  // card.
  card->indexEmplacement = index;
  Show(&card->object(), true);
}

bool ShopManager_Game::SameOffer(int indexOffer) const {
  const BuyIAP_Offer* card = Slot(indexOffer);
  for (int s = 0; s < static_cast<int>(listCurrentOffer.size()); ++s)
    if (s != indexOffer && card != nullptr && Slot(s) == card) return true;
  return false;
}

BuyIAP_Offer* ShopManager_Game::GetOffer(type_Offer type) const {
  // Searches all known offers, shown or not: the daily ones first, then the world packs, then the
  // basic pack. GetCurrentOffer looks at those on show instead and gives null without logging.
  for (BuyIAP_Offer* card : listOffer)
    if (card->type == type) return card;
  for (const auto& ref : Offer_World)
    if (BuyIAP_Offer_World* pack = ref.get(); pack && pack->type == type) return pack;
  if (BuyIAP_Offer_World* basic = Offer_World_Basic.get(); basic && basic->type == type) return basic;
  engine::Log::Error("ERROR no offer of this type : " + std::string(EnumText(type)));
  return nullptr;
}

BuyIAP_Offer* ShopManager_Game::GetCurrentOffer(type_Offer type) const {
  for (int s = 0; s < static_cast<int>(listCurrentOffer.size()); ++s)
    if (BuyIAP_Offer* card = Slot(s); card && card->type == type) return card;
  if (BuyIAP_Offer_World* pack = currentOfferWorld.get(); pack && pack->type == type) return pack;
  return nullptr;
}

void ShopManager_Game::BuyOffer(type_Offer offerType, bool offerWorld) {
  BuyIAP_Offer* card = GetCurrentOffer(offerType);
  // An offer that is not on show is ignored, and nothing is recorded for it.
  if (card == nullptr) return;
  const std::string key = offerWorld ? key_offerWorld : SlotKey(Key_AlreadyBoughtOffer, card->indexEmplacement);
  // A mark already set ends the call, so a repeated report of one purchase does not play the
  // effects twice.
  if (ZqPlayerPrefs::GetInt(key, 0) != 0) return;
  // The mark is stored before the check for an open shop, so a purchase that completes while it is
  // closed still counts; just the visual part is skipped.
  ZqPlayerPrefs::SetInt(key, 1);
  if (!ShopIsOpen) return;
  if (UIController* frame = UIController::Instance.get()) frame->DisplayBlocKRaycast(kOfferBlockSeconds);
  if (CurrencyManager* wallet = CurrencyManager::Instance.get()) {
    constexpr glm::vec2 kSpread{-0.25f, 0.25f};
    if (const int gold = card->GetGold(); gold > 0)
      wallet->CollectUIGoldVisuel(&card->object(), kSpread, kSpread, gold, kOfferBurstSeconds);
    if (const int gems = card->GetGem(); gems > 0)
      wallet->CollectUIGemVisuel(&card->object(), kSpread, kSpread, gems, kOfferBurstSeconds);
  }
  card->CardAnimation();
  card->InitOffer(true);
}

void ShopManager_Game::InitWorldOffer() {
  const int world = LevelManager::GetPlayerPrefCurrentTheme();
  currentOfferWorld = nullptr;
  for (const auto& ref : Offer_World) {
    BuyIAP_Offer_World* pack = ref.get();
    if (pack == nullptr) continue;
    Show(&pack->object(), false);
    if (pack->worldUnlock == world) {
      currentOfferWorld = pack;
      break;
    }
  }
  if (BuyIAP_Offer_World* basic = Offer_World_Basic.get()) {
    Show(&basic->object(), false);
    // The basic pack stands in when no pack belongs to the present world: with packs for worlds 2
    // and 4, world 3 gets the basic one.
    if (!currentOfferWorld) currentOfferWorld = basic;
  }
  // The chosen pack was hidden above along with the ones passed over, so showing it has to come
  // last.
  if (BuyIAP_Offer_World* pack = currentOfferWorld.get()) Show(&pack->object(), true);
}

BuyIAP_Offer_World* ShopManager_Game::GetOFFER_World(int indexWorld) const {
  // Picks by the same rule as InitWorldOffer, for a given world, and changes nothing on screen.
  // The result is null if neither a matching pack nor a basic one is set.
  for (const auto& ref : Offer_World)
    if (BuyIAP_Offer_World* pack = ref.get(); pack && pack->worldUnlock == indexWorld) return pack;
  return Offer_World_Basic.get();
}

// ---- outfits ---------------------------------------------------------------------------------------------

void ShopManager_Game::InitSkin() {
  // The count goes up even when there is no live shop to rebuild.
  ++rebuilds_;
  if (ShopManager_Game* shop = Instance.get()) shop->InitSkinRow();
}

void ShopManager_Game::InitSkinRow() {
  // The key marks the day's outfits as chosen: while it is 1 the slots restore from their saves,
  // and after Reload sets it to 0 a new choice is made.
  if (ZqPlayerPrefs::GetInt(Key_Skin, 0) == 1) return InitOutfits(false);
  InitOutfits(true);
  ZqPlayerPrefs::SetInt(Key_Skin, 1);
}

void ShopManager_Game::InitOutfits(bool firstTime) {
  if (!firstTime) {
    for (const auto& ref : outfitList)
      if (BuyIAP_Outfit* slot = ref.get()) slot->SetFromSave();
    return;
  }
  HeroManager* hero = HeroManager::instance.get();
  if (hero == nullptr) return;
  const std::vector<SkinScript_Hero*> skins = hero->GetCostumeNotOwn(static_cast<int>(outfitList.size()));
  // Stops at the shorter of the two lists. With three slots and one costume left to own, slot 0 is
  // set up and the other two stay as they are.
  for (std::size_t i = 0; i < outfitList.size() && i < skins.size(); ++i)
    if (BuyIAP_Outfit* slot = outfitList[i].get(); slot && skins[i]) slot->Init(*skins[i], false);
}

void ShopManager_Game::SkinBought(skinType type) {
  // The match is by skin type and the loop does not stop at the first hit, so all slots that sell
  // this skin are marked together. Slots without a skin are passed over.
  for (const auto& ref : outfitList)
    if (BuyIAP_Outfit* slot = ref.get(); slot && slot->skinToBuy && slot->skinToBuy->type == type) slot->SetSkinBought();
}

}  // namespace game
