/*
 * Shows achievements as a one-column scrolling grid that is filled only when the server's reply
 * comes in. Initialize builds the title, the Game Center button, a framing box and an empty list,
 * then either sends the request or lays a login tap text over the same area. OnAchievementsReply
 * turns the flags into cells or shows the lost text in their place. The four edge names tie list,
 * tap text and lost text to one rectangle. Callbacks are bound to this screen, so CleanUp takes
 * them back from the server.
 */
#include "VunksVUD/Screens/Online/Q7_AchievementScreen.h"

#include <cstdio>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/GameCenterMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen.h"
#include "VunksVUD/Screens/Online/Q7_AchievementGridItem.h"
#include "VunksVUD/Screens/Online/Q7_LeaderboardsScreen.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

ZEL_CLASS_RECORD(Q7_AchievementScreen, "Q7_AchievementScreen", CLSID_Q7_AchievementScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_AchievementScreen::s_Class(&s_Q7_AchievementScreen_Record, Q7_GenericScreen::StaticClass(),
                                           &ZelFactory<Q7_AchievementScreen>);

namespace {
using Self = Q7_AchievementScreen;

// The callback carries the screen as well as the method, which is how RemoveCallbacksFor can find
// the screen's callbacks on the server.
ZelPtr<FrontEndCallback> On(void (Self::*method)(), Self* self) {
  return GenericCallback::ZeroParam<Self>::Make(method, self);
}

constexpr const char* kTop = "AchievementList_Top";
constexpr const char* kBottom = "AchievementList_Bottom";
constexpr const char* kLeft = "AchievementList_Left";
constexpr const char* kRight = "AchievementList_Right";
}  // namespace

Q7_AchievementScreen::Q7_AchievementScreen() = default;

Q7_AchievementScreen::~Q7_AchievementScreen() {
  m_ListBox.Reset();
  m_List.Reset();
  m_GameCentreButton.Reset();
  m_LostText.Reset();
}

void Q7_AchievementScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<Q7_AchievementScreen>(CLSID_Q7_AchievementScreen, kName, true);
}

void Q7_AchievementScreen::CollectTextKeys(std::vector<std::string>& keys) {
  keys.insert(keys.end(), {kTitleKey, kGameCentreTitleKey, kGameCentreTextKey});
}

void Q7_AchievementScreen::Initialize() {
  Q7_GenericScreen::Initialize();
  CreateTitle(false);
  SetTitleText(Q7_LeaderboardsScreen::TextOrKey(kTitleKey).c_str(), false);
  m_GameCentreButton = AddIconButton(0, kGameCentreSlot, On(&Self::OnGameCenterPressed, this));

  ScreenControlStruct_Box box;
  box.name = "Box";
  box.screenIndex = kRootIndex;
  box.boxStyle = 1;
  box.sceneBin = 26;
  // Fills in the box's four edge names. They are needed twice: by AddControl for the box itself,
  // and below as the base for the list's own edges.
  GetSlotEdges(kListSlot, &box);
  m_ListBox = AddControl(&box);
  // The list's edges stand on the box's.
  m_Edges.push_back(
      EdgeRelativeOffset::FindOrCreateBetweenNamed(kLeft, box.leftEdge, box.leftEdge, box.leftEdge, 0, kEdgeAxis_Horizontal));
  m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed(kRight, box.rightEdge, box.rightEdge, box.rightEdge, 0,
                                                                 kEdgeAxis_Horizontal));
  m_Edges.push_back(
      EdgeRelativeOffset::FindOrCreateBetweenNamed(kTop, box.topEdge, box.topEdge, box.topEdge, 0, kEdgeAxis_Vertical));
  m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetweenNamed(kBottom, box.bottomEdge, box.bottomEdge, box.bottomEdge,
                                                                 0, kEdgeAxis_Vertical));

  ScreenControlStruct_GridBox grid;
  grid.name = "GridBox";
  grid.screenIndex = kRootIndex;
  // The grid finds its edges by name, so the four edges have to exist before AddControl gets this
  // struct.
  grid.SetEdges(kTop, kBottom, kLeft, kRight);
  grid.sceneBin = 27;
  grid.sizingMode = 0;
  grid.rowsOrAspect = 3;
  grid.columns = 1;
  grid.horizontalSpacing = grid.verticalSpacing = 8;
  grid.scrollDirection = 1;
  grid.boxStyle = 0;
  // The list is kept under its own type. BuildList tests it for null, so without a list a good
  // reply simply makes no cells.
  m_List = ZelPtr<GridList>(GridList::Cast(AddControl(&grid).Get()));

  // A missing server counts as not signed in and gets the tap text too. The request goes last,
  // after the list is made, because its reply fills that list.
  ServerMan* server = ServerMan::GetInstance();
  if (server && server->IsLoggedIn())
    server->RequestAchievements(On(&Self::OnAchievementsReply, this));
  else
    Q7_LeaderboardsScreen::CreateLoginTap(*this, kTop, kBottom, kLeft, kRight, On(&Self::OnLoginTap, this), m_Edges);
  SetBackCallback(On(&Self::OnBack, this));
}

