// The piggy bank: the kill count, the banks' steps and display, and the purchase that pays the highest step
// reached and moves on to the next bank.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ZqPlayerPrefs.h"
#include "economy/CurrencyManager.h"
#include "engine/device/PublisherSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/LevelManager.h"
#include "shop/BuyPiggyBankButton.h"
#include "shop/PiggyBank.h"
#include "shop/PiggyBankData.h"
#include "shop/PiggyBankStepDisplayer.h"
#include "shop/PiggyBankManager.h"
#include "shop/ProductCatalog.h"
#include "shop/ProductIAPPiggyBank.h"
#include "support/TestWorld.h"
#include "ui/HintPanel.h"
#include "ui/UIPanel.h"

namespace {

using game::PiggyBank;
using game::PiggyBankManager;

// Builds a small menu by hand around two banks and follows it from the kill count to the gems
// paid. A test stores its kill count first and calls MakeMenu afterwards, because the manager
// reads the stored count when the menu starts. OpenPanel then brings up the popup, and Buy clicks
// a bank's button and waits for the store's answer. The kill count, the preference cache and the
// store's settings are static and outlive a test's world, so they are reset around each test.
class PiggyBankTest : public testing_support::WorldTest {
 protected:
  // The zero delays let a purchase be answered within the few frames Buy waits. The stored level
  // of 1 is needed because at 0 the manager picks no bank and leaves the menu as built.
  PiggyBankTest() {
    ResetStatics();
    EXPECT_TRUE(engine::PublisherSdk::ConfigureFromText(
        R"({"purchases": {"resultDelaySeconds": 0, "restoreDelaySeconds": 0}})"));
    // Each step is the kills needed and the gems it pays, in rising order. The last step sets the
    // bank's maximum, here 60 kills.
    banks_.push_back(Bank("BANK_1", {{10, 5}, {30, 20}, {60, 50}}));
    banks_.push_back(Bank("BANK_2", {{100, 200}}));
    game::ZqPlayerPrefs::SetInt(game::LevelManager::Key_CumulativeLevel, 1);
  }
  ~PiggyBankTest() override {
    ResetStatics();
    engine::PublisherSdk::UseDefaults();
  }

  // Drops what the process remembers but not what is stored, which together with Relaunch stands
  // for a restart of the app. The level's checked flag goes with the level, or the 0 set here
  // would count as already read.
  static void ResetStatics() {
    game::ZqPlayerPrefs::ClearCaches();
    PiggyBankManager::ResetStatics();
    game::LevelManager::HasCheckedPlayerPrefValues = false;
    game::LevelManager::CumulativeLevel = 0;
  }

  static std::unique_ptr<game::PiggyBankData> Bank(const std::string& id, std::vector<game::PiggyBankStep> steps) {
    auto data = std::make_unique<game::PiggyBankData>();
    data->ID = id;
    data->steps = std::move(steps);
    return data;
  }

