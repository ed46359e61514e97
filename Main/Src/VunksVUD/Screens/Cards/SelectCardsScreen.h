// The in-game overlay on which the player of the team in play picks a card of the team's hand
// in a card phase of the turn: the hand as one row of card cells sliding up along the bottom,
// and beside it the dismiss box ("Take Turn" before the turn, "Send Turn" after it). A card
// pressed is shown large in the detail panel with its play button; the play confirms it for the
// turn logic, which plays it and activates the screen again for the next choice. The screen
// stays on the stack for the whole card phase and never plays a card itself; it holds the open
// prompt count while it is active, so that losing the focus does not pause the match.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/CardChoice.h"
#include "XBase/ZelPtr.h"

class BaseWindow;
class CardDetailPanel;
class GridList;

class SelectCardsScreen : public BaseScreen, public CardChoice {
  ZEL_DECLARE_CLASS(SelectCardsScreen, XEntityClass)

 public:
  static constexpr const char* kCardPanelName = "CardPanel";
  static constexpr const char* kCardGridName = "CardGridBox";
  static constexpr const char* kDismissName = "DismissGridBox";
  static constexpr const char* kDetailName = "SelectedCardPanel";
  static constexpr uint32_t kViewedSound = 160, kPlayedSound = 161;
  static constexpr uint32_t kWideZoom = 2;

  SelectCardsScreen();
  ~SelectCardsScreen() override;

  static void CollectTextKeys(std::vector<std::string>& keys);
  // The open screen of this class, or null.
  static SelectCardsScreen* GetOpen();

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  int32_t TakeChosenCard() override;
  bool IsDismissed() const override { return m_Dismissed; }
  bool IsActive() const override { return m_Active; }
  void Activate() override;
  void Deactivate() override;
  void EnableDismissBox() override;
  void DisableDismissBox() override;
  void ShakeCard(int32_t card, uint32_t periodMs, int32_t repeats) override;

  // A card cell's press: the card shown large with the play button, the row hidden.
  void OnCardPressed(int32_t card);
  // The detail panel's exit: back to the row, nothing confirmed.
  void OnDetailClosed();
  // The play button: the card shown is confirmed.
  void OnPlayCard();
  // The dismiss box (or the back key in a received turn's phase).
  void OnDismiss();

  GridList* GetCardGrid() const { return m_CardGrid.Get(); }
  BaseWindow* GetDismissBox() const { return m_DismissBox.Get(); }
  CardDetailPanel* GetDetailPanel() const;
  int32_t GetCardPanelIndex() const { return m_CardPanel; }
  int32_t GetDetailPanelIndex() const { return m_DetailPanel; }
  int32_t GetChosenCard() const { return m_Chosen; }
  uint32_t GetTeam() const { return m_Team; }
  uint32_t GetSavedZoomLevel() const { return m_SavedZoom; }
  bool HoldsPromptCount() const { return m_HoldsPrompt; }
  int32_t GetBackHandlerId() const { return m_BackHandler; }

 private:
  void BuildEdges();
  void BuildCardPanel();
  void BuildDetailPanel();
  void BuildNavigation();
  void RefreshCells();
  void TakePromptCount();
  void ReleasePromptCount();
  bool IsShown(int32_t panel) const;

  ZelPtr<GridList> m_CardGrid;
  ZelPtr<BaseWindow> m_DismissBox;
  std::vector<EdgeId> m_Edges;
  int32_t m_CardPanel = 99999, m_DetailPanel = 99999;
  const int32_t* m_Hand = nullptr;
  uint32_t m_Team = 0;
  uint32_t m_SavedZoom = 1;
  int32_t m_BackHandler = -1;
  bool m_Active = true;
  int32_t m_Chosen = -1;
  bool m_Confirmed = false, m_Dismissed = false, m_HoldsPrompt = false;
};
