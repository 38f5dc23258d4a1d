// The menu's free card-pack slots: the common pair counts down chained on saved countdowns that survive a
// restart, a ready pack opens once from its widget into the collection, the widgets' routing and the VIP
// gate, records restored by state only; the shop's card-pack buttons and the pack information panel.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/NotificationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/BlisterManager.h"
#include "economy/BlisterSlot.h"
#include "economy/BlistersPanel_Infos.h"
#include "economy/CurrencyManager.h"
#include "economy/LootBoxOpenPopUpManager.h"
#include "economy/LootBoxesManager.h"
#include "economy/MenuScene.h"
#include "economy/OpenBlisterButton.h"
#include "engine/kernel/Files.h"
#include "engine/kernel/Find.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "flow/FlowFixture.h"
#include "shop/BuyBlister_Button.h"
#include "shop/CallToAction.h"
#include "shop/CallToActionManager.h"
#include "shop/PurchaseValidationController.h"
#include "shop/VIPManager.h"
#include "squad/SquaddieCard.h"
#include "ui/HintPanel.h"
#include "ui/Timer.h"

namespace {

using game::Blister;
using game::BlisterManager;
using game::BlisterSlot;
using State = game::BlisterSlot::BlisterSlotState;

// One widget serves both common slots, A and B, so a tap on it has to choose between them.
constexpr const char* kCommonWidget = "MenuUI/TitleScreen/CardPacks/FreePacks";
constexpr const char* kVIPWidget = "MenuUI/TitleScreen/CardPacks/VIPPack";

class CardPackSlotsTest : public flowtest::FlowTest {
 protected:
  // Slots restore themselves as the menu loads, so records and VIP state must be written before
  // this call. A failed assertion here ends only this helper, and the calling test goes on.
  void LoadMenu() {
    economytest::PastTheTutorial(1);
    world().LoadSceneNow(1);
    Frames(3);
    ASSERT_TRUE(BlisterManager::Instance);
    ASSERT_TRUE(A() && B() && VIP());
  }
  static BlisterSlot* A() { return BlisterManager::Instance->commonSlotA.get(); }
  static BlisterSlot* B() { return BlisterManager::Instance->commonSlotB.get(); }
  static BlisterSlot* VIP() { return BlisterManager::Instance->VIPSlot.get(); }
  // Reads the stored record itself, written as pack and state, such as Common_Unlocking. A slot
  // that has been emptied leaves an empty string.
  static std::string Record(const char* index) {
    return engine::SettingsStore::Current().GetString(BlisterSlot::RecordKey(index));
  }
  static void SetRecord(const char* index, const char* record) {
    engine::SettingsStore::Current().SetString(BlisterSlot::RecordKey(index), record);
  }
  // The flag stays up after a pack opens, so tests with several taps or purchases lower it
  // themselves before each one.
  static bool ShowOpen() { return BlisterManager::Instance->isReadyToBeOpen; }
  static int Duration() { return BlisterManager::Instance->FindBlister(Blister::Type::Common)->unlockingDuration; }
  // A tap that reaches the widget even while the opening show covers the menu.
  static void Tap(const char* path) {
    // Calls the button's handler directly. Press goes through the UI driver instead and fails with
    // a reason when the widget cannot be pressed.
    engine::Object* widget = engine::UiTestDriver::Find(path);
    ASSERT_NE(widget, nullptr);
    widget->GetComponent<game::OpenBlisterButton>()->OnOpenBlisterButtonClicked();
  }
  static void Press(const char* path) {
    const engine::PressResult pressed = engine::UiTestDriver::Press(path);
    ASSERT_TRUE(pressed) << pressed.reason;
  }
  // Every copy of every card the common pack can hold.
  static int CopiesOwned() {
    // Summing over all the possible cards makes the result independent of which ones a pack
    // happens to draw.
    int copies = 0;
    for (const auto& card : BlisterManager::Instance->FindBlister(Blister::Type::Common)->potentialCards)
      copies += card->GetEXP();
    return copies;
  }
  // Tears the pack under a held finger, then taps through the show until it closes.
  void PlayTheShow() {
    // Each stage waits on the manager's own flags with a limit on the frames: hold until the
    // unboxing starts, tap until the show has finished, then wait until it may be closed. A stuck
    // show ends the loops instead of hanging the test.
    BlisterManager& packs = *BlisterManager::Instance;
    game::LootBoxOpenPopUpManager& touch = *game::LootBoxOpenPopUpManager::Instance;
    touch.StartHolding();
    for (int i = 0; i < 120 && !packs.isUnboxing; ++i) Frames(1);
    touch.EndHolding();
    // The taps are 30 frames apart, giving the show time to react to one before the next.
    for (int i = 0; i < 60 && !packs.hasFinished; ++i) {
      touch.OnClick();
      Frames(30);
    }
    ASSERT_TRUE(packs.hasFinished);
    for (int i = 0; i < 120 && !packs.canClose; ++i) Frames(1);
    touch.OnClick();
    Frames(2);
  }
};

TEST_F(CardPackSlotsTest, ThePairCountsDownChainedAcrossARestartAndAReadyPackOpensOnceIntoTheCollection) {
  LoadMenu();
  const int duration = Duration();
  EXPECT_EQ(A()->State(), State::Unlocking) << "a first start fills every slot";
  EXPECT_EQ(B()->State(), State::Unlocking);
  EXPECT_EQ(VIP()->State(), State::Unlocking) << "the VIP slot counts down for every player";
  EXPECT_EQ(Record("A"), "Common_Unlocking");
  EXPECT_EQ(Record("VIP"), "Legendary_Unlocking");
  // The countdowns are chained from the first start: A ends after one duration and B after two.
  EXPECT_EQ(A()->timer->secondsToCompleteEvent, duration);
  EXPECT_NEAR(B()->timer->secondsToCompleteEvent, 2 * duration, 1) << "B waits for A, then its own duration";
  EXPECT_EQ(B()->notifData->timer, B()->timer->secondsToCompleteEvent) << "its notification is due when it ends";
  Frames(10);
  EXPECT_TRUE(A()->timerWidget->activeSelf()) << "the pair shows the countdown that ends first";
  EXPECT_FALSE(B()->timerWidget->activeSelf());
  Press(kCommonWidget);
  EXPECT_FALSE(ShowOpen()) << "nothing is ready";

  // The clock moves between the relaunch and the menu load, so the time passes while no menu is
  // running and the slots have to work it out from what they saved.
  Relaunch();
  flowtest::ResetFlowStatics();
  // Leaves 100 seconds of A's countdown. B began with two durations, so one duration and 100
  // seconds remain for it.
  clock().Advance(engine::TimeSpan::FromSeconds(duration - 100));
  LoadMenu();
  Frames(10);
  ASSERT_EQ(A()->State(), State::Unlocking);
  EXPECT_NEAR(A()->SecondsLeft(), 100, 1) << "the countdown kept its end across the restart";
  EXPECT_NEAR(B()->SecondsLeft(), duration + 100, 1);

  // One second more than A had left, so A is past its end while B still has nearly a full duration
  // to go.
  clock().Advance(engine::TimeSpan::FromSeconds(101));
  Frames(10);
  EXPECT_EQ(A()->State(), State::Unlocked);
  EXPECT_EQ(Record("A"), "Common_Unlocked");
  EXPECT_TRUE(A()->iconImage->object().activeSelf());
  EXPECT_TRUE(B()->timerWidget->activeSelf()) << "B's countdown shows once A is ready";
  EXPECT_FALSE(A()->claimWidget->activeSelf()) << "the both-ready mark needs B too";

  // Counted before the pack is opened, as the base for the check after the show.
  const int copies = CopiesOwned();
  Press(kCommonWidget);
  Tap(kCommonWidget);  // a double tap
  EXPECT_TRUE(ShowOpen()) << "the pack opens at once";
  EXPECT_EQ(A()->State(), State::Unlocking) << "and the slot is refilled";
  // B has about one duration left, so the refilled A gets about two. Restarting A at a single
  // duration would make both packs ready at almost the same time.
  EXPECT_NEAR(A()->timer->secondsToCompleteEvent, duration + B()->SecondsLeft(), 1)
      << "behind B again: one pack per duration";
  EXPECT_EQ(B()->State(), State::Unlocking) << "the second tap opened nothing";
  // The cards are compared only after the show has been played to its end and closed.
  PlayTheShow();
  EXPECT_EQ(CopiesOwned(), copies + BlisterManager::Instance->FindBlister(Blister::Type::Common)->cardsAmount)
      << "the pack's cards joined the collection, once";
}

TEST_F(CardPackSlotsTest, TheWidgetsOpenAThenBAndOnlyAVIPOpensTheVIPSlot) {
  // All three slots are saved as ready before the menu loads, so no countdown has to run out
  // first.
  SetRecord("A", "Common_Unlocked");
  SetRecord("B", "Epic_Unlocked");  // restored by its state; the slot keeps its own pack
  SetRecord("VIP", "Legendary_Unlocked");
  LoadMenu();
  EXPECT_EQ(B()->State(), State::Unlocked);
  EXPECT_EQ(B()->blister->rarity, Blister::Type::Common);
  EXPECT_TRUE(B()->claimWidget->activeSelf()) << "both ready";

  struct Case {
    const char* widget;
    State a, b, vip;
  };
  // The cases build on each other: each tap starts from the states the one before it left, so
  // their order matters.
  const Case taps[] = {
      {kCommonWidget, State::Unlocking, State::Unlocked, State::Unlocked},  // A first
      {kCommonWidget, State::Unlocking, State::Unlocking, State::Unlocked},  // then B
      {kVIPWidget, State::Unlocking, State::Unlocking, State::Unlocked},     // not VIP: the offer
  };
  for (const Case& tap : taps) {
    SCOPED_TRACE(tap.widget);
    // Lowered before every tap, so the check after the loop speaks for the last one alone: the VIP
    // tap opened no pack.
    BlisterManager::Instance->isReadyToBeOpen = false;
    // The first tap starts the opening show, which covers the menu, so the later ones have to go
    // straight to the handler.
    Tap(tap.widget);
    EXPECT_EQ(A()->State(), tap.a);
    EXPECT_EQ(B()->State(), tap.b);
    EXPECT_EQ(VIP()->State(), tap.vip);
  }
  // The refill writes the slot's own pack, replacing the Epic that the old record named.
  EXPECT_EQ(Record("B"), "Common_Unlocking");
  EXPECT_FALSE(B()->claimWidget->activeSelf());
  const game::CallToAction* offer = game::CallToActionManager::Instance->GetCurrentCTA();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->ctaType, game::CallToAction::CTAType::VIP_MEMBERSHIP);
  EXPECT_FALSE(ShowOpen());
  EXPECT_TRUE(VIP()->VIPElements[0]->activeSelf()) << "the lock shows for a player who is not VIP";

