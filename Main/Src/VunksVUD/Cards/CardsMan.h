// The cards of a match: the played cards and whether each is in play and finished, which
// cards of the table are active for which team, and the teams' hands of ten cards with the
// cards each team has played.
// Stand-in: a list of played cards, a table of active cards, the hands and the played flags
// that tests and callers fill, and the hooks the manager answers itself by walking the played
// cards in play, behind the global pointer.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "VunksVUD/Cards/BaseCard.h"
#include "VunksVUD/Weapons/WeaponIds.h"

class CardsMan {
 public:
  static constexpr uint32_t kMaxPlayedCards = 40;
  static constexpr uint32_t kNumCards = 47;
  static constexpr uint32_t kLowGravity = 19;

  CardsMan() { s_Instance = this; }
  ~CardsMan() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  CardsMan(const CardsMan&) = delete;
  CardsMan& operator=(const CardsMan&) = delete;

  // Null outside a match.
  static CardsMan* GetInstance() { return s_Instance; }

  uint32_t GetNumPlayedCards() const { return m_Count; }
  // Null for an empty entry or an index past the played cards.
  BaseCard* GetPlayedCard(uint32_t index) const { return index < m_Count ? m_Cards[index].card : nullptr; }
  bool IsCardActive(const BaseCard* card) const {
    const Entry* e = Find(card);
    return e && e->active;
  }
  bool IsCardFinished(const BaseCard* card) const {
    const Entry* e = Find(card);
    return e && e->finished;
  }

  // Whether card (0-46) of the table is active for team (0-3).
  bool IsCardActive(uint32_t card, uint32_t team) const {
    return card < kNumCards && team < 4 && ((m_ActiveCards[card] >> team) & 1u) != 0;
  }
  void SetCardActive(uint32_t card, uint32_t team, bool on) {
    if (card >= kNumCards || team >= 4) return;
    m_ActiveCards[card] = on ? (m_ActiveCards[card] | (1u << team)) : (m_ActiveCards[card] & ~(1u << team));
  }

  // The hooks the manager walks itself: every played card in play and not finished, in played
  // order, changes the value in turn; the prohibition stops at the first card that forbids.
  float ApplyWeaponWindFactorMod(uint32_t weapon, float factor) {
    ForEachInPlay([&](BaseCard& card) { card.ApplyWeaponWindFactorMod(weapon, factor); });
    return factor;
  }
  uint32_t ApplyNumFlamesMod(uint32_t count, eExplosionSource source, uint32_t weapon) {
    ForEachInPlay([&](BaseCard& card) { card.ApplyNumFlamesMod(count, source, weapon); });
    return count;
  }
  void ApplyExplosionDataMod(ExplosionData* record, eExplosionSource source, uint32_t weapon) {
    if (!record) return;
    ForEachInPlay([&](BaseCard& card) { card.ApplyExplosionDataMod(record, source, weapon); });
  }
  bool ApplyCanCollectCratesMod(bool canCollect) {
    ForEachInPlay([&](BaseCard& card) { card.ApplyCanCollectCratesMod(canCollect); });
    return canCollect;
  }
  uint32_t ApplyWeaponCrateMod(uint32_t value) {
    ForEachInPlay([&](BaseCard& card) { card.ApplyWeaponCrateMod(value); });
    return value;
  }
  bool DoesProhibitWeaponUtility(uint32_t weapon) {
    for (uint32_t i = 0; i < m_Count; ++i) {
      const Entry& e = m_Cards[i];
      if (!e.card || !e.active || e.finished || !e.card->DoesProhibitWeaponUtility(weapon)) continue;
      std::printf("*** CardsMan: %s card prohibits use of %s\n", e.card->GetNameKey(),
                  GetWeaponName(static_cast<int32_t>(weapon)));
      return true;
    }
    return false;
  }

  // Calls fn with every played card in play and not finished, in played order.
  template <class Fn>
  void ForEachInPlay(Fn&& fn) {
    for (uint32_t i = 0; i < m_Count; ++i)
      if (m_Cards[i].card && m_Cards[i].active && !m_Cards[i].finished) fn(*m_Cards[i].card);
  }

