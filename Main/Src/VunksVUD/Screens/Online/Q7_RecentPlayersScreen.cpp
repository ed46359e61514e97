/*
 * Fills a grid with past opponents and lets the selected one be befriended, blocked or invited.
 * Initialize builds the controls, fills the list and starts the friends refresh; from then on
 * callbacks and LogicUpdate drive the screen. A press, a restored selection and the first-cell
 * fallback all end in SelectPlayer, which stores the name, GUID and avatar ids that the button
 * handlers read. ApplyFriendsLists derives the button states from that GUID, the friends lists and
 * m_Watch, so it runs again after a selection or a successful friends request. Closing for want of
 * a list goes through m_CloseRequested.
 */
#include "VunksVUD/Screens/Online/Q7_RecentPlayersScreen.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Online/OnlineScreenParts.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchSettingsScreen.h"
#include "VunksVUD/Screens/Online/Q7_Contact_GridItem.h"
#include "VunksVUD/Screens/Online/Q7_RecentPlayerGridItem.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

ZEL_CLASS_RECORD(Q7_RecentPlayersScreen, "Q7_RecentPlayersScreen", CLSID_Q7_RecentPlayersScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_RecentPlayersScreen::s_Class(&s_Q7_RecentPlayersScreen_Record, Q7_GenericScreen::StaticClass(),
                                             &ZelFactory<Q7_RecentPlayersScreen>);

namespace {

using Self = Q7_RecentPlayersScreen;
constexpr const char* kBack = "BackButton";
constexpr const char* kFont = "SmallFont";
constexpr const char* kNameBottomEdge = "userNamebot";
constexpr uint8_t kBoxLayer = 30;
constexpr uint32_t kTextButtonStyle = 1;
constexpr int32_t kWipGraphic = 0, kBlankGraphic = 14;

ZelPtr<FrontEndCallback> On(void (Self::*fn)(), Self* screen) { return GenericCallback::ZeroParam<Self>::Make(fn, screen); }

const char* NameOf(const EdgeId& edge) { return edge.IsNone() ? nullptr : ScreenEdgeManager::GetEdgeName(edge); }

void Enable(BaseWindow* window, bool enabled) {
  if (window) window->SetFlag(BaseWindow::kFlagDisabled, !enabled);
}

}  // namespace

Q7_RecentPlayersScreen::Q7_RecentPlayersScreen() {
  // The store exists before any screen asks for it.
  m_Store = SaveDictionaryStore::GetInstance();
}

Q7_RecentPlayersScreen::~Q7_RecentPlayersScreen() {
  m_CellCallback.Reset();
  m_NameText.Reset();
  m_UserBox.Reset();
  m_AvatarIcon.Reset();
  m_Invite.Reset();
  m_Block.Reset();
  m_AddFriend.Reset();
}

void Q7_RecentPlayersScreen::ScreenStackPush() {
  OnlineScreenParts::PushScreenIfBuilt(kName, CLSID_Q7_RecentPlayersScreen);
}

void Q7_RecentPlayersScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kTitleKey, kAddFriendKey, kBlockUserKey, kInviteKey, Q7_RecentPlayerGridItem::kWonKey,
                          Q7_RecentPlayerGridItem::kLostKey})
    keys.emplace_back(key);
}

// winnerField needs 36 readable bytes but no terminator, because memcpy copies them whatever they
// hold. A user GUID shorter than 36 characters never matches, which also keeps a missing id from
// counting as a win. The comparison is case-sensitive, so the same GUID in other letter case reads
// as lost.
bool Q7_RecentPlayersScreen::IsWon(const char* winnerField, const char* userGuid) {
  if (!winnerField || !userGuid || std::strlen(userGuid) < kGuidChars) return false;
  // The field's first 36 characters must be a GUID as the service writes them.
  char winner[kGuidChars + 1];
  std::memcpy(winner, winnerField, kGuidChars);
  winner[kGuidChars] = '\0';
  if (!Q7_AsyncMatchSettingsScreen::IsOpponentGuid(winner)) return false;
  return std::strncmp(winner, userGuid, kGuidChars) == 0;
}

Q7_RecentPlayerGridItem* Q7_RecentPlayersScreen::GetCell(uint32_t index) const {
  const GridList* grid = GetRightPanel();
  return grid ? Q7_RecentPlayerGridItem::Cast(grid->GetItem(index)) : nullptr;
}