  // Opened outside the widget, the VIP slot of a player who is not VIP is emptied.
  VIP()->Open();
  // The slot is not refilled as it would be for a VIP: it ends empty and its record is blank.
  EXPECT_EQ(VIP()->State(), State::Empty);
  EXPECT_EQ(Record("VIP"), "");
}

TEST_F(CardPackSlotsTest, AVIPOpensTheVIPSlotWhichIsRefilledAtItsFullDuration) {
  // The saved VIP key comes first, then the manager, then the menu, so the slots already find a
  // VIP when they load.
  game::ZqPlayerPrefs::SetInt(game::VIPManager::kVIPKey, 1);
  game::VIPManager* vip = engine::Object::Create("VIP")->AddComponent<game::VIPManager>();  // kept across the load
  SetRecord("VIP", "Legendary_Unlocked");
  LoadMenu();
  EXPECT_FALSE(VIP()->VIPElements[0]->activeSelf()) << "no lock for a VIP";
  Press(kVIPWidget);
  EXPECT_TRUE(ShowOpen());
  EXPECT_EQ(VIP()->State(), State::Unlocking);
  // The VIP slot gets exactly one Legendary duration. It does not queue behind another slot as the
  // common pair does.
  EXPECT_EQ(VIP()->timer->secondsToCompleteEvent,
            BlisterManager::Instance->FindBlister(Blister::Type::Legendary)->unlockingDuration)
      << "never shortened for a VIP";
  // The lock must follow the change at once, with no frame and no reload in between.
  vip->SetVIP(false);
  EXPECT_TRUE(VIP()->VIPElements[0]->activeSelf()) << "the lock comes back with the VIP's end";
}

