// The card-pack shop: under a heading and a short explanation, a scrolling list of the packs
// that can be bought, each cell with its picture, price and name; a pack whose free award is
// waiting shows the free marker, and a pack that is never sold for coins is listed only then.
// Choosing a pack opens its purchase screen. The last pack chosen is remembered for as long as
// the program runs, so coming back from the purchase shows it selected again; entering from the
// shop front forgets it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Shop/Q7_GenericShopScreen.h"
#include "XBase/ZelPtr.h"

class GridList;

class Q7_BuyCardsScreen : public Q7_GenericShopScreen {
  ZEL_DECLARE_CLASS(Q7_BuyCardsScreen, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_BuyCardsScreen";
  static constexpr const char* kGridName = "PackGridBox";
  static constexpr const char* kSliderName = "BuyCardsSlider";
  static constexpr const char* kHeadingKey = "FE.Tut.Title.PlayingCards";
  static constexpr const char* kDescriptionKey = "FEText.PlayCardNewDesc";
  static constexpr uint32_t kDescriptionId = 999;
  static constexpr uint32_t kNoSelection = 0xFFFFFFFFu;
  static constexpr uint32_t kGridSlot = 4, kSliderSlot = 8;

  Q7_BuyCardsScreen();
  ~Q7_BuyCardsScreen() override;

  static void CollectTextKeys(std::vector<std::string>& keys);
  // Forgets the remembered pack, then pushes and shows the card-pack shop.
  static void ScreenStackPush();
  static uint32_t GetRememberedSelection() { return s_Remembered; }

  // The shop base, the controls, the remembered pack selected and in view at once, the base
  // title blanked, the navigation.
  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;
  void SetupNavigation() override;

  // A pack cell's callback: a pack index below the number of packs is remembered and its
  // purchase screen shown in this one's place; any other index does nothing.
  void OnPackSelected(uint32_t pack);

  GridList* GetGrid() const { return m_Grid.Get(); }
  BaseWindow* GetHeading() const { return m_Heading.Get(); }

 private:
  void CreateControls();

  static inline uint32_t s_Remembered = kNoSelection;

  ZelPtr<BaseWindow> m_BackgroundBox;
  ZelPtr<GridList> m_Grid;
  ZelPtr<BaseWindow> m_Heading;
  std::vector<EdgeId> m_Edges;
};
