/*
 * Builds the live objects that the save tests work on and gives them known values. MakeManagers
 * comes first, as it fills the pointers that MakeProgress and Progress use without a check. A test
 * then changes or reloads the state and can compare the texts from Progress before and after.
 * Settings caches, several statics and the application version outlive a single test, so the
 * constructor and destructor reset them.
 */
#pragma once
// A world holding the managers the save record reads and writes: a wallet, a hero manager with three perks
// and three skins, a squad manager with three cards and a season pass of four steps.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/GKNativeExtensions.h"
#include "core/SaveSystem.h"
#include "core/UserConfig.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/BattlePassManager.h"
#include "economy/CurrencyManager.h"
#include "engine/object/Object.h"
#include "shop/ShopManager_Game.h"
#include "squad/HeroManager.h"
#include "squad/SquadManager.h"
#include "support/TestWorld.h"

namespace savetest {

using Bytes = std::vector<std::uint8_t>;

class ProgressFixture : public testing_support::WorldTest {
 protected:
  ProgressFixture() {
    game::ZqPlayerPrefs::ClearCaches();
    game::UserConfig::ResetStatics();
    game::ShopManager_Game::ResetStatics();
    game::GKNativeExtensions::Reset();
    // A fixed version makes the version bytes in a saved record predictable: 8, 3, 1.
    game::SaveSystem::SetApplicationVersionForTests("8.3.1");
  }
  ~ProgressFixture() override {
    // Ends the override, also when a test has set another version, so that it does not reach the
    // next test.
    game::SaveSystem::SetApplicationVersionForTests(std::nullopt);
    game::GKNativeExtensions::Reset();
    game::ZqPlayerPrefs::ClearCaches();
  }

  void MakeManagers() {
    wallet = engine::Object::Create("Wallet")->AddComponent<game::CurrencyManager>();
    // The tests rely on these amounts: 500 gold and 40 gems are the values expected when a load
    // must change nothing.
    wallet->AddCurrency(500, 0, game::CurrencyType::Soft, false, nullptr, false);
    wallet->AddCurrency(40, 0, game::CurrencyType::Hard, false, nullptr, false);

    hero = engine::Object::Create("Hero")->AddComponent<game::HeroManager>();
    for (auto type : {game::perksType::lifeMax, game::perksType::Damage, game::perksType::Dodge}) {
      // The hero manager gets just the plain pointer, so this list has to keep the perk alive.
      // Each perk is allocated separately and stays in place when the list grows.
      auto& perk = perks.emplace_back(std::make_unique<game::PerksStats>());
      perk->typePerks = type;
      perk->namePerks = std::string(game::PerksTypeName(type));
      perk->lvlPerksMax = 10;
      hero->listPerks.emplace_back(perk.get());
    }
    for (auto type : {game::skinType::Normal, game::skinType::Banana, game::skinType::VIP}) {
      auto* skin = engine::Object::Create("Skin")->AddComponent<game::SkinScript_Hero>();
      skin->type = type;
      // Just the normal skin is owned from the start, so ownership of another one has to come from
      // progress or a load.
      if (type == game::skinType::Normal) skin->SetOwnedFromSave(true);
      hero->listSkins.push_back(skin);
    }

    squad = engine::Object::Create("Squad")->AddComponent<game::SquadManager>();
    for (auto [type, title] :
         {std::pair{game::UnitType::Rifle, "RIFLE"}, std::pair{game::UnitType::Sniper, "SNIPER"},
          std::pair{game::UnitType::Shotgun, "SHOTGUN"}}) {
      auto* card = engine::Object::Create("Card")->AddComponent<game::SquaddieCard>();
      card->typeUnit = type;
      cardStats.push_back(std::make_unique<game::UnitStats>(title));
      // Taken after the push, from the element that now owns the stats; the local pointer no
      // longer exists in any other form.
      card->unitStats = cardStats.back().get();
      squad->cards.push_back(card);
    }

    pass = engine::Object::Create("SeasonPass")->AddComponent<game::BattlePassManager>();
    // Makes indexes 0 to 3 valid, and MakeProgress uses 0 and 2.
    pass->battlePass->steps.resize(4);
    saveSystem = engine::Object::Create("Save")->AddComponent<game::SaveSystem>();
  }

  // Some progress, different from a new player's.
  void MakeProgress() {
    // Index 1 is the Damage perk here and the Banana skin below, following the order in
    // MakeManagers.
    hero->listPerks[1]->SetLvlPerks(3);
    hero->listSkins[1]->SetOwnedFromSave(true);
    squad->cards[0]->SetLevel(4);
    squad->cards[0]->SetExp(7);
    squad->cards[1]->SetLevel(2);
    squad->cards[1]->SetExp(1);
    pass->level = 3;
    pass->progress = 55;
    pass->previousProgress = 20;
    pass->isPremium = true;
    pass->previousDateInMilliseconds = 1.75e12;
    pass->battlePass->steps[0].freeItem.isCollected = true;
    pass->battlePass->steps[2].premiumItem.isCollected = true;
  }

  // Everything the record covers, in one comparable text.
  std::string Progress() const {
    std::string out = "gold=" + std::to_string(wallet->totalCurrency) +
                      " gems=" + std::to_string(wallet->totalHardCurrency);
    // The perk level is read from the stored settings, not from the perk object, so the text shows
    // what was really written.
    for (const auto& perk : hero->listPerks)
      out += " perk" + perk->ID() + "=" + std::to_string(game::ZqPlayerPrefs::GetInt(perk->ID() + "_LVL", 0));
    // Each skin shows its live flag and the stored one, so a difference between the two is
    // visible.
    for (const auto& skin : hero->listSkins)
      out += " skin" + skin->OwnKey() + "=" + std::to_string(skin->ownIt) + "/" +
             std::to_string(game::ZqPlayerPrefs::GetInt(skin->OwnKey(), 0));
    for (const auto& card : squad->cards)
      out += " " + card->LevelKey() + "=" + std::to_string(card->GetLevel()) + "," +
             std::to_string(card->GetEXP());
    out += " pass=" + std::to_string(pass->level) + "," + std::to_string(pass->progress) + "," +
           std::to_string(pass->previousProgress) + "," + std::to_string(pass->isPremium);
    // Each step adds two digits, free then premium, with no separator. With just the free item of
    // step 0 and the premium item of step 2 collected, four steps give 10000100.
    for (const auto& step : pass->battlePass->steps)
      out += std::to_string(step.freeItem.isCollected) + std::to_string(step.premiumItem.isCollected);
    return out;
  }

  // Holds the stats that the cards point to, each allocated on its own so that its address
  // survives growth of the list.
  std::vector<std::unique_ptr<game::UnitStats>> cardStats;
  game::CurrencyManager* wallet = nullptr;
  game::HeroManager* hero = nullptr;
  std::vector<std::unique_ptr<game::PerksStats>> perks;  // the perk assets the hero manager lists
  game::SquadManager* squad = nullptr;
  game::BattlePassManager* pass = nullptr;
  game::SaveSystem* saveSystem = nullptr;
};

}  // namespace savetest
