/*
 * Builds a three-option menu whose entries are unlocked by two server answers that arrive one
 * after the other. Initialize makes the cells disabled, starts the watch and asks for the friends
 * refresh; OnFriendsUpdated ends the watch, settles two cells and only then sends the request that
 * OnPreviousGamesReceived answers. Both answers finish in SelectFirstOption, which may move the
 * focus off the back button. The callbacks are bound to the screen, so CleanUp withdraws them from
 * both services before the base tears the screen down.
 */
#include "VunksVUD/Screens/Online/Q7_SocialScreen.h"

#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Online/OnlineScreenParts.h"
#include "VunksVUD/Screens/Online/Q7_FriendsList.h"
#include "VunksVUD/Screens/Online/Q7_RecentPlayersScreen.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/GridList.h"

ZEL_CLASS_RECORD(Q7_SocialScreen, "Q7_SocialScreen", CLSID_Q7_SocialScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_SocialScreen::s_Class(&s_Q7_SocialScreen_Record, Q7_GenericScreen::StaticClass(),
                                      &ZelFactory<Q7_SocialScreen>);

namespace {

using Self = Q7_SocialScreen;
constexpr const char* kBack = "BackButton";
constexpr const char* kFont = "SmallFont";
// Lists the cells in order of preference, with the back button as the last resort. The names
// repeat the header's cell constants, so renaming a cell means changing it here too.
constexpr const char* kSelection = "Duzuz3_Friends,Recent_Players,Block_List,BackButton";

ZelPtr<FrontEndCallback> On(void (Self::*fn)(), Self* screen) { return GenericCallback::ZeroParam<Self>::Make(fn, screen); }

// A cell can be null, since AddCell returns an empty pointer when the right panel does not exist.
void SetEnabled(BaseGridItem* cell, bool enabled) {
  if (!cell) return;
  if (enabled)
    cell->Enable();
  else
    cell->Disable();
}

}  // namespace

Q7_SocialScreen::Q7_SocialScreen() = default;

Q7_SocialScreen::~Q7_SocialScreen() {
  m_BlockCell.Reset();
  m_RecentCell.Reset();
  m_FriendsCell.Reset();
}

void Q7_SocialScreen::ScreenStackPush() { OnlineScreenParts::PushScreenIfBuilt(kName, CLSID_Q7_SocialScreen); }

void Q7_SocialScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kTitleKey, kFriendsKey, kRecentKey, kBlockKey}) keys.emplace_back(key);
}

ZelPtr<BaseGridItem> Q7_SocialScreen::AddCell(const char* name, const char* key, int32_t icon,
                                              void (Q7_SocialScreen::*fn)()) {
  GridList* grid = GetRightPanel();
  if (!grid) return {};
  GridItemStruct_IconText cell;
  cell.name = name;
  cell.text = key;
  cell.lookUp = 1;
  cell.iconGraphicId = icon;
  cell.textSizeEdge = kFont;
  cell.tapCallback = On(fn, this);
  ZelPtr<BaseGridItem> made = grid->CreateItem(&cell, GridList::kAppend);
  // An option starts disabled and waits for the answer that shows it has something to open.
  if (made) made->Disable();
  return made;
}

void Q7_SocialScreen::Initialize() {
  Q7_GenericScreen::Initialize();
  if (BaseWindow* notify = GetNotificationButton()) notify->SetFlag(BaseWindow::kFlagDisabled, true);
  ShowNotificationButton(false);
  CreateTitle(false);
  SetTitleText(kTitleKey, true);
  CreateRightPanel(false, 0, true, 0.135f, 0.5f);

  m_FriendsCell = AddCell(kFriendsCell, kFriendsKey, kFriendsIcon, &Self::OnFriends);
  m_RecentCell = AddCell(kRecentCell, kRecentKey, kRecentIcon, &Self::OnRecentPlayers);
  m_BlockCell = AddCell(kBlockCell, kBlockKey, kBlockIcon, &Self::OnBlockList);

  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));

  if (Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance()) {
    friends->ResetCallbacks();
    // The cells stay disabled through the wait; a failure is shown by the logic update.
    m_Watch.Begin({});
    // The watch has already begun, so even an answer given during this call finds a wait to
    // finish.
    friends->Refresh(On(&Self::OnFriendsUpdated, this));
  }
  SetupNavigation();
}