// ---- Initialize --------------------------------------------------------------------------------

void Q7_RecentPlayersScreen::Initialize() {
  Q7_GenericScreen::Initialize();
  if (!m_Store) m_Store = SaveDictionaryStore::GetInstance();
  m_FriendsLoaded = false;
  // Reset before FillList, which may raise the close request anew.
  m_CloseRequested = false;
  if (BaseWindow* notify = GetNotificationButton()) {
    notify->SetShown(false);
    notify->SetFlag(BaseWindow::kFlagDisabled, true);
  }
  CreateTitle(false, 1);
  SetTitleText(kTitleKey, true);
  CreateRightPanel(false, 2, true, 0.20833333f, 0.5f);
  CreateLayout();

  m_AddFriend = AddTextButton(kAddFriendKey, kAddFriendSlot, kTextButtonStyle, On(&Self::OnAddFriend, this), true);
  m_Block = AddTextButton(kBlockUserKey, kBlockSlot, kTextButtonStyle, On(&Self::OnBlockUser, this), true);
  m_Invite = AddTextButton(kInviteKey, kInviteSlot, kTextButtonStyle, On(&Self::OnInvite, this), true);
  if (m_AddFriend) m_AddFriend->SetName(kAddFriendName);
  if (m_Block) m_Block->SetName(kBlockName);
  if (m_Invite) m_Invite->SetName(kInviteName);
  SetButtonsEnabled(false);

  // Made before FillList, since each cell record takes this pointer as its tap callback; one
  // object serves all the cells.
  m_CellCallback = GenericCallback::ParamId<Self>::Make(&Self::OnCellPressed, this);
  FillList();

  if (Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance()) {
    friends->ResetCallbacks();
    // A failed refresh is shown, and the lists fetched again call OnFriendsUpdated.
    m_Watch.Begin({}, On(&Self::OnFriendsUpdated, this));
    friends->Refresh(On(&Self::OnFriendsUpdated, this));
  }
  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));

  BaseScreen::SetupNavigation();
  ControlNavigationMap& nav = GetNavigation();
  for (const char* name : {kAddFriendName, kBlockName, kInviteName, kBack, kGridName}) nav.AddEntry(name);
  // Each direction letter pairs with the name at the same position: DDDR lists the block, invite
  // and back buttons for down and the grid for right. The letters and the names must stay equal in
  // number and in the same order.
  nav.SetLinks(kAddFriendName, "DDDR", kBlockName, kInviteName, kBack, kGridName);
  nav.SetLinks(kBlockName, "UDRR", kAddFriendName, kBack, kGridName, kInviteName);
  nav.SetLinks(kInviteName, "ULLL", kGridName, kBack, kBlockName, kAddFriendName);
  nav.SetLinks(kBack, "UUR", kBlockName, kAddFriendName, kInviteName);
  nav.SetLinks(kGridName, "DLLL", kInviteName, kAddFriendName, kBlockName, kBack);
  nav.SetSelected(kGridName);
}

// The two slots are opposite corners of the user box: top and right come from the upper one,
// bottom and left from the lower. The edge userNamebot divides the box, with the name above it and
// the avatar below. It is created before those two controls because they refer to it by name.
void Q7_RecentPlayersScreen::CreateLayout() {
  const Slot& upper = GetSlot(kBoxTopRightSlot);
  const Slot& lower = GetSlot(kBoxBottomLeftSlot);
  ScreenControlStruct_Box box;
  box.name = kUserBoxName;
  box.SetEdges(NameOf(upper.top), NameOf(lower.bottom), NameOf(lower.left), NameOf(upper.right));
  m_UserBox = AddControl(&box);

  m_Edges.push_back(EdgeRelativeOffset::FindOrCreateBetween(kNameBottomEdge, upper.top, upper.top, lower.bottom,
                                                            -0.23529412f, 1.0f, kEdgeAxis_Vertical));

  ScreenControlStruct_StaticText name;
  name.name = kUserNameName;
  // Placeholder until SelectPlayer sets the name or FillList blanks it.
  name.text = "user";
  name.lookUp = 0;
  name.textSizeEdge = kFont;
  name.sceneBin = kBoxLayer;
  name.SetEdges(NameOf(upper.top), kNameBottomEdge, NameOf(lower.left), NameOf(upper.right));
  m_NameText = ZelPtr<Q7_StaticText>(Q7_StaticText::Cast(AddControl(&name).Get()));

  ScreenControlStruct_Avatar avatar;
  avatar.name = kAvatarName;
  avatar.layerGraphics[0] = kWipGraphic;
  avatar.layerGraphics[1] = kBlankGraphic;
  avatar.layerGraphics[2] = kBlankGraphic;
  avatar.boxStyle = 0;
  avatar.sceneBin = kBoxLayer;
  avatar.SetEdges(kNameBottomEdge, NameOf(lower.bottom), NameOf(lower.left), NameOf(upper.right));
  m_AvatarIcon = ZelPtr<Q7_AvatarIcon>(Q7_AvatarIcon::Cast(AddControl(&avatar).Get()));
}

