// The cards of a match: the played cards and whether each is in play and finished.
// Stand-in: a list of played cards that tests and callers fill, behind the global pointer.
#pragma once
#include <cstdint>

#include "VunksVUD/Cards/BaseCard.h"

class CardsMan {
 public:
  static constexpr uint32_t kMaxPlayedCards = 40;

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

  // False when 40 cards are played. The card is not owned.
  bool AddPlayedCard(BaseCard* card, bool active, bool finished) {
    if (m_Count >= kMaxPlayedCards) return false;
    m_Cards[m_Count++] = Entry{card, active, finished};
    return true;
  }

 private:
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
};
