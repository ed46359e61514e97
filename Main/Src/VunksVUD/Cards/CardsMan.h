// The cards of one match: a card object for every team and every card of the table (its own
// child tasks), each team's hand of ten, the list of cards played so far, the cards played and
// taken out of play this turn, the card phase of the turn and the rules that say whether a card
// may be played now. It runs the start-of-turn and end-of-turn steps of the cards in play for
// the turn logic, one card's step per call, and answers six of the card hooks itself. One
// instance per match, behind the global pointer.
//
// Snapshot block (725 bytes): hands 4 x 10 i32, hasHand 4 u8, the played list 40 x {card, team,
// phase} i32, the turn list 3 x {card, team, phase}, the removed list 3 x {card, team}, phase
// i32, played count, turn count, removed count and phase cursor u32; then the task's paused
// byte. The card objects write their own blocks as child tasks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Cards/BaseCard.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/World/ExplosionData.h"

class Vunk;

class CardsMan : public BaseManager {
  ZEL_DECLARE_CLASS(CardsMan, XEntityClass)

 public:
  static constexpr uint32_t kNumTeams = 4;
  static constexpr uint32_t kNumCards = kNumCardIds;
  static constexpr uint32_t kHandSize = 10;
  static constexpr uint32_t kMaxPlayedCards = 40;
  static constexpr uint32_t kMaxTurnCards = 3;
  static constexpr uint32_t kMaxRemovedCards = 3;
  // A team may have at most this many cards active (complete ones not yet removed included).
  static constexpr uint32_t kMaxActiveCards = 3;
  static constexpr uint32_t kParameterSize = BaseCard::kParameterSize;
  static constexpr uint32_t kLowGravity = kCardLowGravity;
  static constexpr uint32_t kBlockSize = 724;
  static constexpr uint32_t kDataSize = kBlockSize + 1;

  // One played card: card index, team, the phase it was played in; -1 in all three when empty.
  struct PlayedCardEntry {
    int32_t card;
    int32_t team;
    int32_t phase;
  };
  struct RemovedCardEntry {
    int32_t card;
    int32_t team;
  };

  CardsMan();
  // Releases the card objects, last first.
  ~CardsMan() override;

  // Null outside a match.
  static CardsMan* GetInstance() { return s_Instance; }
  // The text keys the cards look up: every card's name, description and commentary.
  static void CollectTextKeys(std::vector<std::string>& keys);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override;
  // Creates the 188 card objects and resets the match state (no hands, nothing played,
  // phase -1).
  void Initialize() override;
  void CleanUp() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  // Counts past their lists, or entries outside the card and team ranges, are refused (0 read,
  // nothing changed).
  uint32_t RestoreFrom(const uint8_t* in) override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;

  // ---- Hands (card indexes, -1 an empty slot) -------------------------------------------------
  // A team outside 0-3 or a card outside -1..46 refuses the whole hand.
  void SetHand(uint32_t team, const int32_t (&cards)[kHandSize]);
  // Null for a team without a hand.
  const int32_t* GetHand(uint32_t team) const { return HasHand(team) ? m_Hands[team] : nullptr; }
  bool HasHand(uint32_t team) const { return team < kNumTeams && m_HasHand[team] != 0; }
  // The team has a hand with a card it has not played.
  bool HasUnplayedCards(uint32_t team) const;

  // ---- Playing and removing -------------------------------------------------------------------
  // Plays a card of the team's hand; ignored (and logged) for a card not in the hand, one
  // already played, or a full list.
  void PlayCard(int32_t card, uint32_t team);
  // Records a card as spent without putting it into play.
  void SetCardUsed(int32_t card, uint32_t team);
  // Takes an in-play card out of play; ignored for a card not in play.
  void RemoveCardFromPlay(int32_t card, uint32_t team);
  // Gives an in-play, unfinished card its 64 parameter bytes; ignored otherwise.
  void SetCardParameters(int32_t card, uint32_t team, const uint8_t* parameters);
  // Whether the team may play the card now (it does not look at the hand).
  bool CanPlayCard(int32_t card, uint32_t team) const;
  // Whether the card table lets the card be played in phase (0 before the turn, 1 after it):
  // the rules that do not hang on the moment of the play (what a received turn is checked
  // against); false for another phase and a card or team out of range.
  bool CanPlayCardInPhase(uint32_t card, uint32_t team, int32_t phase) const;
  // Played entries of the team whose card is active (complete ones included).
  uint32_t CountActiveCards(uint32_t team) const;
  bool DoesAnyCardProhibitCardPlaying(uint32_t team) const;

  // ---- One card's state (false, -1 for a card or team out of range) ----------------------------
  bool IsCardPlayed(uint32_t card, uint32_t team) const;
  bool IsCardActive(uint32_t card, uint32_t team) const;
  bool IsCardFinished(uint32_t card, uint32_t team) const;
  int32_t GetCardStartTurn(uint32_t card, uint32_t team) const;
  // Direct writes, only to restore a recorded state.
  void SetCardActive(uint32_t card, uint32_t team, bool on);
  void SetCardFinished(uint32_t card, uint32_t team, bool on);
  void SetCardPlayed(uint32_t card, uint32_t team, bool on);
  void SetCardStartTurn(uint32_t card, uint32_t team, int32_t turn);
  // The card object of a team and card, or null.
  BaseCard* GetCard(uint32_t card, uint32_t team) const {
    return card < kNumCards && team < kNumTeams ? m_Cards[team][card] : nullptr;
  }