// ---- Task operations ---------------------------------------------------------------------------

uint32_t Q7_RecentPlayersScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericScreen::LogicUpdate(timeMs);
  // A failed refresh, add or block: the pop-up is up and both lists are being fetched again,
  // which sets the buttons once they are in.
  if (m_Watch.Update(this)) ApplyFriendsLists();
  // Nothing to list: back to the screen below (never from inside the screen's own set-up).
  if (m_CloseRequested) {
    m_CloseRequested = false;
    ReturnToPreviousScreen();
  }
  return 20;
}

void Q7_RecentPlayersScreen::CleanUp() {
  Q7_GenericScreen::CleanUp();
  // The callbacks given to the watch, the server and the friends service are bound to this screen;
  // a reply arriving after it is gone would otherwise call into a dead object.
  m_Watch.End();
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  if (Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance()) friends->Cancel();
  m_CellCallback.Reset();
  m_Edges.clear();
}

// ---- The list ----------------------------------------------------------------------------------

void Q7_RecentPlayersScreen::FillList() {
  ServerMan* server = ServerMan::GetInstance();
  // Initialize calls this too, so the failure is only noted here and LogicUpdate leaves the
  // screen.
  if (!server || server->GetLastRequestResult() != 1) {
    m_CloseRequested = true;
    return;
  }
  GridList* grid = GetRightPanel();
  if (!grid) return;
  // FillList also runs as the reply to AskForGamesAgain, when the grid still holds the old cells.
  if (grid->GetItemCount() > 0) grid->RemoveAllItems();
  const PreviousGamesList* list = nullptr;
  if (!server->GetPreviousGames(&list) || !list) return;

  const char* user = server->GetUserGuid();
  // The count comes from the web service: only the entries the list holds are read.
  int32_t count = list->count;
  if (count < 0) count = 0;
  if (count > kMaxListedGames) count = kMaxListedGames;
  char name[32];
  for (int32_t i = 0; i < count; ++i) {
    const PreviousGameEntry& entry = list->entries[i];
    const XString opponent = OnlineScreenParts::Field(entry.userName, sizeof entry.userName);
    bool listed = false;
    // Cells are unique by name, not by GUID, so the first entry's date, result and avatar are
    // kept. Entries Ann, Ann, Bob give two cells, contact0 and contact2, since the control name
    // takes the list index. The scan repeats for each entry, and kMaxListedGames bounds the work.
    for (uint32_t c = 0; c < grid->GetItemCount() && !listed; ++c) {
      const Q7_RecentPlayerGridItem* cell = GetCell(c);
      listed = cell && cell->GetUserName() == opponent;
    }
    if (listed) continue;
    const XString guid = OnlineScreenParts::Field(entry.player2Guid, sizeof entry.player2Guid);
    std::snprintf(name, sizeof name, "%s%d", kCellPrefix, i);
    // The record only points at name, opponent and guid, which live no longer than this function
    // or this pass; the cell must have taken what it needs when CreateItem returns.
    GridItemStruct_RecentPlayer cell;
    cell.name = name;
    cell.itemId = 9999;
    cell.userName = opponent.c_str();
    cell.guid = guid.c_str();
    for (uint32_t a = 0; a < GridItemStruct_RecentPlayer::kAvatarCount; ++a) cell.avatar[a] = entry.avatar[a];
    cell.endTime = entry.number64;
    cell.won = IsWon(entry.player1Guid, user);
    cell.tapCallback = m_CellCallback;
    (void)grid->CreateItem(&cell, GridList::kAppend);
  }
  if (grid->GetItemCount() > 0) {
    if (RestoreSelection()) return;
    // Nothing was restored: the box is emptied first, so that the placeholder or a former opponent
    // does not linger if no cell can be selected either.
    if (m_NameText) m_NameText->SetText("", false);
    if (m_AvatarIcon) m_AvatarIcon->SetShown(false);
    SelectFirstPlayer();
    return;
  }
  m_CloseRequested = true;
}

