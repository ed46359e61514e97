// The screen that deals the playing team ten random cards before its first turn, in a match
// whose cards come from the whole card table: six bronze, three silver and one gold, all
// different, drawn from the presentation generator (nothing is taken from the collection). The
// deal is announced on the commentary line, the hand panel slides up and the cards turn face up
// one every 500 ms; a press turns the rest at once. 1250 ms after the last card the hand is
// ready for the turn logic. The player makes no choice here.
//
// A hand dealt for a team is kept until the turn logic collects it, so that a screen created
// again (after the pause screen covered it) shows the same hand, already turned, and the
// player cannot deal again.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Screens/Cards/BaseHandScreen.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "XBase/ZelPtr.h"

class GridList;

class RandomHandScreen : public BaseHandScreen {
  ZEL_DECLARE_CLASS(RandomHandScreen, XEntityClass)

 public:
  static constexpr const char* kHandGridName = "HandGridBox";
  static constexpr const char* kDetailName = "DetailPanel";
  static constexpr uint32_t kTurnedSound = 161;
  static constexpr uint32_t kRevealMs = 500, kFinishMs = 1250, kSlideMs = 150;
  static constexpr uint32_t kMaxDraws = 10000;
  static constexpr uint32_t kSkipButton = 2;  // the pad's button bit 1

  RandomHandScreen();
  ~RandomHandScreen() override;

  static void ScreenStackPush() { HandScreen::PushRandomHand(); }
  static void CollectTextKeys(std::vector<std::string>& keys);

  // Deals (or brings back the team's kept hand), builds the panels, announces the deal.
  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;
  // The kept hand is given up: the turn logic has collected it.
  void Close() override;

  // Fills the ten slots: rand() % 47 per draw, rejecting card 0, a card of the wrong rarity and
  // a card already dealt. False (logged) when the draws ran out before the hand was full.
  static bool Deal(int32_t hand[kHandSize]);
  // Forgets the kept hand (a match that ends before the turn logic collects it).
  static void ForgetKeptHand();

  GridList* GetHandGrid() const { return m_HandGrid.Get(); }
  uint32_t GetRevealed() const { return m_Revealed; }
  uint32_t GetNextRevealTime() const { return m_NextReveal; }
  uint32_t GetFinishTime() const { return m_Finish; }
  int32_t GetHandPanelIndex() const { return m_HandPanel; }
  int32_t GetDetailPanelIndex() const { return m_DetailPanel; }

 private:
  void BuildEdges();
  void BuildPanels();
  void CloseDetail();
  void TurnCard(uint32_t slot);
  void Announce();
  bool TakeSkip();

  ZelPtr<GridList> m_HandGrid;
  std::vector<EdgeId> m_Edges;
  int32_t m_HandPanel = 99999, m_DetailPanel = 99999;
  uint32_t m_Revealed = 0, m_NextReveal = 0, m_Finish = 0;
};
