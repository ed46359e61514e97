/*
 * Lists the player's friends or, in the other mode, the blocked players in a grid, and shows the
 * picked contact's name, avatar and actions. The mode must be set before Initialize, which reads
 * it to choose the controls, texts and kept-selection key. A cell press ends in SelectContact,
 * which copies the contact into the m_Selected fields that the action handlers read. An action
 * goes through StartAction to the friends manager, and its completion refills the grid; a failure
 * is noticed in LogicUpdate, which keeps the actions disabled until the lists have been fetched
 * again. Leaving for want of data is only requested by a flag, which LogicUpdate acts on.
 */
#include "VunksVUD/Screens/Online/Q7_FriendsList.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Online/UserList.h"
#include "VunksVUD/Screens/Messages/SendMessagePanel.h"
#include "VunksVUD/Screens/Online/OnlineScreenParts.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchSettingsScreen.h"
#include "VunksVUD/Screens/Online/Q7_Contact_GridItem.h"
#include "VunksVUD/Screens/Online/Q7_FriendSearchMan.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(Q7_FriendsList, "Q7_FriendsList", CLSID_Q7_FriendsList, &g_VunksVUDUnit, 0);
XEntityClass Q7_FriendsList::s_Class(&s_Q7_FriendsList_Record, Q7_GenericScreen::StaticClass(),
                                     &ZelFactory<Q7_FriendsList>);

namespace {

using Self = Q7_FriendsList;
constexpr const char* kBack = "BackButton";
constexpr const char* kFont = "SmallFont";
constexpr uint8_t kBoxLayer = 30, kSearchLayer = 26;
constexpr uint32_t kNameColourSet = 18;  // kColourSet_PanelTitle
constexpr uint32_t kIconCentred = 5;
constexpr uint32_t kTextButtonStyle = 1;
constexpr uint32_t kSendPanelMs = 150;
constexpr uint32_t kPanelBoxStyle = 1;

// Wraps a method without arguments as the callback type that the buttons, the action watch and the
// friends manager all take.
ZelPtr<FrontEndCallback> On(void (Self::*fn)(), Self* screen) { return GenericCallback::ZeroParam<Self>::Make(fn, screen); }

// The names of the layout's own edges.
namespace Edge {
// The same constants serve CreateEdges, which makes the edges, and the SetEdges calls, which refer
// to them by name, so the two cannot drift apart.
constexpr const char* kNameTop = "UserNameTop";
constexpr const char* kNameBottom = "UserNameBottom";
constexpr const char* kNameLeft = "UserNameLeft";
constexpr const char* kNameRight = "UserNameRight";
constexpr const char* kAvatarTop = "AvatarTop";
constexpr const char* kAvatarBottom = "AvatarBottom";
constexpr const char* kAvatarLeft = "AvatarLeft";
constexpr const char* kAvatarRight = "AvatarRight";
constexpr const char* kMessageTop = "MessageTop";
constexpr const char* kMessageBottom = "MessageBottom";
constexpr const char* kMessageLeft = "MessageLeft";
constexpr const char* kMessageRight = "MessageRight";
constexpr const char* kSearchLeft = "playCardsLeft";
constexpr const char* kSearchTop = "playCardsTop";
constexpr const char* kSearchBottom = "playCardsBottom";
}  // namespace Edge

// An edge that is none gives null instead of being looked up.
const char* NameOf(const EdgeId& edge) { return edge.IsNone() ? nullptr : ScreenEdgeManager::GetEdgeName(edge); }

// The window flag means disabled, hence the inversion. Null is accepted because the next and
// message buttons exist in friends mode only, while the callers treat both modes alike.
void Enable(BaseWindow* window, bool enabled) {
  if (window) window->SetFlag(BaseWindow::kFlagDisabled, !enabled);
}

void Show(BaseWindow* window, bool shown) {
  if (window) window->SetShown(shown);
}

}  // namespace

// ---- The screen-stack entry --------------------------------------------------------------------

void Q7_FriendsList::Entry::Prepare(BaseScreen* screen) {
  // A screen of another class is left as it is.
  if (auto* list = dynamic_cast<Self*>(screen)) list->SetMode(m_FriendsMode);
}

// ---- Class -------------------------------------------------------------------------------------

Q7_FriendsList::Q7_FriendsList() = default;