uint32_t Q7_AchievementScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericScreen::LogicUpdate(timeMs);
  Q7_LeaderboardsScreen::UpdateGameCentreButton(m_GameCentreButton.Get());
  // The base class's result is not used: this screen returns 20 on each update.
  return 20;
}

void Q7_AchievementScreen::CleanUp() {
  Q7_GenericScreen::CleanUp();
  // A reply may still be pending when the screen closes. Removing the callbacks keeps the server
  // from calling into a screen that has been cleaned up.
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  m_Edges.clear();
}

void Q7_AchievementScreen::OnGameCenterPressed() {
  if (!GameCenterMan::IsAvailable()) return;
  if (GameCenterMan::IsPlayerAuthenticated())
    GameCenterMan::ShowAchievements();
  else
    GameCenterMan::ShowAlert(kGameCentreTitleKey, kGameCentreTextKey);
}

void Q7_AchievementScreen::OnLoginTap() { Q7_AccountLoginScreen::PushGate(kName, CLSID_Q7_AchievementScreen); }

void Q7_AchievementScreen::OnBack() { Q7_LeaderboardsScreen::LeaveTwiceIf(*this, kName); }

void Q7_AchievementScreen::OnAchievementsReply() {
  ServerMan* server = ServerMan::GetInstance();
  const uint8_t* flags = nullptr;
  // Both the result and the pointer must be good: a reply reported as successful but without flags
  // ends in the lost text as well.
  if (server && server->GetAchievementsReply(&flags) && flags) {
    m_Reply = flags;
    BuildList(flags);
  } else {
    ShowLost();
  }
}

// The flags are read by achievement index, so the caller must supply at least kCount of them.
// Cells are added without emptying the list first.
void Q7_AchievementScreen::BuildList(const uint8_t* flags) {
  if (!m_List || !flags) return;
  for (int32_t i = 0; i < Q7_AchievementGridItem::kCount; ++i) {
    char name[32];
    // Names count from 1 while the index counts from 0: i = 0 gives "AchievementItem1" and i = 21
    // gives "AchievementItem22", well within the 32 bytes.
    std::snprintf(name, sizeof name, "AchievementItem%d", i + 1);
    GridItemStruct_Achievement cell;
    cell.name = name;
    cell.rotationMin = cell.rotationMax = 0;
    cell.earned = flags[i] != 0 ? 1 : 0;
    cell.achievementIndex = i;
    m_List->CreateItem(&cell);
  }
}

void Q7_AchievementScreen::ShowLost() {
  // A second failure keeps the text already shown instead of laying another over it.
  if (m_LostText) return;
  m_LostText = Q7_LeaderboardsScreen::AddLostText(*this, kTop, kBottom, kLeft, kRight);
}