  // The hand a team has chosen: 10 card ids (0-46), -1 for an empty slot; null when the team
  // has chosen none.
  static constexpr uint32_t kHandSize = 10;
  bool HasHand(uint32_t team) const { return team < 4 && m_HasHand[team] != 0; }
  const int32_t* GetHand(uint32_t team) const { return HasHand(team) ? m_Hands[team] : nullptr; }
  void SetHand(uint32_t team, const int32_t (&cards)[kHandSize]) {
    if (team >= 4) return;
    for (uint32_t i = 0; i < kHandSize; ++i) m_Hands[team][i] = cards[i];
    m_HasHand[team] = 1;
  }
  // Whether team has played card (0-46) in this match.
  bool IsCardPlayed(uint32_t card, uint32_t team) const {
    return card < kNumCards && team < 4 && ((m_PlayedCards[card] >> team) & 1u) != 0;
  }
  void SetCardPlayed(uint32_t card, uint32_t team, bool on) {
    if (card >= kNumCards || team >= 4) return;
    m_PlayedCards[card] = on ? (m_PlayedCards[card] | (1u << team)) : (m_PlayedCards[card] & ~(1u << team));
  }

  // False when 40 cards are played. The card is not owned.
  bool AddPlayedCard(BaseCard* card, bool active, bool finished) {
    if (m_Count >= kMaxPlayedCards) return false;
    m_Cards[m_Count++] = Entry{card, active, finished};
    return true;
  }

  // --- The card phases of the match turn logic ----------------------------------------------
  // Stand-in: every call is recorded; the two phase steps answer done at once unless a case
  // holds them; a played card is marked played for its team.
  static constexpr uint32_t kParameterSize = 64;
  struct Call {
    const char* name;
    int32_t card;
    uint32_t team;
  };
  void StartTurn() { Record("StartTurn", -1, 0); }
  void SetPhaseAfterTurn() { Record("SetPhaseAfterTurn", -1, 0); }
  // True when the start-of-turn (end-of-turn) effects are done for this tick.
  bool ProcessStartOfTurnCards() {
    Record("ProcessStartOfTurnCards", -1, 0);
    return m_StepsToHold == 0 || --m_StepsToHold == 0;
  }
  bool ProcessEndOfTurnCards() {
    Record("ProcessEndOfTurnCards", -1, 0);
    return m_StepsToHold == 0 || --m_StepsToHold == 0;
  }
  void PlayCard(int32_t card, uint32_t team) {
    Record("PlayCard", card, team);
    if (card >= 0) SetCardPlayed(static_cast<uint32_t>(card), team, true);
  }
  void SetCardUsed(int32_t card, uint32_t team) {
    Record("SetCardUsed", card, team);
    if (card >= 0) SetCardPlayed(static_cast<uint32_t>(card), team, true);
  }
  void SetCardParameters(int32_t card, uint32_t team, const uint8_t* parameters) {
    Record("SetCardParameters", card, team);
    if (parameters) std::memcpy(m_LastParameters, parameters, kParameterSize);
  }
  void RemoveCardFromPlay(int32_t card, uint32_t team) { Record("RemoveCardFromPlay", card, team); }
  // The phase steps answer "not done" for the next n calls.
  void HoldSteps(uint32_t n) { m_StepsToHold = n; }
  const std::vector<Call>& GetCalls() const { return m_Calls; }
  // The calls of one name, in order.
  std::vector<Call> CallsOf(const char* name) const {
    std::vector<Call> out;
    for (const Call& c : m_Calls)
      if (std::strcmp(c.name, name) == 0) out.push_back(c);
    return out;
  }
  // End of the card phases of the match turn logic.

 private:
  void Record(const char* name, int32_t card, uint32_t team) { m_Calls.push_back(Call{name, card, team}); }
  std::vector<Call> m_Calls;
  uint32_t m_StepsToHold = 0;
  uint8_t m_LastParameters[kParameterSize] = {};

  struct Entry {
    BaseCard* card = nullptr;
    bool active = false;
    bool finished = false;
  };
  const Entry* Find(const BaseCard* card) const {
    for (uint32_t i = 0; i < m_Count; ++i)
      if (m_Cards[i].card == card) return &m_Cards[i];
    return nullptr;
  }

  static inline CardsMan* s_Instance = nullptr;
  Entry m_Cards[kMaxPlayedCards];
  uint32_t m_Count = 0;
  uint8_t m_ActiveCards[kNumCards] = {};
  uint8_t m_PlayedCards[kNumCards] = {};
  int32_t m_Hands[4][kHandSize] = {};
  uint8_t m_HasHand[4] = {};
};
