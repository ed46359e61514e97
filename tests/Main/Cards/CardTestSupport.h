// A cards manager for tests whose cards are the case's own objects: a card object of the case
// (a stack object, not owned) takes the slot of a team and card index and is played through the
// manager's own play, so the rules that walk the played list see it.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Cards/CardsMan.h"

class TestCardsMan : public CardsMan {
 public:
  ~TestCardsMan() override {
    for (const Slot& s : m_Placed) m_Cards[s.team][s.card] = nullptr;
  }

  // Puts object into the slot of (card, team), adds the card to the team's hand and plays it;
  // a finished card is then set complete. The object must outlive the manager.
  void PlayObject(BaseCard& object, int32_t card, uint32_t team, bool finished = false) {
    if (m_Cards[team][card]) m_Cards[team][card]->Release();
    m_Cards[team][card] = &object;
    m_Placed.push_back({static_cast<uint32_t>(card), team});
    object.SetCardIndex(card);
    object.SetTeam(static_cast<int32_t>(team));
    object.Initialize();
    int32_t hand[kHandSize];
    const int32_t* old = GetHand(team);
    for (uint32_t i = 0; i < kHandSize; ++i) hand[i] = old ? old[i] : -1;
    for (int32_t& slot : hand)
      if (slot == -1 || slot == card) {
        slot = card;
        break;
      }
    SetHand(team, hand);
    PlayCard(card, team);
    if (finished) object.SetComplete();
  }

 private:
  struct Slot {
    uint32_t card, team;
  };
  std::vector<Slot> m_Placed;
};
