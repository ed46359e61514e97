/*
 * Offers five ways to find an opponent and leads each towards a match. Initialize disables the
 * choices and starts a friends refresh; OnFriendsUpdated enables them again, less those that
 * cannot work. LogicUpdate watches both that refresh and the Facebook picker. A picked friend then
 * passes through two server requests, first the account and then the avatar, before the match
 * settings screen opens; m_RequestSlot holds the step in progress. A random match goes through a
 * version query first and, once started, leaves the list disabled.
 */
#include "VunksVUD/Screens/Online/Q7_AsyncFindOpponentScreen.h"

#include <cmath>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Online/RequestAppVersion.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Online/OnlineScreenParts.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchSettingsScreen.h"
#include "VunksVUD/Screens/Online/Q7_FriendSearchMan.h"
#include "VunksVUD/Screens/Online/Q7_FriendsList.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BaseGridStruct.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksiPhoneZIZ/Classes/AddressBookContacts.h"
#include "VunksiPhoneZIZ/Classes/OSXInput.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(Q7_AsyncFindOpponentScreen, "Q7_AsyncFindOpponentScreen", CLSID_Q7_AsyncFindOpponentScreen,
                 &g_VunksVUDUnit, 0);
XEntityClass Q7_AsyncFindOpponentScreen::s_Class(&s_Q7_AsyncFindOpponentScreen_Record, Q7_GenericScreen::StaticClass(),
                                                 &ZelFactory<Q7_AsyncFindOpponentScreen>);

namespace {

using Self = Q7_AsyncFindOpponentScreen;
constexpr const char* kRightPanel = "GnrcScrnRightPanel";
constexpr const char* kSlider = "GnrcScrnPanelSlider";
constexpr const char* kNotification = "NotificationButton";
constexpr const char* kBack = "BackButton";
// Both reply handlers accept this result alone; anything else counts as a failed look-up.
constexpr int32_t kRequestSucceeded = 1;

ZelPtr<FrontEndCallback> On(void (Self::*fn)(), Self* screen) { return GenericCallback::ZeroParam<Self>::Make(fn, screen); }

}  // namespace

Q7_AsyncFindOpponentScreen::Q7_AsyncFindOpponentScreen() = default;

Q7_AsyncFindOpponentScreen::~Q7_AsyncFindOpponentScreen() {
  m_VersionQuery.reset();
  m_FacebookOption.Reset();
  m_FriendsOption.Reset();
  m_FindPlayerOption.Reset();
}

void Q7_AsyncFindOpponentScreen::ScreenStackPush() { ScreenStackPushT<Self>(CLSID_Q7_AsyncFindOpponentScreen, kName, true); }

void Q7_AsyncFindOpponentScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kTitleKey, kInviteKey, kYesKey, kNoKey}) keys.emplace_back(key);
  for (const ChoiceLook& look : kChoices) keys.emplace_back(look.textKey);
}

// Unpacks three avatar ids from one number, lowest byte first: 131844 is 2 * 65536 + 3 * 256 + 4
// and gives ids 4, 3, 2. A float holds whole numbers exactly up to 2^24, so three bytes come
// through without rounding. On false the ids are left untouched.
bool Q7_AsyncFindOpponentScreen::SplitAvatarValue(float value, uint8_t ids[3]) {
  // A NaN fails both comparisons.
  if (!std::isfinite(value) || !(value >= 0.0f) || !(value <= static_cast<float>(kMaxAvatarValue))) return false;
  // The range test has to come first, since converting a float that does not fit the integer type
  // is undefined in C++.
  const uint32_t v = static_cast<uint32_t>(value);
  for (uint32_t i = 0; i < 3; ++i) ids[i] = static_cast<uint8_t>((v >> (8 * i)) & 255u);
  return true;
}