// False when no selection is kept or the kept name is no longer listed; the callers then fall back
// to the first cell. Matching by name lets a selection outlast a rebuilt list.
bool Q7_RecentPlayersScreen::RestoreSelection() {
  XString saved;
  if (!OnlineScreenParts::ReadKeptSelection(m_Store, m_SelectionKey, m_NoSelectionMarker, saved)) return false;
  GridList* grid = GetRightPanel();
  for (uint32_t i = 0; grid && i < grid->GetItemCount(); ++i) {
    Q7_RecentPlayerGridItem* cell = GetCell(i);
    if (!cell || !(cell->GetUserName() == saved)) continue;
    const auto id = static_cast<uint32_t>(cell->GetId());
    grid->MarkSelectedById(id);
    SelectPlayer(id);
    return true;
  }
  return false;
}

// Saves the first name and then goes through RestoreSelection, which finds cell 0 again because
// names are unique in the grid.
void Q7_RecentPlayersScreen::SelectFirstPlayer() {
  Q7_RecentPlayerGridItem* first = GetCell(0);
  if (!first) {
    m_CloseRequested = true;
    return;
  }
  SaveSelection(first->GetUserName().c_str());
  // An opponent whose name is the marker text itself is selected all the same.
  if (!RestoreSelection()) SelectPlayer(static_cast<uint32_t>(first->GetId()));
}

void Q7_RecentPlayersScreen::SaveSelection(const char* value) {
  OnlineScreenParts::KeepSelection(m_Store, m_SelectionKey, value);
}

void Q7_RecentPlayersScreen::OnCellPressed(const char* sender) {
  GridList* grid = GetRightPanel();
  if (!grid || !sender) return;
  const uint32_t index = grid->IndexOfName(sender);
  BaseGridItem* cell = grid->GetItem(index);
  if (cell) SelectPlayer(static_cast<uint32_t>(cell->GetId()));
}

// Every way of selecting ends here. An unknown id or a cell of another class changes nothing, so
// the former selection stays in force.
void Q7_RecentPlayersScreen::SelectPlayer(uint32_t cellId) {
  GridList* grid = GetRightPanel();
  Q7_RecentPlayerGridItem* cell = grid ? Q7_RecentPlayerGridItem::Cast(grid->FindItemById(cellId)) : nullptr;
  if (!cell) return;
  grid->MarkSelectedById(cellId);
  const uint32_t index = grid->IndexOfId(cellId);
  if (index != GridList::kNotFound && grid->GetSelectedIndex() != index) grid->SetSelectedIndex(index);
  // Provisional: ApplyFriendsLists at the end sets all three buttons again.
  SetButtonsEnabled(true);

  m_SelectedName = cell->GetUserName();
  // Only a GUID as the service hands them out is acted on; another entry is shown all the same.
  m_SelectedGuid =
      Q7_AsyncMatchSettingsScreen::IsOpponentGuid(cell->GetGuid().c_str()) ? cell->GetGuid() : XString();
  for (uint32_t a = 0; a < 3; ++a) m_Avatar[a] = cell->GetAvatar(a);
  if (m_NameText) m_NameText->SetText(Q7_Contact_GridItem::ShownName(m_SelectedName.c_str()).c_str(), false);

  if (m_AvatarIcon) {
    // An id the table lacks gives index -1: the table's no-avatar picture on every layer.
    const auto row = static_cast<uint32_t>(FindAvatarIndex(m_Avatar[0]));
    SetAvatarLayers(*m_AvatarIcon, row);
    m_AvatarIcon->SetShown(true);
  }
  if (!m_SelectedName.IsEmpty()) SaveSelection(m_SelectedName.c_str());
  ApplyFriendsLists();
}