Q7_FriendsList::~Q7_FriendsList() {
  m_CellCallback.Reset();
  m_SearchButton.Reset();
  m_SelectFriendText.Reset();
  m_SecondAction.Reset();
  m_FirstAction.Reset();
  m_MessageButton.Reset();
  m_Avatar.Reset();
  m_UserNameText.Reset();
  m_UserBox.Reset();
  m_NextButton.Reset();
}

// True opens the friends, false the blocked players; the entry carries the choice until Prepare
// hands it to the screen.
void Q7_FriendsList::ScreenStackPush(bool friendsMode) {
  // A program without the class keeps its current screen rather than being left with none.
  OnlineScreenParts::PushScreenIfBuilt(new Entry(friendsMode));
}

// Gathers the keys of both modes, since no screen and so no mode is known here, and then those of
// the action watch's failure message.
void Q7_FriendsList::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kFriendsTitleKey, kBlockTitleKey, kNextKey, kRemoveFriendKey, kBlockUserKey,
                          kRemoveFromBlockKey, kAddFriendKey, kSelectFriendKey})
    keys.emplace_back(key);
  keys.emplace_back(FriendsActionWatch::kFailedMessageKey);
  keys.emplace_back(FriendsActionWatch::kFailedButtonKey);
}

// Null without a grid or when the item is not a contact cell, so callers have to test the result.
Q7_Contact_GridItem* Q7_FriendsList::GetCell(uint32_t index) const {
  const GridList* grid = GetRightPanel();
  return grid ? Q7_Contact_GridItem::Cast(grid->GetItem(index)) : nullptr;
}

// ---- Initialize --------------------------------------------------------------------------------

void Q7_FriendsList::Initialize() {
  Q7_GenericScreen::Initialize();
  // Both pointers are fetched before anything is built: the select-a-friend text reads the first
  // and the kept selection the second. The text manager may be null, and its users test for that.
  m_TextMan = TextMan::GetInstance();
  m_Store = SaveDictionaryStore::GetInstance();
  // Cleared before RefreshList below, which may set it during this very set-up when the list is
  // empty or in error.
  m_CloseRequested = false;

  CreateTitle(false);
  CreateRightPanel(false, 2, true, 0.135f, 0.5f);

  // The edges come before the controls, which refer to them by name.
  CreateEdges();
  CreateUserBox();
  CreateUserName();
  CreateAvatar();
  // In block mode the button stays null and no send panel is made.
  if (m_FriendsMode) CreateMessageButton();
  CreateSelectFriendText();
  CreateSearchButton();
  CreateSearchPanel();

  SetTitleText(m_FriendsMode ? kFriendsTitleKey : kBlockTitleKey, true);
  CreateButtons();
  // Each mode keeps its selection under its own key, so the two lists do not overwrite each
  // other's contact. Key and marker must be set before RefreshList, which reads both when it
  // restores the selection.
  m_SelectionKey = m_FriendsMode ? kFriendsSelectionKey : kBlockSelectionKey;
  m_NoSelectionMarker = m_FriendsMode ? kFriendsNoSelection : kBlockNoSelection;

  // One callback for every cell: the cell's press names it as the sender.
  m_CellCallback = GenericCallback::ParamId<Self>::Make(&Self::OnContactPressed, this);

  if (Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance()) friends->ResetCallbacks();
  // Has to follow the creation of the cell callback, which is given to each cell as it is made.
  RefreshList();

  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
  Enable(GetNotificationButton(), false);
  ShowNotificationButton(false);
  // Comes after RefreshList because the links depend on whether the message button is shown, which
  // the selection made there decides.
  SetupNavigation();
}