// The choice number doubles as the item's position in the list. That holds because Initialize adds
// the choices in ascending order and AddChoice appends each one.
BaseGridItem* Q7_AsyncFindOpponentScreen::GetChoice(uint32_t choice) const {
  const GridList* list = GetRightPanel();
  return list && choice < list->GetItemCount() ? list->GetItem(choice) : nullptr;
}

// Null when the panel was not added or is of another type, so callers test the result before using
// it.
Q7_FriendSearchMan* Q7_AsyncFindOpponentScreen::GetSearchPanel() const {
  return m_SearchPanelIndex == kNoPanel ? nullptr : dynamic_cast<Q7_FriendSearchMan*>(GetPanel(m_SearchPanelIndex));
}

bool Q7_AsyncFindOpponentScreen::IsVersionQueryPending() const { return m_VersionQuery && m_VersionQuery->IsPending(); }

// ---- Initialize --------------------------------------------------------------------------------

void Q7_AsyncFindOpponentScreen::Initialize() {
  Q7_GenericScreen::Initialize();
  m_TextMan = TextMan::GetInstance();
  CreateTitle(false);
  SetTitleText(kTitleKey, true);
  CreateRightPanel(false, 2, true, kCellAspect, kGapFactor);
  for (uint32_t i = 0; i < kChoiceCount; ++i) AddChoice(i);
  // The index is kept and tested, so a repeated Initialize would not add a second search panel.
  if (m_SearchPanelIndex == kNoPanel) m_SearchPanelIndex = Q7_FriendSearchMan::AddToScreen(*this);
  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));

  // The list waits for both friends lists. The watch disables it and sees a refresh that
  // fails (the service then calls nobody back).
  m_LeaveCallback = On(&Self::LeaveAfterFailure, this);
  m_RefreshWatch.Begin({GetRightPanel()});
  if (GridList* list = GetRightPanel()) list->SetEnabled(false);
  if (Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance()) {
    // Earlier callbacks are dropped before Refresh registers this screen's; the other way round,
    // the new one would be lost too.
    friends->ResetCallbacks();
    friends->Refresh(On(&Self::OnFriendsUpdated, this));
  }
  SetupNavigation();
  m_VersionQuery = std::make_unique<RequestAppVersionHelper>();
}

void Q7_AsyncFindOpponentScreen::AddChoice(uint32_t choice) {
  GridList* list = GetRightPanel();
  if (!list) return;
  // Indexed by the same choice number as kChoices, so both tables must keep one order. Moving a
  // row in only one of them would put one choice's text and icon on another's action.
  static constexpr void (Self::*kPress[kChoiceCount])() = {&Self::OnDeviceContacts, &Self::OnFacebookContacts,
                                                           &Self::OnVunksFriends, &Self::OnFindPlayer,
                                                           &Self::OnRandomOpponent};
  const ChoiceLook& look = kChoices[choice];
  GridItemStruct_IconText cell;
  cell.name = look.name;
  cell.text = look.textKey;
  cell.lookUp = 1;
  cell.textSizeEdge = "SmallFont";
  cell.textSize = cell.subTextSize = 10.0f;
  cell.iconGraphicId = look.icon;
  cell.iconScale = 1.0f;
  cell.iconRotation = look.iconRotation;
  cell.placement = 1;
  cell.justification = 0;
  cell.sponsorGraphicId = -1;
  cell.itemId = 9999;
  cell.tapCallback = On(kPress[choice], this);
  ZelPtr<BaseGridItem> made = list->CreateItem(&cell, GridList::kAppend);
  // OnFriendsUpdated needs the Facebook and friends cells by themselves, to disable them while the
  // rest of the list stays usable.
  if (choice == kSocialFriends) m_FacebookOption = made;
  if (choice == kGameFriends) m_FriendsOption = made;
  if (choice == kFindPlayer) m_FindPlayerOption = made;
}