  // ---- Phases ---------------------------------------------------------------------------------
  // Phase 0 at the start of a turn: the turn's lists cleared, completed cards removed.
  void StartTurn();
  // Phase 1 after the turn.
  void SetPhaseAfterTurn();
  // One card's start-of-turn (end-of-turn) step; true when every card in play has done it.
  bool ProcessStartOfTurnCards();
  bool ProcessEndOfTurnCards();
  int32_t GetCardPhase() const { return m_Phase; }

  // ---- The played list ------------------------------------------------------------------------
  uint32_t GetNumPlayedCards() const { return m_NumPlayedCards; }
  // The card object of entry i; null past the list or for an entry holding -1, 47 or a team
  // above 3.
  BaseCard* GetPlayedCard(uint32_t i) const {
    if (i >= m_NumPlayedCards || i >= kMaxPlayedCards) return nullptr;
    const PlayedCardEntry& e = m_PlayedCards[i];
    if (e.card < 0 || e.team < 0) return nullptr;
    return GetCard(static_cast<uint32_t>(e.card), static_cast<uint32_t>(e.team));
  }
  // A copy of all 40 entries, in a buffer overwritten by the next call.
  const PlayedCardEntry* CopyPlayedCardList();
  // Writes entry i (the current count) and counts it, to rebuild a recorded list in order.
  // Refused for another index, a full list or a card or team out of range.
  bool SetPlayedCardEntry(const PlayedCardEntry& entry, uint32_t i);
  // Empties the played list, before a recorded one is rebuilt into it.
  void ClearPlayedCards();
  uint32_t GetNumTurnCards() const { return m_NumTurnCards; }
  const PlayedCardEntry* CopyTurnCardList();
  // The parameter blocks of the turn list's cards (zero for empty entries), 3 x 64 bytes.
  const uint8_t* CopyTurnCardParameters();
  uint32_t GetNumRemovedCards() const { return m_NumRemovedCards; }
  const RemovedCardEntry* CopyRemovedCardList();

  // Calls fn with every played card in play and not finished, in played order.
  template <class Fn>
  void ForEachInPlay(Fn&& fn) const {
    for (uint32_t i = 0; i < m_NumPlayedCards && i < kMaxPlayedCards; ++i)
      if (BaseCard* card = GetPlayedCard(i); card && card->IsInPlay()) fn(*card);
  }

  // ---- The hooks the manager walks itself (no receiver question) -------------------------------
  uint32_t ApplyFallDamageMod(const Vunk* vunk, uint32_t damage) const;
  float ApplyWeaponWindFactorMod(uint32_t weapon, float factor) const;
  // True at the first card that forbids the weapon or utility (logged).
  bool DoesProhibitWeaponUtility(uint32_t weapon) const;
  uint32_t ApplyNumFlamesMod(uint32_t count, eExplosionSource source, uint32_t weapon) const;
  // Nothing for a null record.
  void ApplyExplosionDataMod(ExplosionData* record, eExplosionSource source, uint32_t weapon) const;
  // The crate rules asked without a receiver question, walked for their callers.
  bool ApplyCanCollectCratesMod(bool canCollect) const;
  uint32_t ApplyWeaponCrateMod(uint32_t weapon) const;

 protected:
  BaseCard* m_Cards[kNumTeams][kNumCards];  // one reference each

 private:
  bool StepPhase(bool endOfTurn);
  bool AppendPlayed(int32_t card, uint32_t team);
  static bool ValidCard(int32_t card) { return card >= -1 && card < static_cast<int32_t>(kNumCards); }
  void ReleaseCards();
  void ClearLists();

  static inline CardsMan* s_Instance = nullptr;
  int32_t m_Hands[kNumTeams][kHandSize];
  uint8_t m_HasHand[kNumTeams];
  PlayedCardEntry m_PlayedCards[kMaxPlayedCards];
  PlayedCardEntry m_TurnCards[kMaxTurnCards];
  RemovedCardEntry m_RemovedCards[kMaxRemovedCards];
  int32_t m_Phase;
  uint32_t m_NumPlayedCards;
  uint32_t m_NumTurnCards;
  uint32_t m_NumRemovedCards;
  uint32_t m_PhaseCursor;
  // The buffers the copies are handed out in.
  PlayedCardEntry m_PlayedCopy[kMaxPlayedCards];
  PlayedCardEntry m_TurnCopy[kMaxTurnCards];
  RemovedCardEntry m_RemovedCopy[kMaxRemovedCards];
  uint8_t m_TurnParameterCopy[kMaxTurnCards * kParameterSize];
};

// The walk over the played cards in play for the match's rule callers: every card of the
// played list that exists, is in play and is not finished, in played order.
template <class Fn>
void ForEachCardInPlay(Fn&& fn) {
  if (const CardsMan* cards = CardsMan::GetInstance()) cards->ForEachInPlay(fn);
}

// The same walk over the cards whose rule applies to team (IsTeamModReceiver answers true).
template <class Fn>
void ForEachTeamCardInPlay(int32_t team, Fn&& fn) {
  ForEachCardInPlay([&](BaseCard& card) {
    if (card.IsTeamModReceiver(team)) fn(card);
  });
}