uint32_t Q7_SocialScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericScreen::LogicUpdate(timeMs);
  // A failed refresh calls nobody back: the pop-up says so and its OK leaves for the hub.
  (void)m_Watch.Update(this, GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));
  return 20;
}

void Q7_SocialScreen::CleanUp() {
  m_Watch.End();
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  // A refresh still running ends without calling back.
  if (Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance()) friends->Cancel();
  Q7_GenericScreen::CleanUp();
}

void Q7_SocialScreen::SetupNavigation() {
  BaseScreen::SetupNavigation();
  ControlNavigationMap& nav = GetNavigation();
  for (const char* name : {kGridName, kFriendsCell, kRecentCell, kBlockCell}) nav.AddEntry(name);
  // Each letter pairs with the target in the same position: "DDDL" means down to Recent_Players,
  // Block_List or BackButton, and left to BackButton. The letter is repeated because the nearer
  // options may be disabled.
  nav.SetLinks(kFriendsCell, "DDDL", kRecentCell, kBlockCell, kBack, kBack);
  nav.SetLinks(kRecentCell, "UDDL", kFriendsCell, kBlockCell, kBack, kBack);
  nav.SetLinks(kBlockCell, "UUDL", kRecentCell, kFriendsCell, kBack, kBack);
  nav.SetLinks(kBack, "UUURRR", kBlockCell, kRecentCell, kFriendsCell, kBlockCell, kRecentCell, kFriendsCell);
  nav.SetSelected(kSelection);
  nav.SetShortcutButton(kBack, 2);
}

// ---- The two answers ---------------------------------------------------------------------------

void Q7_SocialScreen::OnFriendsUpdated() {
  // Finished before the result is looked at, so the wait ends whichever way the answer went.
  m_Watch.Finish();
  const Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  if (!friends || friends->GetErrorState() != Q7_FriendsMan::kErrorNone) {
    ReturnToPreviousScreen();
    return;
  }
  // With no friends and two blocked players, the friends cell stays disabled and the block list
  // opens up.
  SetEnabled(m_FriendsCell.Get(), friends->GetFriendCount() > 0);
  SetEnabled(m_BlockCell.Get(), friends->GetBlockedCount() > 0);
  // A full queue drops the request: recent players then stays disabled.
  if (ServerMan* server = ServerMan::GetInstance())
    (void)server->RequestPreviousGames(On(&Self::OnPreviousGamesReceived, this));
  SelectFirstOption();
}

void Q7_SocialScreen::OnPreviousGamesReceived() {
  ServerMan* server = ServerMan::GetInstance();
  // Any result but 1 leaves the recent players cell as it was, disabled, and the focus where it
  // is.
  if (!server || server->GetLastRequestResult() != 1) return;
  const PreviousGamesList* list = nullptr;
  if (!server->GetPreviousGames(&list) || !list) return;
  SetEnabled(m_RecentCell.Get(), list->count > 0);
  SelectFirstOption();
}

void Q7_SocialScreen::SelectFirstOption() {
  // Set up with every option disabled, the focus went to the back button; an option that has
  // become available takes it, as it would have at set-up.
  ControlNavigationMap& nav = GetNavigation();
  // A choice already made is kept: if the first answer moved the focus to Block_List, the later
  // arrival of recent players does not pull it up to that cell.
  if (nav.GetSelected() == kBack || nav.GetSelected().IsEmpty()) nav.SetSelected(kSelection);
}

// ---- The options -------------------------------------------------------------------------------

void Q7_SocialScreen::OnFriends() { Q7_FriendsList::ScreenStackPush(true); }
void Q7_SocialScreen::OnRecentPlayers() { Q7_RecentPlayersScreen::ScreenStackPush(); }
void Q7_SocialScreen::OnBlockList() { Q7_FriendsList::ScreenStackPush(false); }