void Q7_AsyncFindOpponentScreen::SetupNavigation() {
  BaseScreen::SetupNavigation();
  ControlNavigationMap& nav = GetNavigation();
  for (const char* name : {kRightPanel, kSlider, kNotification}) nav.AddEntry(name);
  // Each letter pairs with the name at the same place after it: here R leads to the right panel
  // and D to the back button.
  nav.SetLinks(kNotification, "RD", kRightPanel, kBack);
  // With three letters, R goes to the slider, L to the notification button and D to the back
  // button. The other controls' links lead back here, so a change on one side usually needs its
  // counterpart.
  nav.SetLinks(kRightPanel, "RLD", kSlider, kNotification, kBack);
  nav.SetLinks(kSlider, "L", kRightPanel);
  nav.SetLinks(kBack, "RU", kRightPanel, kNotification);
  nav.SetShortcutButton(kBack, 2);
  nav.SetSelected(kRightPanel);
}

// ---- Task operations ---------------------------------------------------------------------------

uint32_t Q7_AsyncFindOpponentScreen::LogicUpdate(uint32_t timeMs) {
  const uint32_t next = Q7_GenericScreen::LogicUpdate(timeMs);
  // SelectFriends takes no callback, so the end of the picking has to be noticed by asking on each
  // update.
  CheckFacebookSelection();
  if (m_RefreshWatch.Update(this, m_LeaveCallback)) {
    // The pop-up's button leads back; until then nothing on the list can be chosen.
    if (GridList* list = GetRightPanel()) list->SetEnabled(false);
  }
  return next;
}

void Q7_AsyncFindOpponentScreen::CleanUp() {
  // Whatever could still call back is stopped first: the server's callbacks, the refresh watch,
  // the friends refresh and the version query. Only then does the base class clean up.
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  m_RefreshWatch.End();
  m_LeaveCallback.Reset();
  if (Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance()) friends->Cancel();
  m_VersionQuery.reset();
  // Undoes the suspension made in OnFacebookContacts when the screen closes while the picker is
  // still open; otherwise the navigation would be left suspended. It comes before the base
  // clean-up, as it still uses the navigation.
  if (m_WaitingForFacebook) {
    GetNavigation().SetSuspended(false);
    m_WaitingForFacebook = false;
  }
  Q7_GenericScreen::CleanUp();
}

void Q7_AsyncFindOpponentScreen::LeaveAfterFailure() { ReturnToPreviousScreen(); }

// ---- The friends refresh -----------------------------------------------------------------------

void Q7_AsyncFindOpponentScreen::OnFriendsUpdated() {
  // The refresh has answered, well or badly, so the watch ends before any of the returns below; it
  // must not report a failure afterwards.
  m_RefreshWatch.Finish();
  const Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  if (!friends || friends->GetErrorState() != Q7_FriendsMan::kErrorNone) {
    ReturnToPreviousScreen();
    return;
  }
  // A random match asked for keeps the list disabled for good.
  if (m_RandomStarted) return;
  // The whole list comes on first, then single cells go off again. With no friends and no Facebook
  // login, the device contacts, the player search and the random opponent remain.
  if (GridList* list = GetRightPanel()) list->SetEnabled(true);
  if (friends->GetFriendCount() == 0 && m_FriendsOption) m_FriendsOption->Disable();
  if (VunksOSXFacebookWrapper::GetInstance()->GetState() != VunksOSXFacebookWrapper::kLoggedIn && m_FacebookOption)
    m_FacebookOption->Disable();
}

// ---- The platform choices ----------------------------------------------------------------------

bool Q7_AsyncFindOpponentScreen::IsBusy() { return OnlineScreenParts::IsMatchRequestBlocked(); }

void Q7_AsyncFindOpponentScreen::OnDeviceContacts() {
  if (IsBusy()) return;
  if (OSXInput* input = OSXInput::GetInstance()) input->ReleaseMouse();
  AddressBookContacts::GetInstance()->Open();
  // The panel looks the pick up once the picker has closed (on a platform without an address
  // book at once, cancelled).
  if (Q7_FriendSearchMan* panel = GetSearchPanel()) panel->StartContactSearch();
}

