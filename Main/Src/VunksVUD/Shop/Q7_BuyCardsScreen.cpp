/*
 * Fills a scrolling list with a description cell and a cell for each pack on offer, and passes a
 * chosen pack's index to the purchase screen. Initialize runs the base, builds the controls,
 * restores the selection and then sets up navigation; the selection needs the grid and its cells
 * to exist. s_Remembered is static and so outlives the screen: OnPackSelected writes it, a later
 * Initialize reads it and ScreenStackPush resets it. The pack's row in the parser serves as cell
 * id, callback argument and remembered value, so these must keep the same numbering.
 */
#include "VunksVUD/Shop/Q7_BuyCardsScreen.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "VunksVUD/Data/CardPackParserMan.h"
#include "VunksVUD/Data/CoinRewards.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Shop/Q7_CardPackGridItem.h"
#include "VunksVUD/Shop/Q7_ConfirmBuyCardsScreen.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/BaseSliderControl.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

ZEL_CLASS_RECORD(Q7_BuyCardsScreen, "Q7_BuyCardsScreen", CLSID_Q7_BuyCardsScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_BuyCardsScreen::s_Class(&s_Q7_BuyCardsScreen_Record, Q7_GenericShopScreen::StaticClass(),
                                        &ZelFactory<Q7_BuyCardsScreen>);

namespace {
using Self = Q7_BuyCardsScreen;
using Edges = ScreenEdgeManager;
constexpr uint32_t kPanelTitleColourSet = 18;

// The absolute value makes the order of the two edges irrelevant. Positions are read at the time
// of the call, so a spacing computed from them does not follow an edge that moves later.
float Distance(const char* a, const char* b) {
  return std::fabs(Edges::FindEdgePosition(a) - Edges::FindEdgePosition(b));
}
}  // namespace

Q7_BuyCardsScreen::Q7_BuyCardsScreen() = default;

Q7_BuyCardsScreen::~Q7_BuyCardsScreen() {
  m_Heading.Reset();
  m_Grid.Reset();
  m_BackgroundBox.Reset();
}

// Appends to the caller's list without clearing it. The keys are the ones CreateControls puts in
// the heading and the description cell, so a text added there belongs here too.
void Q7_BuyCardsScreen::CollectTextKeys(std::vector<std::string>& keys) {
  keys.emplace_back(kHeadingKey);
  keys.emplace_back(kDescriptionKey);
}

void Q7_BuyCardsScreen::ScreenStackPush() {
  // Reset ahead of the push, so that an Initialize it leads to finds no pack to select.
  s_Remembered = kNoSelection;
  BaseScreen::ScreenStackPushT<Q7_BuyCardsScreen>(CLSID_Q7_BuyCardsScreen, kName, true);
}

void Q7_BuyCardsScreen::Initialize() {
  Q7_GenericShopScreen::Initialize();
  CreateControls();
  if (m_Grid && s_Remembered != kNoSelection) {
    m_Grid->SelectItemById(s_Remembered);
    m_Grid->SkipScrollAnimation();
  }
  // The screen shows its own heading control inside the panel, so the base title is left empty.
  SetTitleText("");
  SetupNavigation();
}

uint32_t Q7_BuyCardsScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericShopScreen::LogicUpdate(timeMs);
  return 20;
}

void Q7_BuyCardsScreen::CleanUp() {
  m_BackgroundBox.Reset();
  m_Grid.Reset();
  m_Heading.Reset();
  Q7_GenericShopScreen::CleanUp();
  m_Edges.clear();
}