void Q7_RecentPlayersScreen::SetButtonsEnabled(bool enabled) {
  for (BaseWindow* window : {m_AddFriend.Get(), m_Block.Get(), m_Invite.Get()}) Enable(window, enabled);
}

void Q7_RecentPlayersScreen::ApplyFriendsLists() {
  const Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  // While a request is open the lists may be about to change, so a selection made meanwhile leaves
  // the buttons disabled; a successful completion calls this again.
  if (!m_FriendsLoaded || !friends || m_SelectedGuid.IsEmpty() || m_Watch.IsWaiting()) {
    SetButtonsEnabled(false);
    return;
  }
  const bool blocked = friends->IsBlocked(m_SelectedGuid.c_str());
  // A friend who is not blocked gets block and invite but not add; a blocked player who is no
  // friend gets only add.
  Enable(m_AddFriend.Get(), !friends->IsFriend(m_SelectedGuid.c_str()));
  Enable(m_Block.Get(), !blocked);
  Enable(m_Invite.Get(), !blocked);
}

// ---- Friends -----------------------------------------------------------------------------------

void Q7_RecentPlayersScreen::OnFriendsUpdated() {
  // Ends the wait first, because ApplyFriendsLists disables the buttons while m_Watch is waiting.
  m_Watch.Finish();
  m_FriendsLoaded = true;
  const Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  if (!friends || friends->GetErrorState() != Q7_FriendsMan::kErrorNone) return;
  ApplyFriendsLists();
}

// One friends request at a time: while m_Watch waits, further presses are dropped. The watch
// begins before the request is sent, so that a completion that comes at once still finds it begun.
void Q7_RecentPlayersScreen::OnAddFriend() {
  Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  if (m_SelectedGuid.IsEmpty() || !friends || m_Watch.IsWaiting()) return;
  m_Watch.Begin({m_AddFriend.Get(), m_Block.Get(), m_Invite.Get()}, On(&Self::OnFriendsUpdated, this));
  const XString guid = m_SelectedGuid;
  friends->AddFriend(guid.c_str(), On(&Self::OnAddFriendDone, this));
}

void Q7_RecentPlayersScreen::OnBlockUser() {
  Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  if (m_SelectedGuid.IsEmpty() || !friends || m_Watch.IsWaiting()) return;
  m_Watch.Begin({m_AddFriend.Get(), m_Block.Get(), m_Invite.Get()}, On(&Self::OnFriendsUpdated, this));
  // FillList can reassign m_SelectedGuid; the copy keeps the argument intact even if the
  // completion runs inside the call.
  const XString guid = m_SelectedGuid;
  friends->BlockPlayer(guid.c_str(), On(&Self::OnBlockUserDone, this));
}

// FillList receives the reply, so the cells are rebuilt and the kept name is selected again if it
// is still listed.
void Q7_RecentPlayersScreen::AskForGamesAgain() {
  if (ServerMan* server = ServerMan::GetInstance()) (void)server->RequestPreviousGames(On(&Self::FillList, this));
}

// On success the buttons follow the new lists at once, and the games request then rebuilds the
// cells. After an error neither happens here; LogicUpdate handles the failure through m_Watch.
void Q7_RecentPlayersScreen::OnAddFriendDone() {
  m_Watch.Finish();
  const Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  if (!friends || friends->GetErrorState() != Q7_FriendsMan::kErrorNone || m_SelectedGuid.IsEmpty()) return;
  ApplyFriendsLists();
  AskForGamesAgain();
}

// After a block, ApplyFriendsLists turns off block and invite for this opponent. If the refilled
// list no longer holds the name, FillList selects the first cell instead.
void Q7_RecentPlayersScreen::OnBlockUserDone() {
  m_Watch.Finish();
  const Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  if (!friends || friends->GetErrorState() != Q7_FriendsMan::kErrorNone || m_SelectedGuid.IsEmpty()) return;
  ApplyFriendsLists();
  AskForGamesAgain();
}

void Q7_RecentPlayersScreen::OnInvite() {
  if (m_SelectedGuid.IsEmpty()) return;
  // The name as the list holds it: the match settings screen escapes it for showing itself.
  Q7_AsyncMatchSettingsScreen::ScreenStackPush(m_SelectedName, m_SelectedGuid, m_Avatar[0], m_Avatar[1], m_Avatar[2],
                                               -1);
}
