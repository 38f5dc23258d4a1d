// The wallet: balances earned and spent within their bounds and stored, the run gold divided, multiplied
// and banked per mode, and grants with flying icons that lose nothing to a scene change or a quit.
#include "economy/CurrencyManager.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ZqPlayerPrefs.h"
#include "economy/AddCurrency.h"
#include "economy/CurrencyCard.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "shop/PiggyBankManager.h"
#include "support/TestWorld.h"

namespace {

using game::CurrencyManager;
using game::CurrencyType;
using game::GameMode;
using game::ZqPlayerPrefs;

// Checks the wallet from three sides: its public balances, the texts of its counters and the
// values that reach the settings store. A test first writes preferences or picks the game mode,
// then builds a wallet with Make, because waking is when stored balances are loaded; grants,
// spends and run-gold calls follow. Stored balances outlive a wallet, so a loop that builds
// several must account for what the previous one left. Each Make also points gold, gems and run at
// the newest wallet's texts, so those fields are valid only while that wallet lives.
class CurrencyManagerTest : public testing_support::WorldTest {
 protected:
  // The preference caches and the game mode are static and shared by all tests in the process, so
  // they are reset here and again in the destructor, whatever a test did in between.
  CurrencyManagerTest() {
    ZqPlayerPrefs::ClearCaches();
    game::GameManager::gameMode = GameMode::Normal;
  }
  ~CurrencyManagerTest() override {
    ZqPlayerPrefs::ClearCaches();
    game::GameManager::gameMode = GameMode::Normal;
  }

  CurrencyManager* Make() {
    engine::Object* object = engine::Object::Create("Wallet");
    // Kept inactive while it is wired, so the wallet wakes at SetActive(true) with its texts
    // already in place.
    object->SetActive(false);
    CurrencyManager* wallet = object->AddComponent<CurrencyManager>();
    // The texts are children of the wallet's object, so destroying it takes them along.
    gold = engine::Object::Create("Gold", object)->AddComponent<engine::Text>();
    gems = engine::Object::Create("Gems", object)->AddComponent<engine::Text>();
    run = engine::Object::Create("Run", object)->AddComponent<engine::Text>();
    wallet->currencyTexts = {gold};
    wallet->hardCurrencyTexts = {gems};
    wallet->TMPCurrencyText = {run};
    object->SetActive(true);
    return wallet;
  }

  // A wallet whose flying icons start at `source` and land on its counters.
  CurrencyManager* MakeWithIcons() {
    CurrencyManager* wallet = Make();
    engine::Object* templates = engine::Object::Create("Templates");
    // The icon originals sit under an inactive parent and stay out of play; the copies that fly
    // are looked for under the counters' panel.
    templates->SetActive(false);
    wallet->gemsImage = engine::Object::Create("GemIcon", templates);
    wallet->goldImage = engine::Object::Create("GoldIcon", templates);
    wallet->currencyDisplayerPannel = engine::Object::Create("Counters");
    wallet->currencyDisplayerHard =
        engine::Object::Create("GemCounter", wallet->currencyDisplayerPannel.get());
    // Moved away from `source`, which keeps its default position, so gem icons have a distance to
    // cover.
    wallet->currencyDisplayerHard->transform().SetPosition({5, 5, 0});
    wallet->currencyDisplayerSoft =
        engine::Object::Create("GoldCounter", wallet->currencyDisplayerPannel.get());
    source = engine::Object::Create("Chest");
    return wallet;
  }

  // Reads the settings store itself, not the ZqPlayerPrefs caches. The odd default marks a key
  // that was never written, which a default of 0 would hide.
  int Stored(const std::string& key) { return engine::SettingsStore::Current().GetInt(key, -12345); }
  int Icons(const char* name) {
    int n = 0;
    // Matches the start of the name, so a copy with something appended to its name still counts,
    // while "GemCounter" does not count as a "GemIcon".
    for (engine::Object* o : wallet->currencyDisplayerPannel->children()) n += o->name().find(name) == 0;
    return n;
  }

