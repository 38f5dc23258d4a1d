#pragma once
// The squad's world plus the hero's manager: skin templates made here (Normal, Banana, VIP, a real-money
// StarterPack), perk assets owned by the fixture, and the manager made once its lists are filled.
#include <memory>
#include <string>
#include <vector>

#include "SquadFixture.h"
#include "engine/store/SettingsStore.h"
#include "squad/HeroManager.h"

namespace squadtest {

class HeroTest : public SquadTest {
 protected:
  // A skin template with its bones: root, head and a hand for the weapon. The Normal skin is owned from the
  // start, as a skin nobody buys with a key.
  game::SkinScript_Hero* Skin(const std::string& kind, std::string buy = "Gold") {
    const bool givenAtStart = kind == "Normal";
    if (givenAtStart) buy = "IAP";
    const std::string name = "T_SKIN_" + kind + std::to_string(skins_++);
    engine::Json node = {
        {"name", "Skin_" + kind},
        {"components",
         {{{"type", "SkinScript_Hero"},
           {"fields", {{"type", kind}}},
           {"AchatType", buy},
           {"ownIt", givenAtStart},
           {"RootBones", {{"ref", "root"}}},
           {"HeadBones", {{"ref", "head"}}},
           {"posWeapon", {{"ref", "hand"}}}}}},
        {"children",
         {{{"name", "Root"},
           {"id", "root"},
           {"children",
            {{{"name", "Head"}, {"id", "head"}, {"position", {0, 1.6, 0}}},
             {{"name", "Hand"}, {"id", "hand"}, {"position", {0.2, 1.2, 0.3}}}}}}}}};
    lastSkinTemplate = name;
    return Template(name, node)->GetComponent<game::SkinScript_Hero>();
  }

  // A hero template: its skin mount, a weapon holding the muzzle, and the skin worn without a manager.
  game::UnitController* HeroTemplate(const std::string& defaultSkinTemplate,
                                     engine::Json fields = engine::Json::object()) {
    engine::Json hero = {{"type", "HeroController"},
                         {"fields", {{"type", "Shotgun"}}},
                         {"isHero", true},
                         {"visualObstacles", kSightMask},
                         {"targets", kEnemyMask},
                         {"parentModel", {{"ref", "mount"}}},
                         {"weaponObj", {{"ref", "weapon"}}},
                         {"skinDefault", {{"template", defaultSkinTemplate}}},
                         {"weaponCanons", {{{"ref", "canon"}}}}};
    hero.update(fields);
    engine::Json node = {
        {"name", "Hero"},
        {"tag", "Player"},
        {"layer", kUnits},
        {"components",
         {hero,
          {{"type", "CapsuleCollider"}, {"center", {0, 0.9, 0}}, {"radius", 0.3}, {"height", 1.8}},
          {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 1.0}},
          {{"type", "Rigidbody"}}}},
        {"children",
         {{{"name", "Mount"}, {"id", "mount"}, {"children", {{{"name", "Placeholder"}}}}},
          {{"name", "Weapon"},
           {"id", "weapon"},
           {"children", {{{"name", "Canon"}, {"id", "canon"}, {"position", {0, 0, 0.2}}}}}}}}};
    return Template("T_HERO" + std::to_string(skins_++), node)->GetComponent<game::UnitController>();
  }

  game::PerksStats* Perk(game::perksType type, int maxLevel = 10) {
    auto& perk = perks_.emplace_back(std::make_unique<game::PerksStats>());
    perk->typePerks = type;
    perk->lvlPerksMax = maxLevel;
    return perk.get();
  }

  // The manager over the given skins and perks (a later manager removes itself).
  game::HeroManager* MakeHeroes(const std::vector<game::SkinScript_Hero*>& skins,
                                const std::vector<game::PerksStats*>& perks) {
    engine::Object* holder = engine::Object::Create("HeroManager");
    holder->SetActive(false);
    auto* made = holder->AddComponent<game::HeroManager>();
    for (game::SkinScript_Hero* skin : skins) made->listSkins.emplace_back(skin);
    for (game::PerksStats* perk : perks) made->listPerks.emplace_back(perk);
    holder->SetActive(true);
    return made;
  }

  // The usual set: Normal, Banana, VIP skins; every perk kind.
  game::HeroManager* MakeDefaultHeroes() {
    normal = Skin("Normal");
    banana = Skin("Banana");
    vip = Skin("VIP", "None");
    std::vector<game::PerksStats*> all;
    for (int kind = 0; kind <= static_cast<int>(game::perksType::SquadSize); ++kind)
      all.push_back(Perk(static_cast<game::perksType>(kind)));
    heroes = MakeHeroes({normal, banana, vip}, all);
    return heroes;
  }

  static std::string WornKey() {
    return engine::SettingsStore::Current().GetString(game::HeroManager::skin_KEY, "(none)");
  }
  static float StoredFloat(const char* key) { return engine::SettingsStore::Current().GetFloat(key, -1.0f); }
  static bool Stored(const char* key) { return engine::SettingsStore::Current().HasKey(key); }

  game::HeroManager* heroes = nullptr;
  std::string lastSkinTemplate;
  game::SkinScript_Hero *normal = nullptr, *banana = nullptr, *vip = nullptr;

 private:
  std::vector<std::unique_ptr<game::PerksStats>> perks_;
  int skins_ = 0;
};

}  // namespace squadtest
