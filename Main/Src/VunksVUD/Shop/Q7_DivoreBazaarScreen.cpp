/*
 * Lays out the shop's front page on top of the generic shop screen and leads on to the card-pack
 * shop. Initialize lets the base build the title and coin readout, then adds the box, the grid and
 * its entry, and last the navigation map, which refers to the grid by name. A tap on the entry
 * comes back through its callback to OnPlayingCards. The named edges in m_Edges carry the grid's
 * layout and are held until the controls have been cleaned up.
 */
#include "VunksVUD/Shop/Q7_DivoreBazaarScreen.h"

#include <cmath>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Shop/Q7_BuyCardsScreen.h"
#include "VunksVUD/Shop/Q7_ShopGridItem.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"

ZEL_CLASS_RECORD(Q7_DivoreBazaarScreen, "Q7_DivoreBazaarScreen", CLSID_Q7_DivoreBazaarScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_DivoreBazaarScreen::s_Class(&s_Q7_DivoreBazaarScreen_Record, Q7_GenericShopScreen::StaticClass(),
                                            &ZelFactory<Q7_DivoreBazaarScreen>);

namespace {
using Self = Q7_DivoreBazaarScreen;
using Edges = ScreenEdgeManager;

// The absolute value makes the length independent of the order of the names and of which way the
// axis runs. Both edges must already exist under their names.
float Distance(const char* a, const char* b) {
  return std::fabs(Edges::FindEdgePosition(a) - Edges::FindEdgePosition(b));
}
}  // namespace

Q7_DivoreBazaarScreen::Q7_DivoreBazaarScreen() = default;

Q7_DivoreBazaarScreen::~Q7_DivoreBazaarScreen() {
  m_Grid.Reset();
  m_BackgroundBox.Reset();
}

void Q7_DivoreBazaarScreen::CollectTextKeys(std::vector<std::string>& keys) { keys.emplace_back(kPlayingCardsKey); }

void Q7_DivoreBazaarScreen::ScreenStackPush() {
  // The analytics object may be absent; the screen is pushed all the same.
  if (Analytics* analytics = Analytics::GetInstance()) analytics->LogEvent("Shop Opened", false);
  BaseScreen::ScreenStackPushT<Q7_DivoreBazaarScreen>(CLSID_Q7_DivoreBazaarScreen, kName, true);
}

void Q7_DivoreBazaarScreen::Initialize() {
  Q7_GenericShopScreen::Initialize();
  // Has to follow the base's Initialize, which makes the title: SetTitleText does nothing while
  // there is none.
  SetTitleText(kTitleKey);
  CreateContent();
  SetupNavigation();
}

uint32_t Q7_DivoreBazaarScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericShopScreen::LogicUpdate(timeMs);
  return 20;
}

// The edges go last, after the base has cleaned up, so that they outlast the controls placed on
// them.
void Q7_DivoreBazaarScreen::CleanUp() {
  m_BackgroundBox.Reset();
  m_Grid.Reset();
  Q7_GenericShopScreen::CleanUp();
  m_Edges.clear();
}

void Q7_DivoreBazaarScreen::CreateContent() {
  ScreenControlStruct_Box box;
  box.name = "BackgroundBox";
  box.screenIndex = kRootIndex;
  GetSlotEdges(kFullPanelSlot, &box);
  box.boxStyle = 0;
  box.sceneBin = 26;
  box.rotationMin = -0.02f;
  box.rotationMax = 0.02f;
  box.colourSet = 0;
  m_BackgroundBox = AddControl(&box);

  // A negative fraction moves down and a positive one up, so both edges lie inside the box: 3% off
  // the top and 3% off the bottom leave the grid 94% of the box's height.
  m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed("BBGridBox_Top", box.topEdge, box.topEdge,
                                                                  box.bottomEdge, -0.03f, kEdgeAxis_Vertical));
  m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed("BBGridBox_Bottom", box.bottomEdge, box.topEdge,
                                                                  box.bottomEdge, 0.03f, kEdgeAxis_Vertical));
  const float width = Distance(box.leftEdge, box.rightEdge);
  // Measured by name, so the two edges above must be made first.
  const float height = Distance("BBGridBox_Top", "BBGridBox_Bottom");

  ScreenControlStruct_GridBox grid;
  grid.name = kGridName;
  grid.screenIndex = kRootIndex;
  grid.topEdge = "BBGridBox_Top";
  grid.bottomEdge = "BBGridBox_Bottom";
  grid.leftEdge = box.leftEdge;
  grid.rightEdge = box.rightEdge;
  grid.textSizeEdge = "MediumFont";
  grid.sizingMode = 0;
  // In sizing mode 0 this is set beside a column count of 1; Q7_NewCardsScreen puts a cell aspect
  // in the same field under mode 2. Change the mode and this value together.
  grid.rowsOrAspect = 3.0f;
  grid.columns = 1.0f;
  grid.horizontalSpacing = 0.03f * width;
  grid.verticalSpacing = 0.03f * height;
  grid.scrollDirection = 1;
  grid.boxStyle = 0;
  grid.noClip = 1;
  grid.sceneBin = 27;
  grid.colourSet = 0;
  m_Grid = ZelPtr<GridList>(GridList::Cast(AddControl(&grid).Get()));
  if (!m_Grid) return;

  GridItemStruct_Shop entry;
  entry.name = kEntryName;
  // The callback is bound to this screen object, whose OnPlayingCards it runs.
  entry.tapCallback = GenericCallback::ZeroParam<Self>::Make(&Self::OnPlayingCards, this);
  entry.holdMs = 2000;
  entry.itemId = 9999;
  entry.boxStyle = 6;
  entry.rotationMin = entry.rotationMax = 0;
  entry.colourSet = 2;
  entry.markerCorner = 0;
  entry.iconKind = 0;
  entry.text = kPlayingCardsKey;
  entry.graphicId = kCardsIconGraphic;
  entry.effect = 0;
  m_Grid->CreateItem(&entry);
}

void Q7_DivoreBazaarScreen::SetupNavigation() {
  BaseScreen::SetupNavigation();
  ControlNavigationMap& navigation = GetNavigation();
  navigation.AddEntry(kGridName);
  navigation.AddEntry("NotificationButton");
  navigation.SetLinks("BackButton", "RU", kGridName, "NotificationButton");
  // The letters pair with the names that follow, in order: both L's take the first two names, U
  // the third and D the fourth.
  navigation.SetLinks(kGridName, "LLUD", "NotificationButton", "BackButton", "NotificationButton", "BackButton");
  navigation.SetLinks("NotificationButton", "RD", kGridName, "BackButton");
  navigation.SetSelected(kGridName);
  navigation.SetShortcutButton("BackButton", 2);
}

void Q7_DivoreBazaarScreen::OnPlayingCards() {
  if (Analytics* analytics = Analytics::GetInstance())
    analytics->LogEventDetails("Divore Bazaar", "Button Pressed", "Playing Cards", false);
  Q7_BuyCardsScreen::ScreenStackPush();
}