// The user box spans two slots, taking its top and right from the upper one and its bottom and
// left from the lower one. Every edge is a base edge moved by a fraction of the distance between
// two others. Across the box, the message button ends 0.31 in from the left and the avatar starts
// 0.45 in from the right, at 0.55, so they stand side by side without touching; both use the
// vertical fractions -0.1 and -0.55 and so share one height.
void Q7_FriendsList::CreateEdges() {
  const Slot& upper = GetSlot(kBoxTopRightSlot);
  const Slot& lower = GetSlot(kBoxBottomLeftSlot);
  const EdgeId &top = upper.top, &right = upper.right, &bottom = lower.bottom, &left = lower.left;
  auto make = [this](const char* name, const EdgeId& base, const EdgeId& from, const EdgeId& to, float fraction,
                     uint32_t axis) {
    Keep(EdgeRelativeOffset::FindOrCreateBetween(name, base, from, to, fraction, 1.0f, axis));
  };
  constexpr uint32_t V = kEdgeAxis_Vertical, H = kEdgeAxis_Horizontal;
  make(Edge::kNameTop, top, top, bottom, -0.6f, V);
  make(Edge::kNameBottom, bottom, top, bottom, 0.1f, V);
  make(Edge::kNameLeft, left, left, right, 0.05f, H);
  make(Edge::kNameRight, right, left, right, -0.05f, H);
  make(Edge::kAvatarTop, top, top, bottom, -0.1f, V);
  make(Edge::kAvatarBottom, top, top, bottom, -0.55f, V);
  make(Edge::kAvatarLeft, right, left, right, -0.45f, H);
  make(Edge::kAvatarRight, right, left, right, -0.15f, H);
  if (m_FriendsMode) {
    make(Edge::kMessageTop, top, top, bottom, -0.1f, V);
    make(Edge::kMessageBottom, top, top, bottom, -0.55f, V);
    make(Edge::kMessageLeft, left, left, right, 0.19f, H);
    make(Edge::kMessageRight, left, left, right, 0.31f, H);
  }
  const Slot& search = GetSlot(kSearchSlot);
  // The left edge moves out by 0.35 of the slot's width while the right one stays the slot's own,
  // so the button is 1.35 slots wide. Top and bottom each move in by 0.01.
  make(Edge::kSearchLeft, search.left, search.left, search.right, -0.35f, H);
  make(Edge::kSearchTop, search.top, search.top, search.bottom, -0.01f, V);
  make(Edge::kSearchBottom, search.bottom, search.top, search.bottom, 0.01f, V);
}

void Q7_FriendsList::CreateUserBox() {
  const Slot& upper = GetSlot(kBoxTopRightSlot);
  const Slot& lower = GetSlot(kBoxBottomLeftSlot);
  ScreenControlStruct_Box box;
  box.name = kUserBoxName;
  box.SetEdges(NameOf(upper.top), NameOf(lower.bottom), NameOf(lower.left), NameOf(upper.right));
  m_UserBox = AddControl(&box);
}

void Q7_FriendsList::CreateUserName() {
  ScreenControlStruct_StaticText name;
  name.name = kUserNameName;
  name.text = "";
  name.lookUp = 0;
  name.textSizeEdge = kFont;
  name.sceneBin = kBoxLayer;
  name.colourSet = kNameColourSet;
  name.SetEdges(Edge::kNameTop, Edge::kNameBottom, Edge::kNameLeft, Edge::kNameRight);
  m_UserNameText = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(AddControl(&name).Get()));
}

void Q7_FriendsList::CreateAvatar() {
  ScreenControlStruct_Avatar avatar;
  avatar.name = kAvatarName;
  avatar.layerGraphics[0] = 0;
  avatar.sceneBin = kBoxLayer;
  avatar.rotation = kAvatarRotation;
  avatar.boxStyle = 0;
  avatar.SetEdges(Edge::kAvatarTop, Edge::kAvatarBottom, Edge::kAvatarLeft, Edge::kAvatarRight);
  m_Avatar = ZelPtr<Q7_AvatarIcon>(Q7_AvatarIcon::Cast(AddControl(&avatar).Get()));
}

// Makes the button together with the panel it opens; OnMessage later finds the panel by the index
// kept in m_SendPanel.
void Q7_FriendsList::CreateMessageButton() {
  ScreenControlStruct_IconTextButton button;
  button.name = kMessageName;
  button.text = "";
  button.lookUp = 0;
  button.iconGraphicId = kSendMessageGraphic;
  button.iconPlacement = kIconCentred;
  button.iconRotation = kMessageIconRotation;
  button.callback = On(&Self::OnMessage, this);
  button.SetEdges(Edge::kMessageTop, Edge::kMessageBottom, Edge::kMessageLeft, Edge::kMessageRight);
  m_MessageButton = AddControl(&button);

  PanelStruct_SendMessage record;
  record.name = kSendPanelName;
  record.transitionMs = kSendPanelMs;
  record.fadeColour[0] = record.fadeColour[1] = record.fadeColour[2] = 0;
  record.fadeColour[3] = 255;
  record.boxStyle = kPanelBoxStyle;
  m_SendPanel = AddPanelToScreen<SendMessagePanel>(record);
}