// A record that cannot be read must not leave the slot stuck or empty. It counts down with its own
// pack, and the bad record is overwritten.
TEST_F(CardPackSlotsTest, AnUnreadableRecordStartsAFreshCountdown) {
  SetRecord("A", "garbage");
  LoadMenu();
  EXPECT_EQ(A()->State(), State::Unlocking);
  EXPECT_EQ(Record("A"), "Common_Unlocking");
}

class CardPackShopTest : public CardPackSlotsTest {
 protected:
  // The shop's card-pack buttons, in their row's order (the shop page is hidden).
  static game::BuyBlister_Button& Button(int i) {
    // The search includes inactive objects because the page is hidden. The function returns a
    // reference and so cannot report a missing button with null; it throws instead, naming the
    // index.
    for (game::BuyBlister_Button* button : engine::FindObjectsOfType<game::BuyBlister_Button>(true))
      if (button->object().name() == "CardPack" + std::to_string(i)) return *button;
    throw std::runtime_error("no card-pack button " + std::to_string(i));
  }
  static std::string Hint() {
    // With no toast the hint reads as empty, the same as a toast whose text has been cleared, so a
    // sale that shows no message passes either way.
    const engine::Text* toast = game::HintPanel::Instance()->text.get();
    return toast ? toast->text : std::string();
  }
};

