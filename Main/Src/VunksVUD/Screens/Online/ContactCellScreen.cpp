#include "VunksVUD/Screens/Online/ContactCellScreen.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/FriendsRequests.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Online/Q7_Contact_GridItem.h"
#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

ZEL_CLASS_RECORD(ContactCellScreen, "ContactCellScreen", CLSID_ContactCellScreen, &g_VunksVUDUnit, 0);
XEntityClass ContactCellScreen::s_Class(&s_ContactCellScreen_Record, BaseScreen::StaticClass(),
                                        &ZelFactory<ContactCellScreen>);

namespace {
using TeamEditor::kHorizontal;
using TeamEditor::kVertical;
using TeamEditor::Relative;
}  // namespace

ContactCellScreen::ContactCellScreen() = default;

ContactCellScreen::~ContactCellScreen() { m_Edges.clear(); }

void ContactCellScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<ContactCellScreen>(CLSID_ContactCellScreen, kName, true);
}

void ContactCellScreen::Initialize() {
  BaseScreen::Initialize();
  // One cell, half the screen wide and a fifth of it high, in the middle.
  m_Edges.push_back(Relative("ContactCellTop", "CENTER_Y", "TOP", "BOTTOM", 0.1f, kVertical));
  m_Edges.push_back(Relative("ContactCellBottom", "CENTER_Y", "TOP", "BOTTOM", -0.1f, kVertical));
  m_Edges.push_back(Relative("ContactCellLeft", "LEFT", "LEFT", "RIGHT", 0.25f, kHorizontal));
  m_Edges.push_back(Relative("ContactCellRight", "RIGHT", "LEFT", "RIGHT", -0.25f, kHorizontal));
  ScreenControlStruct_GridBox grid;
  grid.name = kGridName;
  grid.topEdge = "ContactCellTop";
  grid.bottomEdge = "ContactCellBottom";
  grid.leftEdge = "ContactCellLeft";
  grid.rightEdge = "ContactCellRight";
  grid.sizingMode = 0;
  grid.rowsOrAspect = 1;
  grid.columns = 1;
  grid.scrollDirection = 1;
  grid.boxStyle = 0;
  m_GridWindow = AddControl(&grid);
  m_Grid = GridList::Cast(m_GridWindow.Get());
  FillCell();
}

// Read from the list itself: the friends service's own look-up would record an index past the
// end as its error state, and the list is empty for a moment while a change's reply is read.
const UserListEntry* ContactCellScreen::FirstFriend() {
  const ServerMan* server = ServerMan::GetInstance();
  const Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  if (!server || !server->IsLoggedIn() || !friends || friends->GetFriendCount() <= 0) return nullptr;
  return ::GetFriend(0);
}

XString ContactCellScreen::FirstFriendGuid() {
  const UserListEntry* first = FirstFriend();
  return XString(first ? first->guid : "");
}

void ContactCellScreen::FillCell() {
  if (!m_Grid) return;
  m_Grid->RemoveAllItems();
  m_ShownGuid = FirstFriendGuid();
  GridItemStruct_Contact cell;
  cell.name = kCellName;
  cell.tapCallback = GenericCallback::ZeroParam<ContactCellScreen>::Make(&ContactCellScreen::OnContactPressed, this);
  if (const UserListEntry* first = FirstFriend()) {
    cell.contactGuid = first->guid;
    cell.contactName = first->name;
    for (uint32_t i = 0; i < GridItemStruct_Contact::kAvatarCount; ++i) cell.avatar[i] = first->avatar[i];
  }
  m_Grid->CreateItem(&cell);
}

uint32_t ContactCellScreen::LogicUpdate(uint32_t timeMs) {
  const uint32_t next = BaseScreen::LogicUpdate(timeMs);
  if (FirstFriendGuid() != m_ShownGuid) FillCell();
  return next;
}

void ContactCellScreen::CleanUp() {
  m_Grid = nullptr;
  m_GridWindow.Reset();
  BaseScreen::CleanUp();
}

Q7_Contact_GridItem* ContactCellScreen::GetCell() const {
  return m_Grid ? Q7_Contact_GridItem::Cast(m_Grid->GetItem(0)) : nullptr;
}

void ContactCellScreen::OnContactPressed() {
  Q7_Contact_GridItem* cell = GetCell();
  if (!cell || cell->GetContactGuid().IsEmpty()) return;
  cell->OpenInvitePanel();
}