void Q7_FriendsList::CreateSelectFriendText() {
  const Slot& upper = GetSlot(kBoxTopRightSlot);
  const Slot& lower = GetSlot(kBoxBottomLeftSlot);
  // Without a text manager the key itself is shown. The text is already looked up here, so lookUp
  // stays 0 below.
  const XString prompt = m_TextMan ? m_TextMan->GetText(kSelectFriendKey) : XString(kSelectFriendKey);
  ScreenControlStruct_StaticText text;
  text.name = kUserNameName;
  text.text = prompt.c_str();
  text.lookUp = 0;
  text.textSizeEdge = kFont;
  text.sceneBin = kBoxLayer;
  text.SetEdges(NameOf(upper.top), NameOf(lower.bottom), NameOf(lower.left), NameOf(upper.right));
  m_SelectFriendText = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(AddControl(&text).Get()));
}

void Q7_FriendsList::CreateSearchButton() {
  ScreenControlStruct_IconTextButton button;
  button.name = kSearchName;
  button.text = "";
  button.lookUp = 0;
  button.iconGraphicId = kSearchPlayersGraphic;
  button.iconPlacement = kIconCentred;
  button.iconSize = kSearchIconSize;
  button.sceneBin = kSearchLayer;
  button.callback = On(&Self::OnSearch, this);
  button.SetEdges(Edge::kSearchTop, Edge::kSearchBottom, Edge::kSearchLeft, NameOf(GetSlot(kSearchSlot).right));
  m_SearchButton = AddControl(&button);
}

void Q7_FriendsList::CreateSearchPanel() {
  // While an index is held no second panel is added; OnSearch tests the same marker before showing
  // it.
  if (m_SearchPanel != static_cast<int32_t>(kNoPanel)) return;
  m_SearchPanel = Q7_FriendSearchMan::AddToScreen(*this);
}

// The two action members change meaning with the mode: remove and block for a friend, unblock and
// add for a blocked player. Code that enables or links them must therefore look at the mode too.
// In block mode m_NextButton stays null.
void Q7_FriendsList::CreateButtons() {
  if (m_FriendsMode) {
    m_NextButton = AddTextButton(kNextKey, kNextSlot, kTextButtonStyle, On(&Self::OnNextScreen, this), true);
    m_FirstAction =
        AddTextButton(kRemoveFriendKey, kFirstActionSlot, kTextButtonStyle, On(&Self::OnRemoveFriend, this), true);
    m_SecondAction =
        AddTextButton(kBlockUserKey, kSecondActionSlot, kTextButtonStyle, On(&Self::OnBlockUser, this), true);
  } else {
    m_FirstAction = AddTextButton(kRemoveFromBlockKey, kFirstActionSlot, kTextButtonStyle,
                                  On(&Self::OnRemoveFromBlock, this), true);
    m_SecondAction =
        AddTextButton(kAddFriendKey, kSecondActionSlot, kTextButtonStyle, On(&Self::OnAddFriend, this), true);
  }
}

// ---- Task operations ---------------------------------------------------------------------------

uint32_t Q7_FriendsList::LogicUpdate(uint32_t timeMs) {
  Q7_GenericScreen::LogicUpdate(timeMs);
  // A failed action: the pop-up is up and both lists are being fetched again.
  if (m_Watch.Update(this)) {
    // Takes over from the watch as the lock on actions: StartAction refuses and SelectContact
    // disables while it is set. It ends in OnListsAgain or, when the new fetch fails too, in the
    // branch below.
    m_Relisting = true;
    SetActionsEnabled(false);
  } else if (m_Relisting) {
    // The fetch after the failure failed as well: the list is refilled, which sees the error.
    const Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
    if (!friends || (friends->IsCancelled() && friends->GetErrorState() != Q7_FriendsMan::kErrorNone)) {
      // Cleared before the refill, as OnListsAgain does. FillList meets the missing manager or the
      // error and requests the close, which is carried out further down in this same update.
      m_Relisting = false;
      RefreshList();
    }
  }
  // The close happens here and not where it is requested, because FillList also runs inside
  // Initialize and from callbacks, whose remaining steps still use the screen.
  if (m_CloseRequested) {
    m_CloseRequested = false;
    ReturnToPreviousScreen();
  }
  return 20;
}

