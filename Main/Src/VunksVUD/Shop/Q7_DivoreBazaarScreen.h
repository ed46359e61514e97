// The shop's front screen, opened from the main menu's Shop button: the shop title and coin
// readout, and inside a full-panel box a scrolling grid of shop entries. Its one entry,
// "Playing Cards", leads to the card-pack shop.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Shop/Q7_GenericShopScreen.h"
#include "XBase/ZelPtr.h"

class GridList;

class Q7_DivoreBazaarScreen : public Q7_GenericShopScreen {
  ZEL_DECLARE_CLASS(Q7_DivoreBazaarScreen, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_DivoreBazaarScreen";
  static constexpr const char* kGridName = "GridBox";
  static constexpr const char* kEntryName = "ShopGridItem";
  static constexpr const char* kPlayingCardsKey = "FEText.PlayingCards";
  static constexpr int32_t kCardsIconGraphic = 151;

  Q7_DivoreBazaarScreen();
  ~Q7_DivoreBazaarScreen() override;

  static void CollectTextKeys(std::vector<std::string>& keys);
  // Logs "Shop Opened", then pushes and shows the shop front: each push logs once, before the
  // screen exists.
  static void ScreenStackPush();

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;
  void SetupNavigation() override;

  // The "Playing Cards" entry: its usage event, then the card-pack shop in this screen's place.
  void OnPlayingCards();

  BaseWindow* GetBackgroundBox() const { return m_BackgroundBox.Get(); }
  GridList* GetGrid() const { return m_Grid.Get(); }

 private:
  void CreateContent();

  ZelPtr<BaseWindow> m_BackgroundBox;
  ZelPtr<GridList> m_Grid;
  std::vector<EdgeId> m_Edges;
};
