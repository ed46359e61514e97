// The overlay over a running match that shows every card in play, of all teams, as one row of
// card faces, each with its owner's pip and, once its effect is over, the used mark. A card
// opens the card detail screen; at the start of a turn, before the played cards take effect, a
// running card of the team in play opens the scrap screen instead. Either replaces the overlay,
// which is made again when that screen closes, with the pressed cell selected. It takes the
// nested pause, holds the open-prompt count, dims the world and clears the in-game action
// buttons while it is open; the close button, the back key and the pad's back button close it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/CardsInPlayOverlay.h"
#include "XBase/ZelPtr.h"

class BaseWindow;
class GridList;

class CardsInPlayScreen : public BaseScreen, public CardsInPlayOverlay {
  ZEL_DECLARE_CLASS(CardsInPlayScreen, XEntityClass)

 public:
  static constexpr const char* kPanelName = "CardsPanel";
  static constexpr const char* kGridName = "GridBox";
  static constexpr const char* kCloseName = "CloseButton";
  static constexpr int32_t kCloseGraphic = 134;
  static constexpr uint32_t kPadBackButton = 2;
  // The turn state in which the start-of-turn card phase runs, and its step in which the played
  // cards take effect (no scrapping then).
  static constexpr uint32_t kHandOverState = 5, kCardsTakeEffectStep = 18;

  CardsInPlayScreen();
  ~CardsInPlayScreen() override;

  static void CollectTextKeys(std::vector<std::string>& keys);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  // A cell pressed: the scrap or card detail screen for its card; an empty cell does nothing.
  void OnCardPressed(uint32_t id);

  GridList* GetGrid() const { return m_Grid.Get(); }
  BaseWindow* GetCloseButton() const { return m_Close.Get(); }
  int32_t GetPanelIndex() const { return m_Panel; }
  int32_t GetBackHandler() const { return m_BackHandler; }

 private:
  void BuildEdges();
  void BuildLayout();
  void BuildCells();
  void BuildNavigation();

  int32_t m_Panel = 99999;
  ZelPtr<BaseWindow> m_Close, m_Title, m_Info;
  ZelPtr<GridList> m_Grid;
  std::vector<EdgeId> m_Edges;
  int32_t m_BackHandler = -1;
};
