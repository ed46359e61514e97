// The screen on which the player of the playing team builds its hand from the card collection
// before its first turn: the collection (the deck) in an upper panel, the hand of up to ten
// cards in a lower one, and a card shown large in the detail panel with the action that takes
// it into the hand or returns it. A card taken leaves the collection at once and a card
// returned goes back; accepting marks the hand ready for the turn logic. A hand never accepted
// goes back to the collection when the screen is cleaned up, and every clean-up asks for an
// auto-save, so the saved collection always matches what the match took.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Screens/Cards/BaseHandScreen.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "XBase/ZelPtr.h"

class CardDetailPanel;
class GridList;
class Q7_CardGridItem;

class SelectHandScreen : public BaseHandScreen {
  ZEL_DECLARE_CLASS(SelectHandScreen, XEntityClass)

 public:
  static constexpr const char* kDeckGridName = "DeckGridBox";
  static constexpr const char* kHandGridName = "HandGridBox";
  static constexpr const char* kAcceptGridName = "DismissGridBox";
  static constexpr const char* kAcceptName = "DismissOption";
  static constexpr const char* kDetailName = "DetailPanel";
  static constexpr uint32_t kViewedSound = 160, kAddedSound = 161, kRemovedSound = 162;
  static constexpr uint32_t kSlideMs = 150;

  SelectHandScreen();
  ~SelectHandScreen() override;

  static void ScreenStackPush() { HandScreen::PushSelectHand(); }
  static void CollectTextKeys(std::vector<std::string>& keys);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The cursor hidden, an unaccepted hand refunded, the record cleared, the base's clean-up,
  // then an auto-save asked for.
  void CleanUp() override;

  // A deck cell's press: the card shown with the add action (disabled with a full hand).
  void OnDeckCellPressed(int32_t card);
  // A hand cell's press: the slot's card shown with the remove action.
  void OnHandCellPressed(uint32_t slot);
  // The add action: the card into the first empty slot, one copy out of the collection.
  void TakeIntoHand(int32_t card);
  // The remove action: the later slots move up and the card goes back to the collection.
  void RemoveFromHand(uint32_t slot);
  void CloseDetail();
  void Accept();

  GridList* GetDeckGrid() const { return m_DeckGrid.Get(); }
  GridList* GetHandGrid() const { return m_HandGrid.Get(); }
  GridList* GetAcceptGrid() const { return m_AcceptGrid.Get(); }
  CardDetailPanel* GetDetailPanel() const;
  int32_t GetDeckPanelIndex() const { return m_DeckPanel; }
  int32_t GetHandPanelIndex() const { return m_HandPanel; }
  int32_t GetDetailPanelIndex() const { return m_DetailPanel; }
  int32_t GetBackHandlerId() const { return m_BackHandler; }

 private:
  void BuildEdges();
  void BuildDeck();
  void BuildHand();
  void BuildDetail();
  void BuildNavigation();
  void RefreshDeck();
  void RefreshHand();
  void OpenDetail(int32_t card);
  bool IsPanelShown(int32_t index) const;
  bool IsInHand(int32_t card) const;

  ZelPtr<GridList> m_DeckGrid, m_HandGrid, m_AcceptGrid;
  std::vector<EdgeId> m_Edges;
  int32_t m_DeckPanel = 99999, m_HandPanel = 99999, m_DetailPanel = 99999;
  int32_t m_BackHandler = -1;
};