void Q7_AsyncFindOpponentScreen::OnFacebookContacts() {
  // The flag keeps a second press from opening the picker again while the first is still being
  // waited for.
  if (m_WaitingForFacebook || IsBusy()) return;
  VunksOSXFacebookWrapper::GetInstance()->SelectFriends();
  // Stays suspended until CheckFacebookSelection sees the picker closed, or until CleanUp if the
  // screen goes first.
  GetNavigation().SetSuspended(true);
  m_WaitingForFacebook = true;
}

void Q7_AsyncFindOpponentScreen::CheckFacebookSelection() {
  if (!m_WaitingForFacebook) return;
  VunksOSXFacebookWrapper* social = VunksOSXFacebookWrapper::GetInstance();
  if (!social->IsSelecting()) {
    // The picker has closed: with a friend chosen, or without one (its back clears the
    // choice), when no look-up follows.
    const XString id = social->GetUserID(1);
    const XString name = social->GetUserName(1);
    // Both are needed to go on: the id is what the server looks up, the name is what the match
    // settings screen receives.
    if (!id.IsEmpty() && !name.IsEmpty()) {
      m_SocialId = id;
      // Valid UTF-8 and cut; the match settings screen escapes its mark-up where it shows it
      // (escaped here as well, a "%" would show doubled there).
      m_OpponentName = TextMan::ReplaceInvalidUtf8(name.c_str());
      // Cut after the repair, so that the limit counts characters of valid text and not stray
      // bytes.
      m_OpponentName.TruncateChars(Q7_AsyncMatchSettingsScreen::kMaxNameChars);
      m_OpponentGuid.AssignText("");
      ServerMan* server = ServerMan::GetInstance();
      // Without a server the slot becomes -1, which the reply handlers test for before they use it
      // to ask for a result.
      m_RequestSlot = server ? server->FindUserGuid(id.c_str(), kExternalIdKind, On(&Self::OnOpponentGuid, this)) : -1;
    }
    GetNavigation().SetSuspended(false);
    m_WaitingForFacebook = false;
  }
  // The picker may have let the mouse go; the game takes it back while it waited.
  if (OSXInput* input = OSXInput::GetInstance()) input->CaptureMouse();
}

// ---- The social look-ups -----------------------------------------------------------------------

void Q7_AsyncFindOpponentScreen::OnOpponentGuid() {
  const ServerMan* server = ServerMan::GetInstance();
  // The order matters: the server and the slot are tested before the slot is used to fetch the
  // result.
  const bool succeeded = server && m_RequestSlot >= 0 && server->GetRequestResult(m_RequestSlot) == kRequestSucceeded;
  const char* reply = succeeded ? server->GetRequestReplyText(m_RequestSlot) : nullptr;
  // A successful request is not enough, because the reply may hold something other than an account
  // id. Such a reply takes the same way as a failure, to the invitation below.
  if (succeeded && Q7_AsyncMatchSettingsScreen::IsOpponentGuid(reply)) {
    // The id is copied out of the reply before m_RequestSlot moves on to the avatar request.
    m_OpponentGuid.AssignText(reply);
    ServerMan* writable = ServerMan::GetInstance();
    // The callback carries the id it was asked for, so that OnOpponentAvatar can tell whether the
    // answer still belongs to the current opponent. There is a server here, since succeeded
    // requires one.
    m_RequestSlot = writable->RequestUserAvatar(m_OpponentGuid.c_str(),
                                                FE::Bind1P(&Self::OnOpponentAvatar, this, m_OpponentGuid));
    return;
  }
  // Only a request that succeeded without naming an account is logged, with the reply's length and
  // not its text; a failed request goes straight to the pop-up.
  if (succeeded)
    ZelLogPrint(kZelLogUnit, kZelLogInfo,
                "Q7_AsyncFindOpponentScreen: the look-up's reply (%u bytes) names no account: invitation offered\n",
                reply ? static_cast<uint32_t>(std::string(reply).size()) : 0u);
  // Only yes has an action; the callback for no stays empty.
  ZelPtr<FrontEndCallback> yes = On(&Self::SendFacebookInvite, this), no;
  FrontendMan::PopUpNotification(this, nullptr, kInviteKey, kYesKey, yes, kNoKey, no, nullptr, nullptr, nullptr, true);
}