void Q7_BuyCardsScreen::CreateControls() {
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  const auto edge = [this](const char* name, const char* base, const char* from, const char* to, float fraction,
                           uint32_t axis) {
    m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed(name, base, from, to, fraction, axis));
  };
  edge("ProductBox_Top", "TOP", "BOTTOM", "TOP", -0.05f, kEdgeAxis_Vertical);
  edge("ProductBox_Left", "LEFT", "RIGHT", "LEFT", 0.15f, kEdgeAxis_Horizontal);
  edge("ProductBox_Right", "RIGHT", "RIGHT", "LEFT", -0.15f, kEdgeAxis_Horizontal);

  ScreenControlStruct_Box full;
  // Only the bottom edge of this slot is used; the other three sides of the box come from the
  // edges made above.
  GetSlotEdges(kFullPanelSlot, &full);
  ScreenControlStruct_Box box;
  box.name = "BackgroundBox";
  box.screenIndex = kRootIndex;
  box.topEdge = "ProductBox_Top";
  box.bottomEdge = full.bottomEdge;
  box.leftEdge = "ProductBox_Left";
  box.rightEdge = "ProductBox_Right";
  box.boxStyle = 2;
  box.sceneBin = 26;
  m_BackgroundBox = AddControl(&box);

  // The heading takes the band from 5% to 15% of the box's height below its top: in a box 600 high
  // it starts 30 down, ends 90 down and is 60 high.
  edge("PPListHeading_Top", box.topEdge, box.bottomEdge, box.topEdge, -0.05f, kEdgeAxis_Vertical);
  edge("PPListHeading_Bottom", box.topEdge, box.bottomEdge, box.topEdge, -0.15f, kEdgeAxis_Vertical);
  edge("PPListHeading_Left", box.leftEdge, box.rightEdge, box.leftEdge, 0.05f, kEdgeAxis_Horizontal);
  edge("PPListHeading_Right", box.rightEdge, box.rightEdge, box.leftEdge, -0.05f, kEdgeAxis_Horizontal);

  ScreenControlStruct_StaticText heading;
  heading.name = "HeadingText";
  heading.screenIndex = kRootIndex;
  heading.topEdge = "PPListHeading_Top";
  heading.bottomEdge = "PPListHeading_Bottom";
  heading.leftEdge = "PPListHeading_Left";
  heading.rightEdge = "PPListHeading_Right";
  heading.text = kHeadingKey;
  heading.lookUp = 1;
  heading.textSizeEdge = "SmallFont";
  heading.justification = 0;
  heading.colourSet = kPanelTitleColourSet;
  heading.sceneBin = 28;
  m_Heading = AddControl(&heading);

  ScreenControlStruct_GridBox grid;
  grid.name = kGridName;
  grid.screenIndex = kRootIndex;
  GetSlotEdges(kGridSlot, &grid);
  grid.textSizeEdge = "MediumFont";
  grid.sizingMode = 0;
  grid.rowsOrAspect = 2.5f;
  grid.columns = 1.0f;
  // Gaps are shares of the grid's own size, so GetSlotEdges must have filled in the edge names
  // first. A grid 1000 wide and 500 high gets gaps of 60 across and 15 down.
  grid.horizontalSpacing = 0.06f * Distance(grid.rightEdge, grid.leftEdge);
  grid.verticalSpacing = 0.03f * Distance(grid.topEdge, grid.bottomEdge);
  grid.scrollDirection = 1;
  grid.boxStyle = 0;
  m_Grid = ZelPtr<GridList>(GridList::Cast(AddControl(&grid).Get()));

  ScreenControlStruct_SliderControl slider;
  slider.name = kSliderName;
  slider.screenIndex = kRootIndex;
  GetSlotEdges(kSliderSlot, &slider);
  slider.referenceEdge = slider.leftEdge;
  const ZelPtr<BaseWindow> bar = AddControl(&slider);
  // The cast gives null for a missing control or one of another type, and the grid then stays
  // unconnected to a slider.
  if (auto* connection = dynamic_cast<BaseSliderControl*>(bar.Get()); connection && m_Grid)
    m_Grid->Connect(connection, true);
  // Without a grid the box, heading and slider remain, but no cells are made.
  if (!m_Grid) return;

  GridItemStruct_Text description;
  description.name = "DesciptionItem";
  // Pack cells take their ids from 0 upwards, so this id stays distinct for up to 999 packs.
  description.itemId = kDescriptionId;
  description.text = kDescriptionKey;
  description.lookUp = 1;
  description.textSizeEdge = "MediumFont";
  description.colourSet = 2;
  description.boxStyle = 0;
  description.markerCorner = 0;
  description.rotationMin = description.rotationMax = 0;
  m_Grid->CreateItem(&description);

  const CardPackParserMan* packs = CardPackParserMan::GetInstance();
  const uint32_t count = packs ? packs->GetNumPacks() : 0;
  for (uint32_t i = 0; i < count; ++i) {
    // The price is settled in two steps: the pack's cost, then 0 if the store holds a nonzero
    // value under the pack's free key. Without a store the cost stands.
    int32_t price = packs->GetPackCost(i);
    const XString key = CoinRewards::FreePackKey(packs->GetPackID(i).c_str());
    if (store) {
      store->SetUInt(SaveDictionaryStore::kSettingsDictionary, key.c_str(), 0, true);
      if (store->GetUInt(SaveDictionaryStore::kSettingsDictionary, key.c_str()) != 0) price = 0;
    }
    // Tested after the free award has had its say: a cost of -1 with an award waiting has become 0
    // and is listed, while -1 without one is skipped.
    if (price < 0) continue;
    GridItemStruct_CardPack cell;
    cell.name = "CardPack";
    // The id is the parser's row and not the place in the list. If pack 1 of 0, 1 and 2 is
    // skipped, the cells have ids 0 and 2, and each still names the right pack.
    cell.itemId = i;
    cell.packName = packs->GetPackName(i);
    cell.price = price;
    cell.graphic = packs->GetPackGraphic(i);
    cell.tapCallback = GenericCallback::OneParam<Self, uint32_t>::Make(&Self::OnPackSelected, this, i);
    cell.rotationMin = -0.01f;
    cell.rotationMax = 0.01f;
    m_Grid->CreateItem(&cell);
  }
}

void Q7_BuyCardsScreen::SetupNavigation() {
  BaseScreen::SetupNavigation();
  ControlNavigationMap& navigation = GetNavigation();
  navigation.AddEntry("NotificationButton");
  navigation.AddEntry(kSliderName);
  navigation.AddEntry(kGridName);
  // Each letter pairs with the name at the same place after it: left and down go to the back
  // button, up to the notification button and right to the slider, whose own left link returns to
  // the grid.
  navigation.SetLinks(kGridName, "LUDR", "BackButton", "NotificationButton", "BackButton", kSliderName);
  navigation.SetLinks("BackButton", "UR", "NotificationButton", kGridName);
  navigation.SetLinks("NotificationButton", "RD", kGridName, "BackButton");
  navigation.SetLinks(kSliderName, "LD", kGridName, "BackButton");
  navigation.SetSelected(kGridName);
  navigation.SetShortcutButton("BackButton", 2);
}

void Q7_BuyCardsScreen::OnPackSelected(uint32_t pack) {
  const CardPackParserMan* packs = CardPackParserMan::GetInstance();
  if (!packs || pack >= packs->GetNumPacks()) return;
  // Stored before the purchase screen opens, so it is kept whether or not the pack is bought. The
  // range test above means kNoSelection can never be stored here as a pack.
  s_Remembered = pack;
  Q7_ConfirmBuyCardsScreen::ScreenStackPush(pack);
}
