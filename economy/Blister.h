#pragma once
// A card pack (booster) definition: pool, grade odds, currency ranges and the content drawn for the opening
// under way. Every slot and reward naming a kind shares one definition.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "economy/PackDraw.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"

namespace game {

class Blister : public engine::Component {
 public:
  ENGINE_TYPE(Blister)

 public:
  // Reward titles: "BLUE BOOSTER", "PURPLE BOOSTER", "GOLD BOOSTER".
  enum class Type { Common = 0, Epic = 1, Legendary = 2 };

  static void Reflect(engine::FieldsBuilder<Blister>& b);

  std::string blisterName;
  std::string ID;
  Type rarity = Type::Common;
  engine::Ref<engine::Object> model;
  float newUnitOdds = 0.0f;  // chance that the pack holds only units never obtained
  int unlockingDuration = 0;  // seconds
  int cardTypesCap = 1;
  CardList potentialCards;
  std::vector<int> cardOdds;
  CardList cards;
  int cardsAmount = 0;  // fixed per opening
  glm::vec2 minMaxSoftCurrency{0.0f};
  glm::vec2 minMaxHardCurrency{0.0f};
  std::string closedSprite;
  std::string openSprite;
  int softCurrency = 0;
  int hardCurrency = 0;

  void OnApplicationQuit() override;

  void DrawContent();
  void ResetContent();
};

}  // namespace game

ENGINE_ENUM_NAMES(game::Blister::Type, {"Common", game::Blister::Type::Common},
                  {"Epic", game::Blister::Type::Epic}, {"Legendary", game::Blister::Type::Legendary})
