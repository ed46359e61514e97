/*
 * Lays out a title, a box, a card grid with its slider and a hidden detail panel on the slots of
 * the generic screen. Initialize fills the grid from the deck counts in CommonGameData and adds a
 * message if it stays empty. A press on a cell passes its card index to OnCardPressed, which sets
 * the card on the one detail panel and shows it; that panel's back hides it again, while the
 * screen's own back returns to the previous screen.
 */
#include "VunksVUD/Screens/Cards/Q7_MyCardsScreen.h"

#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseSliderControl.h"
#include "VunksVUD/Ui/CardDetailPanel.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_CardGridItem.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"

ZEL_CLASS_RECORD(Q7_MyCardsScreen, "Q7_MyCardsScreen", CLSID_Q7_MyCardsScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_MyCardsScreen::s_Class(&s_Q7_MyCardsScreen_Record, Q7_GenericScreen::StaticClass(),
                                       &ZelFactory<Q7_MyCardsScreen>);

namespace {
// Indices of the generic screen's layout slots, from which GetSlotEdges and GetSlot give the
// edges.
constexpr uint32_t kTitleSlot = 12, kBoxSlot = 0, kGridSlot = 4, kSliderSlot = 8;
constexpr uint32_t kMenuTitleColourSet = 16;
}  // namespace

Q7_MyCardsScreen::Q7_MyCardsScreen() = default;
Q7_MyCardsScreen::~Q7_MyCardsScreen() = default;

void Q7_MyCardsScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<Q7_MyCardsScreen>(CLSID_Q7_MyCardsScreen, "Q7_MyCardsScreen", true);
}

void Q7_MyCardsScreen::CollectTextKeys(std::vector<std::string>& keys) {
  keys.emplace_back("Menu.Hub.MyCards");
  keys.emplace_back("FEText.NoPlayingCards");
}

void Q7_MyCardsScreen::Initialize() {
  Q7_GenericScreen::Initialize();

  ScreenControlStruct_StaticText title;
  title.name = "MyCardsScreenTitle";
  title.screenIndex = kScreenIndex_Root;
  GetSlotEdges(kTitleSlot, &title);
  // This description is never added as a control. It only fetches the box's left and right edges,
  // so that the title keeps its own slot's height but spans the width of the box.
  ScreenControlStruct_StaticText across;
  GetSlotEdges(kBoxSlot, &across);
  title.leftEdge = across.leftEdge;
  title.rightEdge = across.rightEdge;
  title.textSizeEdge = "LargeFont";
  title.colourSet = kMenuTitleColourSet;
  title.text = "Menu.Hub.MyCards";
  title.lookUp = 1;
  m_Title = AddControl(&title);

  ScreenControlStruct_Box box;
  box.name = "Box";
  box.screenIndex = kScreenIndex_Root;
  GetSlotEdges(kBoxSlot, &box);
  box.boxStyle = 1;
  box.sceneBin = 26;
  m_Box = AddControl(&box);
  using Edges = ScreenEdgeManager;
  // Both ends of the span are the same side and the fraction is 0, so these edges lie exactly on
  // the box. They give its sides fixed names, which the message for an empty collection uses
  // below.
  for (const auto& [name, side, axis] :
       {std::tuple{"GridList_Left", box.leftEdge, kEdgeAxis_Horizontal},
        std::tuple{"GridList_Right", box.rightEdge, kEdgeAxis_Horizontal},
        std::tuple{"GridList_Top", box.topEdge, kEdgeAxis_Vertical},
        std::tuple{"GridList_Bottom", box.bottomEdge, kEdgeAxis_Vertical}})
    m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed(name, side, side, side, 0.0f, axis));

  ScreenControlStruct_GridBox grid;
  grid.name = kGridName;
  grid.screenIndex = kScreenIndex_Root;
  GetSlotEdges(kGridSlot, &grid);
  grid.textSizeEdge = "MediumFont";
  grid.sizingMode = 2;  // rows from the cell aspect
  grid.columns = static_cast<float>(kColumns);
  // In this sizing mode the field holds a cell's height over its width: a cell 100 units wide is
  // about 126 high.
  grid.rowsOrAspect = kCellAspect;
  const float height = Edges::GetEdgePosition(GetSlot(kGridSlot).top) - Edges::GetEdgePosition(GetSlot(kGridSlot).bottom);
  // One gap serves both directions: a slot 2.0 high gives 0.05 * 2.0 = 0.1 between columns and
  // between rows.
  grid.horizontalSpacing = grid.verticalSpacing = kGapFraction * height;
  grid.scrollDirection = 1;
  m_Grid = ZelPtr<GridList>(GridList::Cast(AddControl(&grid).Get()));
  // The cards stand kCellAspect times as tall as wide, not the fitted rows' share of the height.
  if (m_Grid) m_Grid->SetKeepsCellRatio(true);

  ScreenControlStruct_SliderControl slider;
  slider.name = "MyCardssSlider";
  slider.screenIndex = kScreenIndex_Root;
  GetSlotEdges(kSliderSlot, &slider);
  slider.referenceEdge = slider.leftEdge;
  const ZelPtr<BaseWindow> bar = AddControl(&slider);
  // The grid scrolls with the bar only if the control made is a slider and the grid exists;
  // otherwise the two stay unconnected.
  if (auto* connection = dynamic_cast<BaseSliderControl*>(bar.Get()); connection && m_Grid)
    m_Grid->Connect(connection, true);

  FillGrid();
  // The count means something only after FillGrid, so the message is decided here. A grid that
  // could not be made counts as empty too.
  if (!m_Grid || m_Grid->GetItemCount() == 0) {
    ScreenControlStruct_StaticText none;
    none.name = "noCardsMessageText";
    none.screenIndex = kScreenIndex_Root;
    none.topEdge = "GridList_Top";
    none.bottomEdge = "GridList_Bottom";
    none.leftEdge = "GridList_Left";
    none.rightEdge = "GridList_Right";
    none.textSizeEdge = "SmallFont";
    none.sceneBin = 30;
    none.text = "FEText.NoPlayingCards";
    none.lookUp = 1;
    m_NoCards = AddControl(&none);
  }

  PanelStruct_CardDetail panel;
  panel.name = kPanelName;
  panel.boxStyle = 1;
  panel.cardCentreHeight = 0.48f;
  // The panel's back goes to OnCloseDetail and leaves the screen open, unlike the screen's back
  // callback set below.
  panel.backCallback = GenericCallback::ZeroParam<Q7_MyCardsScreen>::Make(&Q7_MyCardsScreen::OnCloseDetail, this);
  m_Panel = AddPanelToScreen<CardDetailPanel>(panel);

  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
  SetupNavigation();
}

