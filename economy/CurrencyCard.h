#pragma once
// The card that shows an amount of gold or gems among the cards of an opened pack. Its owner sets the
// pictures and texts; the card keeps its two images on them every frame.
#include "squad/Card.h"

namespace game {

class CurrencyCard : public Card {
  ENGINE_TYPE(CurrencyCard)
 public:
  void OnUpdate() override;

  // Puts the two sprites into their images.
  void UpdateCardInfos();
  // A blank card: no type wording, no pictures, no title.
  void ClearCardInfos();
};

}  // namespace game