void Q7_FriendsList::CleanUp() {
  // The watch ends first: StartAction gave it plain pointers to the buttons and a callback to this
  // screen. It, the server's callbacks and the friends request are all dealt with before the base
  // clean-up.
  m_Watch.End();
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  // A request still running ends without a refresh and calls nobody.
  if (Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance()) friends->Cancel();
  m_CellCallback.Reset();
  m_Edges.clear();
  Q7_GenericScreen::CleanUp();
}

void Q7_FriendsList::SetupNavigation() {
  BaseScreen::SetupNavigation();
  // A button that was not made is represented by an empty name, so the pointers are never null.
  const char* first = m_FirstAction ? m_FirstAction->GetName().c_str() : "";
  const char* second = m_SecondAction ? m_SecondAction->GetName().c_str() : "";
  const char* next = m_NextButton ? m_NextButton->GetName().c_str() : "";
  ControlNavigationMap& nav = GetNavigation();
  for (const char* name : {kGridName, kMessageName, first, second, kSearchName}) nav.AddEntry(name);
  if (m_FriendsMode) {
    nav.AddEntry(next);
    // Read once per call: the links do not follow a later change of the button unless this method
    // runs again.
    const bool message = m_MessageButton && m_MessageButton->IsShown();
    // Each letter pairs with the name at the same place after it: here down leads to the next
    // button, and left to the message button or, when that is hidden, to the first action.
    nav.SetLinks(kGridName, "DL", next, message ? kMessageName : first);
    nav.SetLinks(kMessageName, "DR", first, kGridName);
    nav.SetLinks(first, "UDR", kMessageName, second, kGridName);
    nav.SetLinks(second, "UDR", first, kSearchName, kGridName);
    nav.SetLinks(kSearchName, "ULR", second, kBack, next);
    nav.SetLinks(next, "UL", kGridName, kSearchName);
  } else {
    nav.SetLinks(kGridName, "L", first);
    nav.SetLinks(kMessageName, "DR", first, kGridName);
    nav.SetLinks(first, "UDR", kMessageName, second, kGridName);
    nav.SetLinks(second, "UDR", first, kSearchName, kGridName);
    nav.SetLinks(kSearchName, "ULR", second, kBack, kGridName);
  }
  nav.SetLinks(kBack, "UR", second, kSearchName);
  nav.SetSelected(kGridName);
  nav.SetShortcutButton(kBack, 2);
}

// ---- The list ----------------------------------------------------------------------------------

void Q7_FriendsList::SetActionsEnabled(bool enabled) {
  for (BaseWindow* window : {m_NextButton.Get(), m_FirstAction.Get(), m_SecondAction.Get(), m_MessageButton.Get()})
    Enable(window, enabled);
}

// The select-a-friend text is left out on purpose: it shows when the user's details do not, and
// SelectContact and FillList switch it themselves.
void Q7_FriendsList::ShowUser(bool shown) {
  // The casts give the braced list one element type, which the loop needs in order to deduce it.
  for (BaseWindow* window : {static_cast<BaseWindow*>(m_NextButton.Get()), m_FirstAction.Get(), m_SecondAction.Get(),
                             static_cast<BaseWindow*>(m_UserNameText.Get()), static_cast<BaseWindow*>(m_Avatar.Get()),
                             m_MessageButton.Get()})
    Show(window, shown);
}

// Hides and disables everything first, so that no details of an earlier contact stay visible if
// the refill selects nobody. SelectContact turns them on again.
void Q7_FriendsList::RefreshList() {
  ShowUser(false);
  SetActionsEnabled(false);
  FillList();
}

