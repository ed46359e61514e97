// The walk over the cards that change a physics rule: every played card of the match that
// exists, is in play and is not finished, in the order they were played.
#pragma once
#include "VunksVUD/Cards/CardsMan.h"

template <class Fn>
void ForEachCardInPlay(Fn&& fn) {
  if (CardsMan* cards = CardsMan::GetInstance()) cards->ForEachInPlay(fn);
}

// The same walk over the cards that apply to a team (those whose IsTeamModReceiver answers
// true for it).
template <class Fn>
void ForEachTeamCardInPlay(int32_t team, Fn&& fn) {
  ForEachCardInPlay([&](BaseCard& card) {
    if (card.IsTeamModReceiver(team)) fn(card);
  });
}