  // The menu's piece of it: the catalogue with one offer per bank, the wallet, the manager, its popup with
  // a view per bank, and the button that opens it. Started and told by the store what is owned.
  void MakeMenu() {
    // The marker stays inactive and outside the menu, since it only serves as the pattern a bank
    // copies once per step.
    engine::Object* markerTemplate = engine::Object::Create("Marker");
    markerTemplate->SetActive(false);
    auto* marker = markerTemplate->AddComponent<game::PiggyBankStepDisplayer>();
    marker->rectTransform = markerTemplate->AddComponent<engine::RectTransform>();
    marker->gemsRewardText = engine::Object::Create("Gems", markerTemplate)->AddComponent<engine::Text>();
    engine::Object* root = engine::Object::Create("Menu");
    // Nothing may start before its references are set, so the root stays inactive until the whole
    // tree is wired, and SetActive(true) below starts it in one go.
    root->SetActive(false);
    wallet = engine::Object::Create("Wallet", root)->AddComponent<game::CurrencyManager>();
    engine::Object* catalogObject = engine::Object::Create("Catalog", root);
    catalog = catalogObject->AddComponent<game::ProductCatalog>();
    engine::Object* popup = engine::Object::Create("PiggyPopup", root);
    popup->SetActive(false);
    manager = engine::Object::Create("PiggyBanks", root)->AddComponent<PiggyBankManager>();
    manager->piggyBankPanel = popup->AddComponent<game::UIPanel>();
    manager->openPanelButton = engine::Object::Create("OpenButton", root);
    for (const auto& data : banks_) {
      auto* offer = engine::Object::Create(data->ID, catalogObject)->AddComponent<game::ProductIAPPiggyBank>();
      offer->productId = "piggy." + data->ID;
      offer->priceText = "6.00";
      offer->piggyBankData = data.get();
      catalog->m_ProductIAP.emplace_back(offer);

      engine::Object* view = engine::Object::Create(data->ID, popup);
      auto* bank = view->AddComponent<PiggyBank>();
      bank->piggyBankData = data.get();
      bank->killCountText = engine::Object::Create("Count", view)->AddComponent<engine::Text>();
      bank->descriptionText = engine::Object::Create("Description", view)->AddComponent<engine::Text>();
      bank->descriptionText->text = "Up to * kills";
      bank->progressBarImage = engine::Object::Create("Fill", view)->AddComponent<engine::Image>();
      bank->progressBar = engine::Object::Create("Bar", view)->AddComponent<engine::RectTransform>();
      bank->minTransform = engine::Object::Create("Min", view)->AddComponent<engine::RectTransform>();
      bank->minTransform->anchoredPosition = {-300, 0};
      bank->maxTransform = engine::Object::Create("Max", view)->AddComponent<engine::RectTransform>();
      bank->maxTransform->anchoredPosition = {300, 0};
      bank->stepDisplayerPrefab = markerTemplate;
      engine::Object* buy = engine::Object::Create("Buy", view);
      bank->buyButton = buy->AddComponent<game::BuyPiggyBankButton>();
      bank->buyButton->buyButton = buy->AddComponent<engine::Button>();
      bank->buyButton->label = engine::Object::Create("Label", buy)->AddComponent<engine::Text>();
      // The order here is the order in which the banks are offered: BANK_2 comes up once BANK_1 is
      // owned.
      manager->piggyBanks.emplace_back(bank);
      views.push_back(bank);
    }
    root->SetActive(true);
    Frames(2);
  }

  // The popup is open, its controls have started.
  void Buy(PiggyBank* bank) {
    Frames(1);
    bank->buyButton->buyButton->onClick.Raise();
    Frames(3);
  }

  // Counts attempts, not successes: a cancelled or failed purchase is recorded too.
  int Purchases() const {
    int n = 0;
    for (const auto& call : engine::PublisherSdk::Calls()) n += call.operation == "Purchase" ? 1 : 0;
    return n;
  }

