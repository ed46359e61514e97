// The base of the shop's four screens: a title across the top, the player's coin balance at
// the bottom (a coin icon and the number, which closes a tenth of the gap to the balance on
// every 20 ms update, so a purchase visibly drains it) and a back handler that returns to the
// screen below on the screen stack. Never pushed by itself.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/ZelPtr.h"

class Q7_StaticText;

class Q7_GenericShopScreen : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(Q7_GenericShopScreen, XEntityClass)

 public:
  static constexpr const char* kTitleName = "BuyCardsScreenTitle";
  static constexpr const char* kTitleKey = "FEText.DivoreBazaaar";
  static constexpr const char* kCoinTextName = "CoinText";
  static constexpr const char* kCoinGraphicName = "CoinGraphic";
  static constexpr const char* kNumCoinsKey = "FEText.NumCoins";
  static constexpr int32_t kCoinIconGraphic = 153;
  // The layout slots the title, the number and the icon stand on.
  static constexpr uint32_t kTitleSlot = 12, kFullPanelSlot = 0, kCoinTextSlot = 19, kCoinIconSlot = 17;

  Q7_GenericShopScreen();
  ~Q7_GenericShopScreen() override;

  static void CollectTextKeys(std::vector<std::string>& keys);

  // The generic screen, the title, the readout showing the balance at once, the back handler.
  void Initialize() override;
  // The generic screen's update, then one step of the readout; 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;

  // The title's text key; nothing while there is no title.
  void SetTitleText(const char* key);
  // One step of the readout towards the balance; the text is rebuilt only while the value
  // moves, or when forced.
  void UpdateCoinDisplay(bool force);

  Q7_StaticText* GetShopTitle() const { return m_ShopTitle.Get(); }
  Q7_StaticText* GetCoinText() const { return m_CoinText.Get(); }
  double GetDisplayedCoins() const { return m_DisplayedCoins; }
  // How often the readout's text has been built.
  uint32_t GetCoinTextBuilds() const { return m_CoinTextBuilds; }

  // The "Misc" sound of that name, through the front end's sound hook; nothing for a name the
  // table does not hold.
  static void PlayShopSound(const char* name);

 protected:
  void CreateTitle();
  void CreateCoinDisplay();
  // The full-panel box a shop page is drawn in (scene bin 26, box style 1); `box` keeps the
  // record, so that the caller places the page's edges on the box's own.
  ZelPtr<BaseWindow> AddPageBox(const char* name, ScreenControlStruct_Box& box);
  // An edge `fraction` of the box's height (vertical) or width (horizontal) from `base`, kept in
  // `edges` for the page's life.
  static void KeepBoxEdge(std::vector<EdgeId>& edges, const ScreenControlStruct_Box& box, uint32_t axis,
                          const char* name, const char* base, float fraction);

 private:
  ZelPtr<Q7_StaticText> m_ShopTitle;
  ZelPtr<Q7_StaticText> m_CoinText;
  // Counted in double precision: every 32-bit balance is shown exactly.
  double m_DisplayedCoins = 0;
  uint32_t m_CoinTextBuilds = 0;
};