void Q7_FriendsList::FillList() {
  Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  if (!friends || friends->GetErrorState() != Q7_FriendsMan::kErrorNone) {
    // Without a manager or after an error there is nothing reliable to list, so the screen asks to
    // be left.
    m_CloseRequested = true;
    return;
  }
  if (m_SelectFriendText && m_TextMan) m_SelectFriendText->SetText(m_TextMan->GetText(kSelectFriendKey).c_str(), false);
  GridList* grid = GetRightPanel();
  if (!grid) {
    m_CloseRequested = true;
    return;
  }
  if (grid->GetItemCount() > 0) grid->RemoveAllItems();

  const int32_t count = m_FriendsMode ? friends->GetFriendCount() : friends->GetBlockedCount();
  char name[32];
  for (int32_t i = 0; i < count; ++i) {
    const UserListEntry* entry =
        m_FriendsMode ? friends->GetFriend(static_cast<uint32_t>(i)) : friends->GetBlocked(static_cast<uint32_t>(i));
    // The counts and the entries come from one refresh; a list shorter than its count ends here.
    if (!entry) break;
    // The name carries the index, so the fourth contact gets the prefix followed by 3.
    // OnContactPressed reads that number back, and the item id below is the same number.
    std::snprintf(name, sizeof name, "%s%d", kCellPrefix, i);
    GridItemStruct_Contact cell;
    cell.name = name;
    cell.itemId = static_cast<uint32_t>(i);
    cell.contactName = entry->name;
    cell.contactGuid = entry->guid;
    for (uint32_t a = 0; a < GridItemStruct_Contact::kAvatarCount; ++a) cell.avatar[a] = entry->avatar[a];
    cell.tapCallback = m_CellCallback;
    (void)grid->CreateItem(&cell, GridList::kAppend);
  }

  // An empty grid falls through to the close at the end: removing the last friend makes the screen
  // leave at the next update.
  if (grid->GetItemCount() > 0) {
    // A successful restore has already filled in the name, avatar and buttons through
    // SelectContact, so nothing is left to do.
    if (RestoreSelection()) {
      Show(m_SelectFriendText.Get(), false);
      return;
    }
    Show(m_SelectFriendText.Get(), true);
    // A neutral state for the case that SelectFirstContact finds no contact cell; otherwise it is
    // replaced at once.
    if (m_UserNameText) m_UserNameText->SetText("", false);
    Show(m_Avatar.Get(), false);
    Enable(m_MessageButton.Get(), false);
    Show(m_MessageButton.Get(), false);
    SelectFirstContact();
    return;
  }
  // The list is empty.
  m_CloseRequested = true;
}

// False when no selection is kept or the kept name is not in the list, for instance after that
// contact was removed; the caller then takes the first contact. When two contacts share a name,
// the first in grid order is selected.
bool Q7_FriendsList::RestoreSelection() {
  XString saved;
  if (!OnlineScreenParts::ReadKeptSelection(m_Store, m_SelectionKey, m_NoSelectionMarker, saved)) return false;
  GridList* grid = GetRightPanel();
  for (uint32_t i = 0; grid && i < grid->GetItemCount(); ++i) {
    Q7_Contact_GridItem* cell = GetCell(i);
    // The contact's own name, not the cell's window name.
    if (!cell || !(cell->GetContactName() == saved)) continue;
    const auto id = static_cast<uint32_t>(cell->GetId());
    grid->MarkSelectedById(id);
    SelectContact(id);
    return true;
  }
  return false;
}

void Q7_FriendsList::SelectFirstContact() {
  Q7_Contact_GridItem* first = GetCell(0);
  if (!first) {
    m_CloseRequested = true;
    return;
  }
  // Saved before the restore, so the first contact is picked by the same search as a kept one.
  SaveSelection(first->GetContactName().c_str());
  // A user whose name is the marker text itself is selected all the same.
  if (!RestoreSelection()) SelectContact(static_cast<uint32_t>(first->GetId()));
}

void Q7_FriendsList::SaveSelection(const char* value) {
  OnlineScreenParts::KeepSelection(m_Store, m_SelectionKey, value);
}

void Q7_FriendsList::OnContactPressed(const char* sender) {
  GridList* grid = GetRightPanel();
  if (!grid || !sender) return;
  // "contact<i>" is the cell at index i; anything else is looked for by name.
  uint32_t index = GridList::kNotFound;
  const size_t prefix = std::strlen(kCellPrefix);
  // The digit test matters because strtoul would also accept leading spaces and a sign, and would
  // wrap a negative number round to a large one.
  if (std::strncmp(sender, kCellPrefix, prefix) == 0 && sender[prefix] >= '0' && sender[prefix] <= '9') {
    char* end = nullptr;
    const unsigned long at = std::strtoul(sender + prefix, &end, 10);
    // The whole rest of the name must be the number, and it must lie inside the grid: with 20
    // cells, 12 is taken, while 25 or 12x is not. A number too large for strtoul comes back as its
    // maximum and fails the range test.
    if (end && *end == '\0' && at < grid->GetItemCount()) index = static_cast<uint32_t>(at);
  }
  BaseGridItem* cell = index != GridList::kNotFound ? grid->GetItem(index) : nullptr;
  // The index is only a shortcut: the cell found there must bear the sender's name, or the grid is
  // searched by name instead.
  if (!cell || !(cell->GetName() == sender)) {
    index = grid->IndexOfName(sender);
    cell = grid->GetItem(index);
  }
  if (!cell) return;
  SelectContact(static_cast<uint32_t>(cell->GetId()));
}

