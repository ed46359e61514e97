// The cards a bought pack gave, shown after the purchase: the pack's name over a grid of one
// card cell per card copy, bronze first, then silver, then gold. The cells start empty and the
// cards turn up one by one, each with a sound; the skip (pad button 2, or the front end's select
// key) shows the rest at once. Once all are shown, a card opens large in the detail panel and
// the back button appears; Back returns to the card-pack shop. The cards are already in the
// collection: this screen only presents them.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Shop/Q7_GenericShopScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "XBase/ZelPtr.h"

class CardDetailPanel;
class GridList;

class Q7_NewCardsScreen : public Q7_GenericShopScreen {
  ZEL_DECLARE_CLASS(Q7_NewCardsScreen, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_NewCardsScreen";
  static constexpr const char* kGridName = "GridBox";
  static constexpr const char* kPanelName = "CardDetailPanel";
  static constexpr uint32_t kColumns = 5;
  static constexpr float kCellAspect = 1.2610837f;  // height over width
  static constexpr uint32_t kFirstRevealMs = 300, kRevealMs = 500;
  // The pad button that skips the reveal.
  static constexpr uint32_t kSkipButton = 2;
  static constexpr int32_t kNoPanel = 99999;

  // The screen-stack entry: the pack and the draw's two lists, given to the screen before it
  // initialises, so that the screen made again from it shows the same cards.
  class Entry : public FrontendMan::ScreenStack {
   public:
    Entry(uint32_t pack, std::vector<ePlayingCard> cards, std::vector<uint32_t> counts);

   protected:
    void Prepare(BaseScreen* screen) override;

   private:
    uint32_t m_Pack;
    std::vector<ePlayingCard> m_Cards;
    std::vector<uint32_t> m_Counts;
  };

  Q7_NewCardsScreen();
  ~Q7_NewCardsScreen() override;

  static void ScreenStackPush(uint32_t pack, const std::vector<ePlayingCard>& cards,
                              const std::vector<uint32_t>& counts);

  void SetPack(uint32_t pack) { m_Pack = pack; }
  // The display order: each card repeated by its count, bronze, then silver, then gold; the
  // list logged to standard output.
  void SetAwardedCards(const std::vector<ePlayingCard>& cards, const std::vector<uint32_t>& counts);

  void Initialize() override;
  // The coin readout, then the reveal: the first card 300 ms after the first update, one more
  // every 500 ms of game clock, the skip; once all are shown, the cells' callbacks, the back
  // button and the navigation.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;
  void SetupNavigation() override;

  void RevealNextCard(bool select);
  void SetCardCallbacks(bool on);
  // A cell's callback: the card at that position in the detail panel, once the reveal is over.
  void OnCardSelected(uint32_t position);
  void OnDetailPanelClosed();

  const std::vector<ePlayingCard>& GetAwardedCards() const { return m_Awarded; }
  uint32_t GetRevealed() const { return m_Revealed; }
  bool IsFinished() const { return m_Finished; }
  GridList* GetGrid() const { return m_Grid.Get(); }
  int32_t GetDetailPanelIndex() const { return m_DetailPanel; }
  CardDetailPanel* GetDetailPanel() const;

 private:
  void CreateControls();
  void CreateDetailPanel();
  // Pad button 2 newly pressed, or the front end's select key (the keyboard sets that pad
  // button only in the hot seat).
  bool TakeSkip();

  uint32_t m_Pack = 0;
  std::vector<ePlayingCard> m_Awarded;
  uint32_t m_Revealed = 0;
  uint32_t m_NextReveal = 0;  // game clock ms; 0 until the first update
  ZelPtr<BaseWindow> m_Box;
  ZelPtr<BaseWindow> m_PackName;
  ZelPtr<GridList> m_Grid;
  int32_t m_DetailPanel = kNoPanel;
  bool m_Finished = false;
  std::vector<EdgeId> m_Edges;
};