// Goes through the whole card table once for each rarity, so that the cells are created in display
// order without a sort. If card 5 is gold and card 9 bronze, 9 comes before 5. The loop relies on
// the rarity values being consecutive from bronze to gold.
void Q7_MyCardsScreen::FillGrid() {
  if (!m_Grid) return;
  CommonGameData* data = CommonGameData::GetInstance();
  for (int32_t rarity = kCardBronze; rarity <= kCardGold; ++rarity) {
    // Index 0 is left out, as it stands for no card.
    for (int32_t card = 1; card < static_cast<int32_t>(kNumCardIds); ++card) {
      if (PlayingCardTable[card].rarity != rarity) continue;
      // Without game data each count is 0, the grid stays empty and the message is shown.
      const uint32_t count = data ? data->GetDeckCardCount(static_cast<uint32_t>(card)) : 0;
      if (count == 0) continue;
      GridItemStruct_Card cell;
      cell.name = "PlayingCard";
      cell.itemId = static_cast<uint32_t>(card);
      cell.card = card;
      cell.ownedCount = static_cast<int32_t>(count);
      cell.view = 1;
      cell.boxStyle = 0;  // the face is the cell's whole look
      // The callback carries the card index itself, so the handler need not look the cell up.
      cell.tapCallback =
          GenericCallback::OneParam<Q7_MyCardsScreen, int32_t>::Make(&Q7_MyCardsScreen::OnCardPressed, this, card);
      m_Grid->CreateItem(&cell);
    }
  }
}

void Q7_MyCardsScreen::SetupNavigation() {
  // The base class goes first, because the links below refer to BackButton, which this class does
  // not add itself.
  BaseScreen::SetupNavigation();
  ControlNavigationMap& navigation = GetNavigation();
  navigation.AddEntry(kGridName);
  navigation.SetLinks(kGridName, "DL", "BackButton", "BackButton");
  navigation.SetLinks("BackButton", "UR", kGridName, kGridName);
  navigation.SetSelected("GridBox,BackButton");
  navigation.SetShortcutButton("BackButton", 2);
}

uint32_t Q7_MyCardsScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericScreen::LogicUpdate(timeMs);
  return 20;
}

// The control pointers are let go before the base class cleans up, and the edges only after it, so
// that they last as long as the controls placed on them.
void Q7_MyCardsScreen::CleanUp() {
  m_Title.Reset();
  m_Box.Reset();
  m_NoCards.Reset();
  m_Grid.Reset();
  Q7_GenericScreen::CleanUp();
  m_Edges.clear();
}

CardDetailPanel* Q7_MyCardsScreen::GetDetailPanel() const { return CardDetailPanel::Cast(GetPanel(m_Panel)); }

void Q7_MyCardsScreen::OnCardPressed(int32_t card) {
  CardDetailPanel* panel = GetDetailPanel();
  if (!panel) return;
  // The card is set before the panel is shown, so that the panel does not come up with the card of
  // an earlier press.
  panel->SetCard(card, false);
  ShowPanel(m_Panel);
  GetUiHooks().playMiscSound(kViewedSound);
}

// The panel is hidden, not removed, so m_Panel stays valid for the next press.
void Q7_MyCardsScreen::OnCloseDetail() { HidePanel(m_Panel); }
