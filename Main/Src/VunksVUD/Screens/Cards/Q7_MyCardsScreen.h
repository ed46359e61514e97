// The player's card collection, opened from the player hub: every card owned at least once as a
// scrolling grid of card faces with their counts, bronze first, then silver, then gold, each by
// card index. Pressing a card shows it large in the card detail panel. Read-only: no card is
// taken or added. Back returns to the screen below.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "XBase/ZelPtr.h"

class BaseWindow;
class CardDetailPanel;
class GridList;

class Q7_MyCardsScreen : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(Q7_MyCardsScreen, XEntityClass)

 public:
  static constexpr const char* kGridName = "GridBox";
  static constexpr const char* kPanelName = "CardDetailPanel";
  static constexpr uint32_t kColumns = 7;
  static constexpr float kCellAspect = 1.2611f;  // height over width
  static constexpr float kGapFraction = 0.05f;   // of slot 4's height
  static constexpr uint32_t kViewedSound = 160;

  Q7_MyCardsScreen();
  ~Q7_MyCardsScreen() override;

  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;
  void SetupNavigation() override;

  // A cell's press: the panel shows card c.
  void OnCardPressed(int32_t card);
  // The panel's back: it hides.
  void OnCloseDetail();

  GridList* GetGrid() const { return m_Grid.Get(); }
  CardDetailPanel* GetDetailPanel() const;
  BaseWindow* GetNoCardsText() const { return m_NoCards.Get(); }

 private:
  void FillGrid();

  ZelPtr<BaseWindow> m_Title, m_Box, m_NoCards;
  ZelPtr<GridList> m_Grid;
  std::vector<EdgeId> m_Edges;  // "GridList_Left" ... on the box
  int32_t m_Panel = 99999;
};
