#pragma once
// The daily shop of the menu: it builds every section in a fixed order when the menu starts, keeps the local
// day clock that decides when the stock is drawn again, and counts down to the end of the day. A new day only
// resets keys; each section draws again the next time it is built and finds its key reset.
#include <map>
#include <string>
#include <vector>

#include "core/NotificationManager.h"
#include "economy/CurrencyManager.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/time/DateTime.h"
#include "engine/ui/TextBase.h"
#include "shop/ProductIAPOffer.h"
#include "shop/RareteInfoCard.h"
#include "squad/SkinScript_Hero.h"

namespace game {

class BuyIAP_Button;
class BuyIAP_Offer;
class BuyIAP_Offer_World;
class BuyIAP_Outfit;
class BuyUnitCard_Button;
class ButtonShop;
class FreeItemCard;
class SquaddieCard;

class ShopManager_Game : public engine::Component {
 public:
  ENGINE_TYPE(ShopManager_Game)

 public:
  static constexpr const char* Key_Card = "AlreadyInitShopToday";
  static constexpr const char* Key_Skin = "AlreadyInitShopToday_Skin";
  static constexpr const char* kInitSkinKey = Key_Skin;
  static constexpr const char* Key_LastOffer = "Key_LastOfferDisplay";
  static constexpr const char* Key_LastOffer_FirstLoop = "Key_LastOffer_FirstLoop";
  static constexpr const char* Key_LastOffer_NoREPEAT = "Key_LastOfferDisplay_ForNoRepeat";
  static constexpr const char* Key_FirstLoopOffer = "Key_FirstLoopOffer";
  static constexpr const char* Key_AlreadyBoughtOffer = "AlreadyBought_Offer";
  static constexpr const char* Key_StoreReload = "Date_Shop_LastReload";
  static constexpr const char* FirstTime_StoreReload = "FirstTime_ShopReload";
  static constexpr const char* kPreviousWorldKey = "IndexPreviousWorld";
  static constexpr const char* kFirstTimeEverOpenKey = "FirstTimeEver_Open";
  // The stored reload date: local time, culture-free.
  static constexpr const char* kDateFormat = "yyyy-MM-ddTHH:mm:ss";
  static constexpr int kMaxRedraws = 500;
  static constexpr int kMaxPolls = 240;
  static constexpr float kPollSeconds = 0.5f;
  // An obtained offer blocks the page while its coins and cards fly.
  static constexpr float kOfferBlockSeconds = 2.0f;
  static constexpr float kOfferBurstSeconds = 1.0f;

  static inline engine::Ref<ShopManager_Game> Instance;
  static void Reflect(engine::FieldsBuilder<ShopManager_Game>& b);

  bool ShopIsOpen = false;
  std::vector<engine::Ref<BuyIAP_Button>> listIAPShop;
  std::vector<engine::Ref<ButtonShop>> buttonShops;
  std::string gemCurrencySprite;
  std::string goldCurrencySprite;

  // Squad cards.
  bool alreadySetCard = false;
  RareteInfoCard defaultRare;
  std::vector<RareteInfoCard> listCardsCount;
  std::map<rareteCard, RareteInfoCard> dicoCardCount;
  float chancesForNewUnit = 0.2f;
  bool debug = false;
  int lvlUnlockResetSquadCard = 3;
  engine::Ref<engine::Object> bloqueBottomShop;
  std::vector<engine::Ref<BuyUnitCard_Button>> listCards_Shop;
  engine::Ref<FreeItemCard> freeItemCard;
  std::vector<SquaddieCard*> listCards;

  // The clock.
  Notification_Data notifData;
  engine::DateTime LastReloadShop, dateConnexion, endTime;
  std::vector<engine::Ref<engine::TextBase>> textTimer;
  int delay = 0;
  float lastTime = 0.0f;

  std::vector<engine::Ref<BuyIAP_Outfit>> outfitList;

  // Offer slots: slot 0 under parentMainOffer, slot s under listEmplacement[s - 1].
  engine::Ref<engine::Object> offerLoading;
  std::vector<BuyIAP_Offer*> listOffer;
  std::vector<BuyIAP_Offer*> available;
  std::vector<engine::Ref<BuyIAP_Offer>> listCurrentOffer;
  int countPossibleOffers = 1;
  int countInfinityInvoke = 0;
  engine::Ref<engine::Object> parentMainOffer;
  std::vector<engine::Ref<engine::Object>> listEmplacement;
  std::vector<engine::Ref<BuyIAP_Offer_World>> Offer_World;
  engine::Ref<BuyIAP_Offer_World> Offer_World_Basic;
  engine::Ref<BuyIAP_Offer_World> currentOfferWorld;
  // The flying card of an obtained offer, and where it flies.
  engine::Ref<engine::Object> cardPrefab;
  engine::Ref<engine::Object> posToGoCards;
  std::string key_offerWorld = "AlreadyBought_OfferWorld";
  std::string Key_previewLevel_Offer = "PreviewOffer_WorldIndex";

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void InitShop();
  void InitTime();
  void Reload();
  void DisplayShop(bool display);
  void RefreshIAPDisplayerStates();
  int GetFreeItems();
  int GetAllBuyableItems(CurrencyType currency) const;
  void InitBlisters();
  void InitGold();
  void SendNotification();
  void CancelNotification();
  void InitNotificationData();
  // "HH:mm:ss" of the seconds left, "00:00:00" at or below 0.
  static std::string CountdownText(int seconds);
  static std::string SlotKey(const std::string& key, int slot);

  // Squad cards.
  // The slots sold in the current world: the first two below lvlUnlockResetSquadCard, all from there on.
  int SoldSlots() const;
  void InitCards();
  void ReloadCardsSquad(bool reload);
  void EditCards();
  bool CardAlreadyOffered(const SquaddieCard& card) const;
  int GetCountCards(rareteCard rarity) const;
  RareteInfoCard GetCardInfos(rareteCard rarity) const;

  // Offers.
  void CheckIfOfferLoad();
  void InitOffer(int index);
  void NextOffer(int index);
  void SetRandomOffer(int indexOffer);
  void SetOfferParent(int index);
  bool SameOffer(int indexOffer) const;
  BuyIAP_Offer* GetOffer(type_Offer type) const;
  BuyIAP_Offer* GetCurrentOffer(type_Offer type) const;
  void BuyOffer(type_Offer offerType, bool offerWorld);
  void InitWorldOffer();
  // The pack of that world, else the basic pack.
  BuyIAP_Offer_World* GetOFFER_World(int indexWorld) const;

  // Outfits.
  void InitOutfits(bool firstTime);
  void SkinBought(skinType type);
  // Draws or restores today's outfits in the live shop; a restored save asks for it too, and without a shop
  // there is nothing to redraw.
  static void InitSkin();

  // Rebuilds asked so far in this process (for the screens that redraw after a rebuild).
  static int outfitRebuilds() { return rebuilds_; }
  static void ResetStatics() { rebuilds_ = 0; }

 private:
  int IndexInList(const BuyIAP_Offer* card) const;
  BuyIAP_Offer* Slot(int index) const;
  void InitSkinRow();
  static inline int rebuilds_ = 0;
};

}  // namespace game
