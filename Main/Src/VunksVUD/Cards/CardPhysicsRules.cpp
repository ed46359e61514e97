// The physics' card rules in a match: the walks over the cards in play.
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Vunks/MatchPhysicsView.h"

float MatchPhysicsView::ApplyCardGravity(float gravity) const {
  // The lambda changes the by-value parameter through a reference, so each card starts from the
  // result of the card before it.
  ForEachCardInPlay([&](BaseCard& card) { card.ApplyGravityMod(gravity); });
  return gravity;
}

uint16_t MatchPhysicsView::GetCardLandFriction() const {
  // With no card in play this start value is the answer; a later card may overwrite an earlier
  // card's choice.
  uint16_t choice = BaseCard::kLandOwn;
  ForEachCardInPlay([&](BaseCard& card) { card.GetLandFrictionChoice(choice); });
  return choice;
}

int32_t MatchPhysicsView::ApplyCardDamageDelt(int32_t amount) const {
  ForEachTeamCardInPlay(BaseCard::kAnyTeam, [&](BaseCard& card) { card.ApplyDamageDeltMod(amount); });
  return amount;
}

int32_t MatchPhysicsView::ApplyCardOverallDamage(int32_t amount) const {
  ForEachTeamCardInPlay(BaseCard::kAnyTeam, [&](BaseCard& card) { card.ApplyOverallDamageMod(amount); });
  return amount;
}