  CurrencyManager* wallet = nullptr;
  engine::Text* gold = nullptr;
  engine::Text* gems = nullptr;
  engine::Text* run = nullptr;
  engine::Object* source = nullptr;
};

TEST_F(CurrencyManagerTest, GrantsKeepGoldWithinBoundsAndStoreEveryBalance) {
  struct Case {
    int start;
    int grant;
    int expected;
  };
  // 500 million plus 600 million is cut to the ceiling of 1 billion, 200 minus 500 stops at 0, and
  // 10 plus 15 is left as it is.
  for (const Case& c : {Case{500000000, 600000000, 1000000000}, Case{200, -500, 0}, Case{10, 15, 25}}) {
    // Stored before Make, so the wallet wakes up already holding the starting balance.
    ZqPlayerPrefs::SetInt(CurrencyManager::kGoldKey, c.start);
    wallet = Make();
    wallet->AddCurrency(c.grant, 0, CurrencyType::Soft, false, nullptr, true);
    EXPECT_EQ(wallet->totalCurrency, c.expected) << c.start << " + " << c.grant;
    EXPECT_EQ(Stored(CurrencyManager::kGoldKey), c.expected);
    engine::DestroyImmediate(&wallet->object());
  }
  wallet = Make();
  // Gems do not share the gold ceiling: the first grant already passes 1 billion, and the sum of 4
  // billion stops at the largest 32-bit value, 2147483647.
  wallet->AddCurrency(2000000000, 0, CurrencyType::Hard, false, nullptr, true);
  wallet->AddCurrency(2000000000, 0, CurrencyType::Hard, false, nullptr, true);  // saturates, never wraps
  EXPECT_EQ(wallet->totalHardCurrency, INT32_MAX);
}

TEST_F(CurrencyManagerTest, ASpendThatCannotBePaidChangesNothing) {
  struct Case {
    CurrencyType type;
    int balance;
    int price;
    bool paid;
    int left;
  };
  // Gold and gems are refused when the price is even 1 above the balance, and a price equal to the
  // balance leaves 0. The seasonal row pays 50 out of 20 and ends at 0, not at -30.
  const Case cases[] = {
      {CurrencyType::Soft, 299, 300, false, 299}, {CurrencyType::Soft, 299, 299, true, 0},
      {CurrencyType::Hard, 10, 11, false, 10},    {CurrencyType::Hard, 10, 4, true, 6},
      {CurrencyType::Seasonal, 20, 50, true, 0},  // the seasonal currency never refuses
  };
  for (const Case& c : cases) {
    wallet = Make();
    // The event comes before the credit because the key of the seasonal balance depends on it.
    wallet->SetSeasonalEventCurrency(game::SeasonalEventType::Halloween, game::SeasonalEventMode::Normal);
    wallet->AddCurrency(c.balance, 0, c.type, false, nullptr, false);
    EXPECT_EQ(wallet->RemoveCurrency(c.price, c.type, true), c.paid)
        << static_cast<int>(c.type) << " " << c.price;
    const int left = c.type == CurrencyType::Soft   ? wallet->totalCurrency
                     : c.type == CurrencyType::Hard ? wallet->totalHardCurrency
                                                    : wallet->totalSeasonalCurrency;
    EXPECT_EQ(left, c.left);
    // The next wallet loads what is stored: if the 299 of the first row stayed, the second would
    // start with 598 and end at 299 instead of 0.
    wallet->RemoveCurrency(left, c.type, false);  // back to 0 for the next case
    engine::DestroyImmediate(&wallet->object());
  }
  wallet = Make();
  // A value outside the known currencies is refused as well.
  EXPECT_FALSE(wallet->RemoveCurrency(1, static_cast<CurrencyType>(7), false));
}

TEST_F(CurrencyManagerTest, WakeBringsAStoredGoldBalanceBackIntoRange) {
  // Nothing but waking happens between the two steps, so the corrected balance must be written
  // back by the wake itself: -40 becomes 0 and 1.5 billion becomes 1 billion, in the field and in
  // the store.
  for (auto [stored, expected] : {std::pair{-40, 0}, std::pair{1500000000, 1000000000}, std::pair{77, 77}}) {
    ZqPlayerPrefs::SetInt(CurrencyManager::kGoldKey, stored);
    wallet = Make();
    EXPECT_EQ(wallet->totalCurrency, expected);
    EXPECT_EQ(Stored(CurrencyManager::kGoldKey), expected);
    engine::DestroyImmediate(&wallet->object());
  }
}

TEST_F(CurrencyManagerTest, CountersShowTheBalance) {
  wallet = Make();
  // With a duration of 0 the counter shows the new balance without a single frame.
  wallet->AddCurrency(1500, 0, CurrencyType::Soft, false, nullptr, false);
  EXPECT_EQ(gold->text, "$ 1500");
  wallet->showDollarSign = false;
  // The sign is chosen when the text is written, so the counter is refreshed by hand after the
  // flag changes.
  wallet->UpdateCurrencyText(1500, CurrencyType::Soft);
  EXPECT_EQ(gold->text, "1500");
  wallet->AddCurrency(30, 1.0f, CurrencyType::Hard, false, nullptr, false);
  EXPECT_EQ(wallet->totalHardCurrency, 30);  // the balance at once, the counter counts up
  // Thirty frames fall inside the count-up that was given a duration of 1; seventy in all are past
  // its end.
  Frames(30);
  EXPECT_NE(gems->text, "30");
  Frames(40);
  EXPECT_EQ(gems->text, "30");
}

TEST_F(CurrencyManagerTest, DivisionIsStoredUnderTheModesKeys) {
  struct Case {
    GameMode mode;
    const char* runKey;
    const char* flagKey;
  };
  // Each mode keeps its run gold and its division flag under its own pair of keys, so one mode's
  // run cannot overwrite another's.
  const Case cases[] = {{GameMode::Normal, "TMPCurrency", "HasAppliedDivision"},
                        {GameMode::SoloRun, "SoloRunTMPCurrency", "SoloRunHasAppliedDivision"},
                        {GameMode::Endless, "EndlessTMPCurrency", "EndlessHasAppliedDivision"}};
  for (const Case& c : cases) {
    game::GameManager::gameMode = c.mode;
    wallet = Make();
    // Set on the field only, so the stored value checked below has to come from DivideTMPCurrency,
    // which rounds 100 / 3 down to 33.
    wallet->TMPCurrency = 100;
    wallet->DivideTMPCurrency(3);
    EXPECT_EQ(wallet->TMPCurrency, 33);
    EXPECT_EQ(run->text, "33");
    EXPECT_EQ(Stored(c.runKey), 33) << c.runKey;
    EXPECT_EQ(Stored(c.flagKey), 1) << c.flagKey;
    engine::DestroyImmediate(&wallet->object());
  }
}

TEST_F(CurrencyManagerTest, RunGoldIsCollectedMultipliedAndBanked) {
  wallet = Make();
  // The chain runs 10 x 1.5 = 15, then 15 + 18 = 33, then 33 x 3 = 99.
  wallet->AddTMPCurrency(10);
  wallet->MultiplicateTMPCurrency(1.5f);
  EXPECT_EQ(wallet->TMPCurrency, 15);
  wallet->AddTMPCurrency(18);
  wallet->MultiplicateTMPCurrency(3);
  EXPECT_EQ(wallet->TMPCurrency, 99);
  EXPECT_EQ(Stored("TMPCurrency"), 99);

  // The total and its key take the 99 before any frame runs, while the run counter and the run key
  // reach 0 only as frames pass.
  wallet->SwitchTMPtoTotalCurrency(0.5f, CurrencyType::Soft);
  EXPECT_EQ(wallet->totalCurrency, 99);
  EXPECT_EQ(Stored(CurrencyManager::kGoldKey), 99);
  Frames(40);
  EXPECT_EQ(run->text, "0");
  EXPECT_EQ(Stored("TMPCurrency"), 0);  // the Normal count-down brings the key to 0
  EXPECT_EQ(wallet->TMPCurrency, 99);   // the field waits for the room switch
}

TEST_F(CurrencyManagerTest, RunGoldOutsideNormalStartsAtZero) {
  // This is the Normal key. The Endless wallet must neither load it nor clear it, or the Normal
  // wallet built afterwards could not start at 40.
  ZqPlayerPrefs::SetInt("TMPCurrency", 40);
  game::GameManager::gameMode = GameMode::Endless;
  EXPECT_EQ(Make()->TMPCurrency, 0);
  game::GameManager::gameMode = GameMode::Normal;
  EXPECT_EQ(Make()->TMPCurrency, 40);
}

TEST_F(CurrencyManagerTest, AFlightCreditsEachIconAsItLands) {
  wallet = MakeWithIcons();
  // 45 gems send 30 icons worth 1 each; the other 15 are credited and stored before the first one
  // lands, so 15 + 30 gives 45 at the end.
  wallet->AddCurrency(45, 0, CurrencyType::Hard, false, source, true);
  EXPECT_EQ(Icons("GemIcon"), 30);
  EXPECT_EQ(wallet->totalHardCurrency, 15);  // 45 mod 30, at once
  // The default comes back because neither waking nor a gem grant has written the gold key.
  EXPECT_EQ(Stored(CurrencyManager::kGoldKey), -12345);
  EXPECT_EQ(Stored(CurrencyManager::kGemsKey), 15);
  Frames(120);
  EXPECT_EQ(wallet->totalHardCurrency, 45);
  EXPECT_EQ(Stored(CurrencyManager::kGemsKey), 45);
  EXPECT_EQ(wallet->PendingFlights(), 0);
  EXPECT_EQ(Icons("GemIcon"), 0);

  // A small grant sends one icon per coin, here 7, and the balance is complete once they have
  // landed.
  wallet->AddCurrency(7, 0, CurrencyType::Soft, false, source, true);
  EXPECT_EQ(Icons("GoldIcon"), 7);
  Frames(120);
  EXPECT_EQ(wallet->totalCurrency, 7);
}

TEST_F(CurrencyManagerTest, IconsInTheAirAreNotLostToASceneChangeOrAQuit) {
  wallet = MakeWithIcons();
  wallet->AddCurrency(45, 0, CurrencyType::Hard, false, source, true);
  // Two frames are far fewer than the 120 given to a full flight, so the scene changes while gems
  // are still owed.
  Frames(2);
  world().LoadSceneNow(1);  // the wallet and its icons go with the scene
  ZqPlayerPrefs::ClearCaches();
  EXPECT_EQ(Stored(CurrencyManager::kGemsKey), 45);

  wallet = MakeWithIcons();
  wallet->AddCurrency(10, 0, CurrencyType::Soft, false, source, true);
  // No frame runs between the grant and the quit, so the 10 coins must be settled by the quit
  // itself.
  world().Quit();
  EXPECT_EQ(Stored(CurrencyManager::kGoldKey), 10);
}

TEST_F(CurrencyManagerTest, NoEventClearsEverySeasonalBalance) {
  wallet = Make();
  wallet->SetSeasonalEventCurrency(game::SeasonalEventType::Christmas, game::SeasonalEventMode::Normal);
  EXPECT_EQ(wallet->SeasonalCurrencyAmountKey, "TotalSeasonalCurrencyKey_02");
  wallet->AddCurrency(12, 0, CurrencyType::Seasonal, false, nullptr, false);
  EXPECT_EQ(Stored("TotalSeasonalCurrencyKey_02"), 12);
  // None is more than a switch: it zeroes the stored balances of all events, not just the one that
  // was active. A key that was never written would read -12345 here, so the zeros below were
  // really stored.
  wallet->SetSeasonalEventCurrency(game::SeasonalEventType::None, game::SeasonalEventMode::Normal);
  for (const char* key :
       {"TotalSeasonalCurrencyKey_00", "TotalSeasonalCurrencyKey_01", "TotalSeasonalCurrencyKey_02"})
    EXPECT_EQ(Stored(key), 0) << key;
  EXPECT_EQ(wallet->totalSeasonalCurrency, 0);
  EXPECT_EQ(wallet->seasonalCurrencyName, "");
}

TEST_F(CurrencyManagerTest, TheSceneGrantAddsAtOnceAndGemsFillThePiggyBank) {
  // The count is static and outlives both the scene and the wallet, so it is reset before the test
  // and again at its end.
  game::PiggyBankManager::killCount = 0;
  wallet = Make();
  // The component is handed no wallet; its grants still reach the one in the scene.
  auto* grant = engine::Object::Create("Grant")->AddComponent<game::AddCurrency>();
  grant->AddGolds(250);
  EXPECT_EQ(wallet->totalCurrency, 250);
  EXPECT_EQ(ZqPlayerPrefs::GetInt(CurrencyManager::kGoldKey, 0), 250);
  EXPECT_EQ(gold->text, "$ 250");

  grant->AddGems(7);  // no piggy bank in the scene
  EXPECT_EQ(wallet->totalHardCurrency, 7);
  EXPECT_EQ(game::PiggyBankManager::killCount, 0);

  // From here on gems also feed the bank. It gets the 30 of this grant and not the 37 of the
  // balance, so the earlier 7 are not made up for.
  engine::Object::Create("Piggy")->AddComponent<game::PiggyBankManager>();
  grant->AddGems(30);
  EXPECT_EQ(wallet->totalHardCurrency, 37);
  EXPECT_EQ(ZqPlayerPrefs::GetInt(CurrencyManager::kGemsKey, 0), 37);
  EXPECT_EQ(game::PiggyBankManager::killCount, 30);
  EXPECT_EQ(ZqPlayerPrefs::GetInt(game::PiggyBankManager::KillCountKey, 0), 30);
  game::PiggyBankManager::killCount = 0;
}

TEST_F(CurrencyManagerTest, TheCurrencyCardKeepsItsPicturesAndClearsToBlank) {
  engine::Object* object = engine::Object::Create("Card");
  auto* card = object->AddComponent<game::CurrencyCard>();
  card->previewImage = engine::Object::Create("Preview", object)->AddComponent<engine::Image>();
  card->previewBackgroundImage = engine::Object::Create("Back", object)->AddComponent<engine::Image>();
  card->title = engine::Object::Create("Title", object)->AddComponent<engine::Text>();
  card->cardTypeText = engine::Object::Create("Type", object)->AddComponent<engine::Text>();
  card->type = "Currency";
  card->title->text = "GEMS";
  card->cardTypeText->text = "Currency";
  // Only the sprite names are set on the card; within the next frame it copies them to its images.
  card->previewSprite = "currency_gems";
  card->previewBackgroundSprite = "card_background";
  Frames(1);
  EXPECT_EQ(card->previewImage->sprite, "currency_gems");
  EXPECT_EQ(card->previewBackgroundImage->sprite, "card_background");

  card->ClearCardInfos();
  // The extra frame would bring a picture back if the card still held its sprite name after
  // clearing.
  Frames(1);  // and stays blank
  EXPECT_EQ(card->type, "");
  EXPECT_EQ(card->cardTypeText->text, "");
  EXPECT_EQ(card->title->text, "");
  EXPECT_EQ(card->previewImage->sprite, "");
  EXPECT_EQ(card->previewBackgroundImage->sprite, "");
}

}  // namespace
