// The check of the opponent's asynchronous turn before anything of it is applied: its cards
// come from another machine through the server, so every card, team, hand and play is held
// against the rules of the game here.
#include <cstdio>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "XBase/XLog.h"

namespace {

constexpr int32_t kFirstPlayableCard = 1, kLastCard = 46, kEmptySlot = -1, kNumTeams = 4;
constexpr uint32_t kHandSize = AsyncTurnRecord::kHandSize;

bool IsPlayableCard(int32_t card) { return card >= kFirstPlayableCard && card <= kLastCard; }
bool IsTeam(uint32_t team) { return team < static_cast<uint32_t>(kNumTeams); }

bool HandHolds(const int32_t* hand, int32_t card) {
  for (uint32_t i = 0; hand && i < kHandSize; ++i)
    if (hand[i] == card) return true;
  return false;
}

// Whether the turn holds any play or scrapped card (an entry of card -1 is empty).
template <class Entry>
bool AnyUsed(const Entry (&entries)[AsyncTurnRecord::kCardPlays]) {
  for (const Entry& e : entries)
    if (e.card != kEmptySlot) return true;
  return false;
}

// Whether the turn plays card for team among its first n plays.
bool PlayedIn(const AsyncTurnRecord& turn, uint32_t n, int32_t card, uint32_t team) {
  for (uint32_t i = 0; i < n; ++i)
    if (turn.cardPlays[i].card == card && turn.cardPlays[i].team == team) return true;
  return false;
}

bool RemovedIn(const AsyncTurnRecord& turn, uint32_t n, int32_t card, uint32_t team) {
  for (uint32_t i = 0; i < n; ++i)
    if (turn.cardPlayValues[i].card == card && turn.cardPlayValues[i].team == team) return true;
  return false;
}

// Why the turn cannot be applied, written into reason; false when it can.
bool FindFault(const AsyncTurnRecord& turn, const CardsMan* cards, char* reason, size_t size) {
  // A hand chosen in this turn is the one its cards are played from.
  const int32_t* hands[kNumTeams] = {};
  for (int32_t t = 0; cards && t < kNumTeams; ++t) hands[t] = cards->GetHand(static_cast<uint32_t>(t));
  for (int32_t t = 0; t < kNumTeams; ++t) {
    if (!turn.hasHand[t]) continue;
    for (int32_t card : turn.hands[t]) {
      if (card >= kEmptySlot && card <= kLastCard) continue;
      std::snprintf(reason, size, "the hand of team %d holds card %d", t, card);
      return true;
    }
    hands[t] = turn.hands[t];
  }
  // Every entry that is not empty is checked, wherever it stands: the play-back hands out each.
  constexpr uint32_t played = AsyncTurnRecord::kCardPlays, removed = AsyncTurnRecord::kCardPlays;
  if (!cards && (AnyUsed(turn.cardPlays) || AnyUsed(turn.cardPlayValues))) {
    std::snprintf(reason, size, "it plays cards in a match without cards");
    return true;
  }
  for (uint32_t i = 0; i < removed; ++i) {
    const AsyncCardPlayValue& r = turn.cardPlayValues[i];
    if (r.card == kEmptySlot) continue;
    if (!IsPlayableCard(r.card) || !IsTeam(r.team)) {
      std::snprintf(reason, size, "it takes card %d of team %u out of play", r.card, r.team);
      return true;
    }
    // In play now, or played in this same turn before it was taken out again.
    const bool inPlay = cards->IsCardActive(static_cast<uint32_t>(r.card), r.team) || PlayedIn(turn, played, r.card, r.team);
    if (!inPlay || RemovedIn(turn, i, r.card, r.team)) {
      std::snprintf(reason, size, "card %d of team %u is taken out of play but is not in play", r.card, r.team);
      return true;
    }
  }
  for (uint32_t i = 0; i < played; ++i) {
    const AsyncCardPlay& p = turn.cardPlays[i];
    if (p.card == kEmptySlot) continue;
    if (!IsPlayableCard(p.card) || !IsTeam(p.team)) {
      std::snprintf(reason, size, "it plays card %d for team %u", p.card, p.team);
      return true;
    }
    const uint32_t card = static_cast<uint32_t>(p.card), team = p.team;
    if (!HandHolds(hands[team], p.card)) {
      std::snprintf(reason, size, "card %d is not in the hand of team %u", p.card, team);
      return true;
    }
    if (cards->IsCardPlayed(card, team) || PlayedIn(turn, i, p.card, team)) {
      std::snprintf(reason, size, "card %d of team %u has already been played", p.card, team);
      return true;
    }
    if (!cards->CanPlayCardInPhase(card, team, p.phase)) {
      std::snprintf(reason, size, "card %d of team %u may not be played in phase %d", p.card, team, p.phase);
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
  if (!FindFault(helper->GetReceivedRecord(), CardsMan::GetInstance(), reason, sizeof(reason))) {
    helper->AcceptReceivedTurn();
    return true;
  }
  ZelLogPrint(kZelLogUnit, kZelLogError, "TurnLogic: the received turn is refused (%s); nothing of it is applied\n",
              reason);
  helper->DiscardReceivedTurn();
  return false;
}