// The one place where a contact becomes the current one, whether pressed, restored or first in the
// list. An id without a contact cell changes nothing.
void Q7_FriendsList::SelectContact(uint32_t cellId) {
  GridList* grid = GetRightPanel();
  Q7_Contact_GridItem* cell = grid ? Q7_Contact_GridItem::Cast(grid->FindItemById(cellId)) : nullptr;
  if (!cell) return;
  grid->MarkSelectedById(cellId);
  const uint32_t index = grid->IndexOfId(cellId);
  // Brings the grid's selected index in line with the marked item, and leaves it alone when they
  // already agree.
  if (index != GridList::kNotFound && grid->GetSelectedIndex() != index) grid->SetSelectedIndex(index);

  // Everything is enabled and shown first, and what does not suit this contact is disabled further
  // down. In the reverse order this call would undo those choices.
  SetActionsEnabled(true);
  ShowUser(true);

  // Copied into the screen, because a refresh removes the cells while the handlers still need the
  // contact.
  m_SelectedName = cell->GetContactName();
  m_SelectedGuid = cell->GetContactGuid();
  for (uint32_t a = 0; a < GridItemStruct_Contact::kAvatarCount; ++a) m_SelectedAvatar[a] = cell->GetAvatar(a);
  // Another player's text: shown as it stands, never as a key or markup.
  if (m_UserNameText) m_UserNameText->SetText(Q7_Contact_GridItem::ShownName(m_SelectedName.c_str()).c_str(), false);

  if (m_Avatar) {
    // An id the table lacks gives index -1: the table's no-avatar picture on every layer.
    const auto row = static_cast<uint32_t>(FindAvatarIndex(m_SelectedAvatar[0]));
    SetAvatarLayers(*m_Avatar, row);
    m_Avatar->SetShown(true);
  }
  Show(m_SelectFriendText.Get(), false);
  // Kept at every selection, so that the next refresh comes back to the same contact.
  SaveSelection(m_SelectedName.c_str());

  const Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  // Both tests go by the id, since names need not be unique. Without a manager both are false.
  const bool isFriend = friends && friends->IsFriend(m_SelectedGuid.c_str());
  const bool isBlocked = friends && friends->IsBlocked(m_SelectedGuid.c_str());
  if (m_FriendsMode) {
    // A friend can be removed only while the manager lists them as one, and blocked only while not
    // blocked already.
    Enable(m_FirstAction.Get(), isFriend);
    Enable(m_SecondAction.Get(), !isBlocked);
  } else {
    Enable(m_FirstAction.Get(), !isFriend);
    Enable(m_SecondAction.Get(), isBlocked);
  }
  // An action under way keeps every action disabled until it ends.
  if (m_Watch.IsWaiting() || m_Relisting) SetActionsEnabled(false);
}

// ---- Actions -----------------------------------------------------------------------------------

void Q7_FriendsList::OnRemoveFriend() { StartAction(&Q7_FriendsMan::RemoveFriend, &Self::OnRemoveFriendDone); }
void Q7_FriendsList::OnBlockUser() { StartAction(&Q7_FriendsMan::BlockPlayer, &Self::OnBlockUserDone); }
void Q7_FriendsList::OnRemoveFromBlock() { StartAction(&Q7_FriendsMan::UnblockPlayer, &Self::OnRemoveFromBlockDone); }
void Q7_FriendsList::OnAddFriend() { StartAction(&Q7_FriendsMan::AddFriend, &Self::OnAddFriendDone); }

