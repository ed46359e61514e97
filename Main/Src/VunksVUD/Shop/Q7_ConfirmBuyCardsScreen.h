// The purchase of one card pack: the pack's name, description, price and picture with a Buy
// button, and the purchase itself. A pack whose free award is waiting shows no price and
// "FEText.Freebie" on its button, and the award is used before any coins. Buying draws the
// pack, adds the cards to the collection, closes this screen and shows the new cards, then
// takes the award or the coins and writes the save game and the settings at once. Too few coins
// (or no save loaded) show a pop-up and change nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Shop/Q7_GenericShopScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "XBase/ZelPtr.h"

class Q7_StaticGraphic;
class Q7_StaticText;

class Q7_ConfirmBuyCardsScreen : public Q7_GenericShopScreen {
  ZEL_DECLARE_CLASS(Q7_ConfirmBuyCardsScreen, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_ConfirmBuyCardsScreen";
  static constexpr const char* kBuyKey = "FEText.Buy";
  static constexpr const char* kFreeKey = "FEText.Freebie";
  static constexpr const char* kNoFundsKey = "FEText.InsufficientFunds";
  static constexpr const char* kNoSaveKey = "FEText.ShopNoSave";
  static constexpr const char* kOkKey = "FEText.Ok";

  // The screen-stack entry: the pack index, handed to the screen before it initialises.
  class Entry : public FrontendMan::ScreenStack {
   public:
    explicit Entry(uint32_t pack);
    uint32_t GetPack() const { return m_Pack; }

   protected:
    void Prepare(BaseScreen* screen) override;

   private:
    uint32_t m_Pack;
  };

  Q7_ConfirmBuyCardsScreen();
  ~Q7_ConfirmBuyCardsScreen() override;

  static void CollectTextKeys(std::vector<std::string>& keys);
  static void ScreenStackPush(uint32_t pack);

  // Before Initialize: the pack, and whether a free award of it is waiting (its counter created
  // with 0 when missing).
  void SetPack(uint32_t pack);
  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;
  void SetupNavigation() override;

  // The Buy button's callback.
  void BuyPack();

  uint32_t GetPack() const { return m_Pack; }
  bool IsFree() const { return m_Free; }
  Q7_StaticText* GetBuyButton() const { return m_BuyButton.Get(); }
  Q7_StaticText* GetCostText() const { return m_CostText.Get(); }
  Q7_StaticGraphic* GetCostIcon() const { return m_CostIcon.Get(); }
  Q7_StaticGraphic* GetPackPicture() const { return m_PackPicture.Get(); }

  // A free counter as the shop reads it: unsigned, and never above the awards' cap (a value
  // edited on disk beyond it counts as the cap).
  static uint32_t ReadFreeCounter(const char* key);

 private:
  void CreateControls();
  // "fereject" and a one-button pop-up with the message.
  void Refuse(const char* messageKey);

  uint32_t m_Pack = 0;
  ZelPtr<BaseWindow> m_ConfirmBox;
  ZelPtr<Q7_StaticText> m_Title;
  ZelPtr<Q7_StaticText> m_Description;
  ZelPtr<Q7_StaticGraphic> m_CostIcon;
  ZelPtr<Q7_StaticText> m_CostText;
  ZelPtr<Q7_StaticGraphic> m_PackPicture;
  ZelPtr<Q7_StaticText> m_BuyButton;
  bool m_Free = false;
  // Set once a purchase has gone through: a second press queued behind it buys nothing.
  bool m_Bought = false;
  int32_t m_PackGraphicId = -1;
  std::vector<EdgeId> m_Edges;
};
