// The check of the opponent's asynchronous turn before anything of it is applied: its cards
// come from another machine through the server, so every card, team, hand and play is held
// against the rules of the game here.
#include <cstdio>
#include <vector>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "XBase/XLog.h"

namespace {

using Turn = TurnBasedMatchHelper::ReceivedTurnCards;

constexpr int32_t kFirstPlayableCard = 1, kLastCard = 46, kEmptySlot = -1, kNumTeams = 4;

bool IsPlayableCard(int32_t card) { return card >= kFirstPlayableCard && card <= kLastCard; }
bool IsTeam(int32_t team) { return team >= 0 && team < kNumTeams; }

bool HandHolds(const int32_t* hand, int32_t card) {
  for (uint32_t i = 0; hand && i < TurnBasedMatchHelper::kHandSize; ++i)
    if (hand[i] == card) return true;
  return false;
}

// Whether the turn plays card for team among its first n plays.
bool PlayedIn(const Turn& turn, size_t n, int32_t card, int32_t team) {
  for (size_t i = 0; i < n && i < turn.played.size(); ++i)
    if (turn.played[i].card == card && turn.played[i].team == team) return true;
  return false;
}

bool RemovedIn(const Turn& turn, size_t n, int32_t card, int32_t team) {
  for (size_t i = 0; i < n; ++i)
    if (turn.removed[i].card == card && turn.removed[i].team == team) return true;
  return false;
}

// Why the turn cannot be applied, written into reason; false when it can.
bool FindFault(const Turn& turn, const CardsMan* cards, char* reason, size_t size) {
  // A hand chosen in this turn is the one its cards are played from.
  const int32_t* hands[kNumTeams] = {};
  for (int32_t t = 0; cards && t < kNumTeams; ++t) hands[t] = cards->GetHand(static_cast<uint32_t>(t));
  for (const TurnBasedMatchHelper::ReceivedHand& h : turn.hands) {
    if (!IsTeam(h.team)) {
      std::snprintf(reason, size, "a hand for team %d", h.team);
      return true;
    }
    for (int32_t card : h.cards) {
      if (card >= kEmptySlot && card <= kLastCard) continue;
      std::snprintf(reason, size, "the hand of team %d holds card %d", h.team, card);
      return true;
    }
    hands[h.team] = h.cards;
  }
  if (!cards && (!turn.played.empty() || !turn.removed.empty())) {
    std::snprintf(reason, size, "it plays cards in a match without cards");
    return true;
  }
  for (size_t i = 0; i < turn.removed.size(); ++i) {
    const TurnBasedMatchHelper::ReceivedCardRemoval& r = turn.removed[i];
    if (!IsPlayableCard(r.card) || !IsTeam(r.team)) {
      std::snprintf(reason, size, "it takes card %d of team %d out of play", r.card, r.team);
      return true;
    }
    // In play now, or played in this same turn before it was taken out again.
    const bool inPlay = cards->IsCardActive(static_cast<uint32_t>(r.card), static_cast<uint32_t>(r.team)) ||
                        PlayedIn(turn, turn.played.size(), r.card, r.team);
    if (!inPlay || RemovedIn(turn, i, r.card, r.team)) {
      std::snprintf(reason, size, "card %d of team %d is taken out of play but is not in play", r.card, r.team);
      return true;
    }
  }
  for (size_t i = 0; i < turn.played.size(); ++i) {
    const TurnBasedMatchHelper::ReceivedCardPlay& p = turn.played[i];
    if (!IsPlayableCard(p.card) || !IsTeam(p.team)) {
      std::snprintf(reason, size, "it plays card %d for team %d", p.card, p.team);
      return true;
    }
    const uint32_t card = static_cast<uint32_t>(p.card), team = static_cast<uint32_t>(p.team);
    if (!HandHolds(hands[p.team], p.card)) {
      std::snprintf(reason, size, "card %d is not in the hand of team %d", p.card, p.team);
      return true;
    }
    if (cards->IsCardPlayed(card, team) || PlayedIn(turn, i, p.card, p.team)) {
      std::snprintf(reason, size, "card %d of team %d has already been played", p.card, p.team);
      return true;
    }
    if (!cards->CanPlayCardInPhase(card, team, p.phase)) {
      std::snprintf(reason, size, "card %d of team %d may not be played in phase %d", p.card, p.team, p.phase);
      return true;
    }
  }
  return false;
}

}  // namespace

bool TurnLogic::CheckReceivedTurn() {
  TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  if (!helper || !helper->IsReceivedTurnUnchecked()) return true;
  char reason[128] = {};
  if (!FindFault(helper->GetReceivedTurnCards(), CardsMan::GetInstance(), reason, sizeof(reason))) {
    helper->AcceptReceivedTurn();
    return true;
  }
  ZelLogPrint(kZelLogUnit, kZelLogError, "TurnLogic: the received turn is refused (%s); nothing of it is applied\n",
              reason);
  helper->DiscardReceivedTurn();
  return false;
}