void Q7_FriendsList::StartAction(void (Q7_FriendsMan::*change)(const char*, const ZelPtr<FrontEndCallback>&),
                                 void (Q7_FriendsList::*done)()) {
  // One action at a time: a second press while one runs sends nothing.
  if (m_SelectedGuid.IsEmpty() || m_Watch.IsWaiting() || m_Relisting) return;
  Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  if (!friends) return;
  // The watch begins before the request is sent, so that a completion arriving during the call
  // finds it already waiting.
  m_Watch.Begin({m_NextButton.Get(), m_FirstAction.Get(), m_SecondAction.Get(), m_MessageButton.Get()},
                On(&Self::OnListsAgain, this));
  // A copy is passed because a completion may clear or replace m_SelectedGuid while the manager is
  // still using the text.
  const XString guid = m_SelectedGuid;
  (friends->*change)(guid.c_str(), On(done, this));
}

// False after an error, without a manager, or when no contact is selected; the completions then
// leave the list untouched.
bool Q7_FriendsList::CompletionApplies() const {
  const Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  return friends && friends->GetErrorState() == Q7_FriendsMan::kErrorNone && !m_SelectedGuid.IsEmpty();
}

void Q7_FriendsList::OnRemoveFriendDone() {
  // Finished before the test, so the wait ends whatever the outcome, and before the refill,
  // because SelectContact keeps the actions disabled while the watch is waiting.
  m_Watch.Finish();
  if (!CompletionApplies()) return;
  // The removed friend's name must not be looked for again. With the marker kept instead, the
  // refill finds no selection and takes the first contact: with A and B listed, removing B selects
  // A.
  SaveSelection(m_NoSelectionMarker.c_str());
  // If the list is now empty, the empty id stops the action, message and next-screen handlers from
  // using the removed friend.
  m_SelectedGuid = XString();
  m_SelectedName = XString();
  if (m_UserNameText) m_UserNameText->SetText("", false);
  RefreshList();
}

// Unlike a removal, this leaves the kept name alone: the contact is selected again if still
// listed, otherwise the first one is.
void Q7_FriendsList::OnBlockUserDone() {
  m_Watch.Finish();
  if (!CompletionApplies()) return;
  SetActionsEnabled(true);
  RefreshList();
}

void Q7_FriendsList::OnRemoveFromBlockDone() { OnBlockUserDone(); }
void Q7_FriendsList::OnAddFriendDone() { OnBlockUserDone(); }

void Q7_FriendsList::OnListsAgain() {
  // Cleared before the refill, because SelectContact would disable all actions again while it is
  // set.
  m_Relisting = false;
  RefreshList();
}

// ---- Other handlers ----------------------------------------------------------------------------

void Q7_FriendsList::OnNextScreen() {
  // The list holds what the service sent: only an id as the service makes them names a player.
  if (!Q7_AsyncMatchSettingsScreen::IsOpponentGuid(m_SelectedGuid.c_str())) {
    // With no contact selected the press is ignored silently. An id of the wrong form is logged by
    // its length only, not its content.
    if (!m_SelectedGuid.IsEmpty())
      ZelLogPrint(kZelLogUnit, kZelLogWarning, "Q7_FriendsList: the contact's id (%u bytes) is not a GUID\n",
                  m_SelectedGuid.GetLength());
    return;
  }
  // The name as the list holds it: the match settings screen escapes it for showing itself.
  Q7_AsyncMatchSettingsScreen::ScreenStackPush(m_SelectedName, m_SelectedGuid, m_SelectedAvatar[0], m_SelectedAvatar[1],
                                               m_SelectedAvatar[2], -1);
}

void Q7_FriendsList::OnMessage() {
  // The message needs a recipient's id and name as well as a panel to write it in; without any one
  // of them the press does nothing.
  if (m_SelectedGuid.IsEmpty() || m_SelectedName.IsEmpty() || m_SendPanel == static_cast<int32_t>(kNoPanel)) return;
  auto* panel = dynamic_cast<SendMessagePanel*>(GetPanel(m_SendPanel));
  if (!panel) return;
  // The recipient is set before the panel is shown, so it opens addressed to the current contact.
  panel->SetRecipient(m_SelectedGuid.c_str(), m_SelectedName.c_str());
  ShowPanel(m_SendPanel);
}

void Q7_FriendsList::OnSearch() {
  // Does nothing when the search panel could not be made.
  if (m_SearchPanel != static_cast<int32_t>(kNoPanel)) ShowPanel(m_SearchPanel);
}