  // Owns the bank data. The offers and the views keep plain pointers to it, so it must stay in
  // place while the menu runs. Growing the vector does not move the data itself.
  std::vector<std::unique_ptr<game::PiggyBankData>> banks_;
  game::CurrencyManager* wallet = nullptr;
  game::ProductCatalog* catalog = nullptr;
  PiggyBankManager* manager = nullptr;
  std::vector<PiggyBank*> views;
};

TEST_F(PiggyBankTest, TheCurrentStepIsTheHighestReached) {
  // Thresholds are inclusive, and the index is 0 both below and at the first step, so only
  // IsPurchasable tells 9 kills from 10. Past 60 the index stays at the last step.
  const struct {
    int kills;
    int step;
    bool purchasable;
  } cases[] = {{0, 0, false}, {9, 0, false}, {10, 0, true}, {29, 0, true}, {30, 1, true},
               {59, 1, true}, {60, 2, true}, {500, 2, true}};
  MakeMenu();
  for (const auto& c : cases) {
    PiggyBankManager::killCount = c.kills;
    EXPECT_EQ(views[0]->GetCurrentStepIndex(), c.step) << c.kills;
    EXPECT_EQ(views[0]->IsPurchasable(), c.purchasable) << c.kills;
  }
}

TEST_F(PiggyBankTest, BuyingPaysTheHighestStepReachedAndMovesOnToTheNextBank) {
  // 35 lies between the steps at 30 and 60, so the second step is the one to pay, 20 gems.
  game::ZqPlayerPrefs::SetInt(PiggyBankManager::KillCountKey, 35);
  MakeMenu();
  EXPECT_TRUE(views[0]->object().activeSelf());
  EXPECT_FALSE(views[1]->object().activeSelf());
  EXPECT_TRUE(manager->openPanelButton->activeSelf());

  manager->OpenPanel();
  EXPECT_EQ(views[0]->killCountText->text, "35/60");
  EXPECT_FLOAT_EQ(views[0]->progressBarImage->fillAmount(), 35.0f / 60.0f);
  EXPECT_EQ(views[0]->descriptionText->text, "Up to 60 kills");
  EXPECT_EQ(views[0]->buyButton->label->text, "6.00");
  // A marker per step, at its share of the maximum along the bar and lifted above it.
  ASSERT_EQ(views[0]->stepDisplayers.size(), 3u);
  // The x position is -300 + 600 * kills / 60: 10 kills give -200, 30 give 0 and 60 give 300.
  const std::vector<glm::vec2> places = {{-200, 100}, {0, 100}, {300, 100}};
  for (size_t i = 0; i < places.size(); ++i) {
    EXPECT_EQ(views[0]->stepDisplayers[i]->rectTransform->anchoredPosition, places[i]) << i;
    EXPECT_EQ(views[0]->stepDisplayers[i]->object().parent(), &views[0]->progressBar->object());
  }
  EXPECT_EQ(views[0]->stepDisplayers[1]->gemsRewardText->text, "20");

  const int gems = wallet->totalHardCurrency;
  Buy(views[0]);
  EXPECT_EQ(wallet->totalHardCurrency, gems + 20);
  EXPECT_EQ(PiggyBankManager::killCount, 0);
  // The fallback of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt(PiggyBankManager::KillCountKey, -1), 0);
  EXPECT_TRUE(catalog->GetPiggyBankOffer("BANK_1")->ownIT);
  EXPECT_EQ(manager->GetCurrentPiggyBank(), views[1]);
  EXPECT_FALSE(views[0]->object().activeSelf());
  EXPECT_TRUE(views[1]->object().activeSelf());
  Frames(30);
  EXPECT_FALSE(manager->piggyBankPanel->object().activeSelf());  // the popup closed
  EXPECT_EQ(wallet->totalHardCurrency, gems + 20);
  EXPECT_EQ(Purchases(), 1);
}

TEST_F(PiggyBankTest, BelowTheFirstStepThePressIsRefusedAndNothingIsAsked) {
  game::ZqPlayerPrefs::SetInt(PiggyBankManager::KillCountKey, 9);
  MakeMenu();
  manager->OpenPanel();
  // One kill short of the first step at 10, the click ends in the hint and does not reach the
  // store.
  Buy(views[0]);
  EXPECT_TRUE(log().Contains("请先完成任务"));
  ASSERT_NE(game::HintPanel::Instance()->text.get(), nullptr);
  EXPECT_EQ(game::HintPanel::Instance()->text->text, "请先完成任务") << "the refusal shows as a toast";
  EXPECT_EQ(Purchases(), 0);
  EXPECT_EQ(PiggyBankManager::killCount, 9);
}

TEST_F(PiggyBankTest, PastTheLastStepTheBarIsFullAndTheLastStepPays) {
  game::ZqPlayerPrefs::SetInt(PiggyBankManager::KillCountKey, 75);
  MakeMenu();
  manager->OpenPanel();
  // Both the text and the bar stop at the maximum: 75 kills read 60/60, and the fill is 1, not
  // 1.25.
  EXPECT_EQ(views[0]->killCountText->text, "60/60");
  EXPECT_FLOAT_EQ(views[0]->progressBarImage->fillAmount(), 1.0f);
  const int gems = wallet->totalHardCurrency;
  Buy(views[0]);
  EXPECT_EQ(wallet->totalHardCurrency, gems + 50);
}

TEST_F(PiggyBankTest, ACancelledOrFailedPurchaseChangesNothing) {
  for (const char* outcome : {"cancelled", "failed"}) {
    // Each outcome gets a fresh world. The records are cleared as well, or the Purchases check
    // would count the previous round's call, and the kill count is stored after ResetStatics has
    // emptied the cache.
    Relaunch();
    ResetStatics();
    engine::PublisherSdk::ClearRecords();
    game::ZqPlayerPrefs::SetInt(PiggyBankManager::KillCountKey, 35);
    ASSERT_TRUE(engine::PublisherSdk::ConfigureFromText(std::string(R"({"purchases": {"resultDelaySeconds": 0,
        "restoreDelaySeconds": 0, "outcome": ")") + outcome + "\"}}"));
    // MakeMenu appends to views, so without this views[0] would still be the previous world's
    // bank.
    views.clear();
    MakeMenu();
    manager->OpenPanel();
    const int gems = wallet->totalHardCurrency;
    Buy(views[0]);
    EXPECT_EQ(wallet->totalHardCurrency, gems) << outcome;
    EXPECT_EQ(PiggyBankManager::killCount, 35) << outcome;
    EXPECT_EQ(manager->GetCurrentPiggyBank(), views[0]) << outcome;
    // Shows that the store was asked, so the unchanged gems and count follow from its answer and
    // not from an early refusal.
    EXPECT_EQ(Purchases(), 1) << outcome;
  }
}

TEST_F(PiggyBankTest, AfterTheLastBankNothingIsOfferedAndOwnedBanksStaySkippedAfterARestart) {
  // Gives the store a folder to keep its purchases in, which lets ownership outlive the relaunch
  // below.
  engine::PublisherSdk::SetDataFolder(dataDir());
  game::ZqPlayerPrefs::SetInt(PiggyBankManager::KillCountKey, 100);
  MakeMenu();
  manager->OpenPanel();
  Buy(views[0]);
  // The first purchase set the count back to 0, so BANK_2's single step needs its full 100 kills
  // again.
  PiggyBankManager::IncrementKillCount(true, 100);
  Frames(30);
  manager->OpenPanel();
  Buy(views[1]);
  EXPECT_EQ(manager->GetCurrentPiggyBank(), nullptr);
  EXPECT_FALSE(manager->openPanelButton->activeSelf());

  Relaunch();
  ResetStatics();
  views.clear();
  engine::PublisherSdk::SetDataFolder(dataDir());
  MakeMenu();
  EXPECT_EQ(manager->GetCurrentPiggyBank(), nullptr);
  EXPECT_FALSE(manager->openPanelButton->activeSelf());
  // The offers are created anew after the relaunch, so ownIT can only be true through what the
  // store reports.
  EXPECT_TRUE(catalog->GetPiggyBankOffer("BANK_2")->ownIT);
}

TEST_F(PiggyBankTest, BeforeTheFirstCompletedLevelNothingIsShown) {
  game::ZqPlayerPrefs::SetInt(game::LevelManager::Key_CumulativeLevel, 0);
  MakeMenu();
  EXPECT_TRUE(manager->openPanelButton->activeSelf());  // left as the scene made it
  // With no bank chosen the manager hides no view, so the second one stays active too.
  EXPECT_TRUE(views[1]->object().activeSelf());
}

TEST_F(PiggyBankTest, KillsMadeBeforeTheCountIsReadAddToTheStoredCount) {
  game::ZqPlayerPrefs::SetInt(PiggyBankManager::KillCountKey, 40);
  PiggyBankManager::IncrementKillCount(false, 1);  // a first run straight into the game
  PiggyBankManager::IncrementKillCount(false, 2);
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt(PiggyBankManager::KillCountKey, 0), 40);
  // Saving adds the 1 + 2 kills held in memory to the stored 40 instead of writing 3 over it.
  PiggyBankManager::SaveKillCount();
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt(PiggyBankManager::KillCountKey, 0), 43);
  PiggyBankManager::IncrementKillCount(false, 1);
  MakeMenu();  // the menu's start reads nothing over the count it has
  // The 43 saved plus the one kill since. Reading the stored count again would lose that kill.
  EXPECT_EQ(PiggyBankManager::GetKillCount(), 44);
  manager->OnApplicationPause(true);
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt(PiggyBankManager::KillCountKey, 0), 44);
}

}  // namespace
