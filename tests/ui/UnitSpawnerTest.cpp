// The debug menu's squad tools.
#include "ui/UnitSpawner.h"

#include <gtest/gtest.h>

#include "../squad/SquadFixture.h"

namespace {

class UnitSpawnerTest : public squadtest::SquadTest {
 protected:
  UnitSpawnerTest() { MakeScene(); }
  // The object stays inactive until unitSelector is set, so the spawner is not activated with an
  // empty reference.
  game::UnitSpawner* MakeSpawner() {
    engine::Object* o = engine::Object::Create("Spawner");
    o->SetActive(false);
    auto* spawner = o->AddComponent<game::UnitSpawner>();
    spawner->unitSelector = engine::Object::Create("Kinds", o)->AddComponent<engine::Dropdown>();
    o->SetActive(true);
    return spawner;
  }
};

TEST_F(UnitSpawnerTest, TheKindsListWaitsForTheSquadsTemplatesThenRecruitsForGood) {
  game::UnitSpawner* spawner = MakeSpawner();
  Frames(1);
  EXPECT_TRUE(spawner->unitSelector->options.empty());
  MakeSquad(UnitTemplate("Rifle", {{"isHero", true}}), {UnitTemplate("Rifle"), UnitTemplate("Shotgun")});
  squad->Initialize();
  // 122 frames are two seconds at 60 a second, with two to spare.
  Frames(2 * 60 + 2);  // the retry two seconds later
  // Three templates went in, two of them Rifle, but the list holds two entries, with Shotgun at
  // index 1.
  ASSERT_EQ(spawner->unitSelector->options.size(), 2u);
  EXPECT_EQ(spawner->unitSelector->options[1].text, "Shotgun");

  spawner->unitSelector->SetValue(1);
  const std::size_t before = squad->units.size();
  spawner->SpawnSelectedUnits();
  EXPECT_EQ(squad->units.size(), before + 1);
  EXPECT_EQ(squad->units.back()->type, game::UnitType::Shotgun);
  // The default of 0 would fail this check, so the recruit must have been stored as well as added.
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt(game::UnitsManager::CountKey(game::UnitType::Shotgun), 0), 1);
}

TEST_F(UnitSpawnerTest, ResettingASquadOfOneKillsNothingButForgetsTheDead) {
  MakeSquad(UnitTemplate("Rifle", {{"isHero", true}}));
  squad->Initialize();
  game::UnitSpawner* spawner = MakeSpawner();
  // The only unit is entered among the dead while still in units, so the two checks can tell the
  // lists apart.
  squad->deadUnits.emplace_back(squad->units.front().get());
  spawner->ResetSquad();
  EXPECT_EQ(squad->units.size(), 1u);
  EXPECT_TRUE(squad->deadUnits.empty());
}

}  // namespace
