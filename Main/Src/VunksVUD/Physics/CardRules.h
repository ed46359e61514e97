// The walk over the cards that change a physics rule: every played card of the match that
// exists, is in play and is not finished, in the order they were played.
#pragma once
#include "VunksVUD/Cards/CardsMan.h"

template <class Fn>
void ForEachCardInPlay(Fn&& fn) {
  CardsMan* cards = CardsMan::GetInstance();
  if (!cards) return;
  const uint32_t n = cards->GetNumPlayedCards();
  for (uint32_t i = 0; i < n && i < CardsMan::kMaxPlayedCards; ++i) {
    BaseCard* card = cards->GetPlayedCard(i);
    if (card && cards->IsCardActive(card) && !cards->IsCardFinished(card)) fn(*card);
  }
}