void Q7_AsyncFindOpponentScreen::SendFacebookInvite() { VunksOSXFacebookWrapper::GetInstance()->SendInvite(); }

// Last step of the Facebook path. The guid is the one bound when the avatar was requested: if
// player A's answer arrives after the look-up has moved on to player B, A differs from
// m_OpponentGuid and the answer is dropped. Every early return leaves the player on this screen.
void Q7_AsyncFindOpponentScreen::OnOpponentAvatar(XString guid) {
  const ServerMan* server = ServerMan::GetInstance();
  if (!server || m_RequestSlot < 0 || server->GetRequestResult(m_RequestSlot) != kRequestSucceeded) return;
  // Only the avatar of the player looked up last leads on.
  if (!(guid == m_OpponentGuid) || !Q7_AsyncMatchSettingsScreen::IsOpponentGuid(m_OpponentGuid.c_str())) return;
  // A reply without a value (a negative code: no such player) leaves it 0, which no avatar has:
  // the look-up failed, and the player can choose again.
  const float value = server->GetRequestFloat(m_RequestSlot);
  if (value == 0.0f) return;
  // Writes straight into the member that the push below reads; a refused value leaves the earlier
  // ids in place, and the return keeps them from being used.
  if (!SplitAvatarValue(value, m_OpponentAvatars)) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Q7_AsyncFindOpponentScreen: the avatar value is out of range\n");
    return;
  }
  Q7_AsyncMatchSettingsScreen::ScreenStackPush(m_OpponentName, m_OpponentGuid, m_OpponentAvatars[0],
                                               m_OpponentAvatars[1], m_OpponentAvatars[2], -1);
}

// ---- The other choices -------------------------------------------------------------------------

void Q7_AsyncFindOpponentScreen::OnVunksFriends() { Q7_FriendsList::ScreenStackPush(true); }

void Q7_AsyncFindOpponentScreen::OnFindPlayer() {
  // Without a search panel the press does nothing.
  if (GetSearchPanel()) ShowPanel(m_SearchPanelIndex);
}

void Q7_AsyncFindOpponentScreen::OnRandomOpponent() {
  // The query exists only from the end of Initialize until CleanUp, so a press outside that time
  // is ignored.
  if (!m_VersionQuery || m_RandomStarted) return;
  FrontendMan* man = FrontendMan::GetInstance();
  const ZelPtr<FrontEndCallback> newer =
      man ? GenericCallback::ZeroParam<FrontendMan>::Make(&FrontendMan::ShowNewVersionPrompt, man)
          : ZelPtr<FrontEndCallback>();
  // StartRandomMatch stands for two of the three outcomes, so a query that fails does not block
  // the match. Only a newer version holds it back, with the prompt shown instead.
  m_VersionQuery->Request(On(&Self::StartRandomMatch, this), newer, On(&Self::StartRandomMatch, this));
}

void Q7_AsyncFindOpponentScreen::StartRandomMatch() {
  // The flag is set here and not at the press, so several presses may each ask for the version.
  // This test lets only the first answer start a match.
  if (m_RandomStarted) return;
  m_RandomStarted = true;
  if (TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance()) helper->RequestFriendlyMatch(nullptr);
  asyncStyleName.AssignText("");
  // OnFriendsUpdated reads m_RandomStarted for the same purpose: a friends reply that arrives
  // later must not enable the list again.
  if (GridList* list = GetRightPanel()) list->SetEnabled(false);
}