TEST_F(CardPackShopTest, APackIsSoldForItsPriceOpensAtOnceAndIsRefusedWhenShort) {
  LoadMenu();
  game::CurrencyManager& wallet = *game::CurrencyManager::Instance;
  game::BuyBlister_Button& gold = Button(0);
  game::BuyBlister_Button& gems = Button(1);
  EXPECT_EQ(gold.priceItem_Text->text, std::to_string(gold.priceItem)) << "the shop shows each price";
  EXPECT_EQ(gems.typeBuy, game::CurrencyType::Hard);

  struct Case {
    game::BuyBlister_Button* button;
    int balance;
    bool opens;
    const char* hint;
  };
  // Each currency is tried one short of the price and then with enough. Gold is paid with the
  // exact price, leaving 0, and gems with five to spare, leaving 5.
  const Case cases[] = {
      {&gold, gold.priceItem - 1, false, game::ButtonShop::kNotEnoughGold},
      {&gold, gold.priceItem, true, ""},
      {&gems, gems.priceItem - 1, false, game::ButtonShop::kNotEnoughGems},
      {&gems, gems.priceItem + 5, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balance);
    BlisterManager::Instance->isReadyToBeOpen = false;
    // An old message is wiped first, so a hint left by a refused purchase cannot be taken for one
    // from this case.
    if (engine::Text* toast = game::HintPanel::Instance()->text.get()) toast->text.clear();
    // A reference to the balance the button charges, so the same lines set it before the purchase
    // and check it afterwards.
    int& balance = c.button->typeBuy == game::CurrencyType::Hard ? wallet.totalHardCurrency : wallet.totalCurrency;
    balance = c.balance;
    c.button->AskValidation();
    game::PurchaseValidationController& confirmation = *game::PurchaseValidationController::Instance;
    // Only a purchase waiting for confirmation is confirmed. The second confirmation must neither
    // charge again nor open another pack.
    if (confirmation.HasPending()) {
      confirmation.ValidatePurchase();
      confirmation.ValidatePurchase();  // a double tap
    }
    EXPECT_EQ(ShowOpen(), c.opens);
    EXPECT_EQ(balance, c.opens ? c.balance - c.button->priceItem : c.balance) << "paid once";
    EXPECT_EQ(Hint(), c.hint);
    if (c.opens) {
      EXPECT_EQ(BlisterManager::Instance->blisterUnboxing.get(),
                BlisterManager::Instance->FindBlister(c.button->blisterType));
    }
    Frames(100);  // past the confirmation's guard
  }

  // A price of zero is shown as a word and not as the number 0.
  gold.SetPrice(0, game::CurrencyType::Soft);
  EXPECT_EQ(gold.priceItem_Text->text, "FREE");
}

TEST_F(CardPackShopTest, TheInformationPanelShowsThePacksRanges) {
  LoadMenu();
  // Both ends are shown when they differ and a single number when they are equal. Fractions are
  // kept, but whole numbers get no decimals, so 0.5 and 2 give 0.5-2.
  EXPECT_EQ(game::BlistersPanel_Infos::RangeText(20, 61), "20-61");
  EXPECT_EQ(game::BlistersPanel_Infos::RangeText(5, 5), "5");
  EXPECT_EQ(game::BlistersPanel_Infos::RangeText(0.5f, 2), "0.5-2");
  Button(0).GetInfo();
  // This search leaves out inactive objects, so finding the panel means it is shown, and finding
  // none after Close means it is hidden.
  auto* panel = engine::FindObjectOfType<game::BlistersPanel_Infos>();
  ASSERT_NE(panel, nullptr) << "shown";
  // The expected texts come from the pack's own data, so changing the pack's numbers does not
  // break the test.
  const Blister& pack = *BlisterManager::Instance->FindBlister(Blister::Type::Common);
  EXPECT_EQ(panel->nameBlister->text, pack.blisterName);
  EXPECT_EQ(panel->coinText->text,
            game::BlistersPanel_Infos::RangeText(pack.minMaxSoftCurrency.x, pack.minMaxSoftCurrency.y));
  EXPECT_EQ(panel->cardText->text, std::to_string(pack.cardsAmount));
  EXPECT_EQ(panel->imageBlister->sprite, pack.closedSprite);
  // Pressed through the UI driver, so the close button must really be reachable on the open panel.
  Press("MenuUI/CardPackInfo/Frame/Close");
  EXPECT_EQ(engine::FindObjectOfType<game::BlistersPanel_Infos>(), nullptr) << "hidden again";
}

}  // namespace
