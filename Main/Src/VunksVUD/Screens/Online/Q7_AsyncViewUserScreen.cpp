/*
 * Shows the page of one other player, with their name, their avatar and buttons to add them as a
 * friend, block them or invite them to a match. ScreenStackPush stores the name and id in a stack
 * entry, whose Prepare hands them to the screen; that has to happen before Initialize, which
 * builds the controls from them. The avatar is requested there and filled in later by a callback.
 * Adding and blocking are asynchronous too: m_Watch lets one run at a time and is driven by
 * LogicUpdate. CleanUp withdraws whatever is still pending before the controls are released.
 */
#include "VunksVUD/Screens/Online/Q7_AsyncViewUserScreen.h"

#include <cmath>

#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/Q7_FriendsMan.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Online/Q7_AsyncMatchSettingsScreen.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(Q7_AsyncViewUserScreen, "Q7_AsyncViewUserScreen", CLSID_Q7_AsyncViewUserScreen, &g_VunksVUDUnit,
                 0);
XEntityClass Q7_AsyncViewUserScreen::s_Class(&s_Q7_AsyncViewUserScreen_Record, Q7_GenericScreen::StaticClass(),
                                             &ZelFactory<Q7_AsyncViewUserScreen>);

namespace {

using Self = Q7_AsyncViewUserScreen;
// Controls that this page does not create itself; their names are needed only to link them to its
// own buttons.
constexpr const char* kBack = "BackButton";
constexpr const char* kNotification = "NotificationButton";
constexpr const char* kFont = "SmallFont";

ZelPtr<FrontEndCallback> On(void (Self::*fn)(), Self* screen) { return GenericCallback::ZeroParam<Self>::Make(fn, screen); }

// A missing window gives an empty name, which SetupNavigation uses as its sign to leave that
// button out.
const char* NameOf(const BaseWindow* window) { return window ? window->GetName().c_str() : ""; }

}  // namespace

// ---- The screen-stack entry --------------------------------------------------------------------

void Q7_AsyncViewUserScreen::Entry::Prepare(BaseScreen* screen) {
  // A screen of any other class is left untouched.
  if (auto* page = dynamic_cast<Self*>(screen)) page->SetArguments(m_DisplayText, m_Guid);
}

// ---- Class -------------------------------------------------------------------------------------

Q7_AsyncViewUserScreen::Q7_AsyncViewUserScreen() = default;

Q7_AsyncViewUserScreen::~Q7_AsyncViewUserScreen() = default;

// The entry has to be pushed first, because ShowTopScreen then shows whatever is on top. Without a
// front end nothing happens.
void Q7_AsyncViewUserScreen::ScreenStackPush(const XString& displayText, const XString& guid) {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  man->PushScreenStack(new Entry(displayText, guid));
  man->ShowTopScreen();
}

void Q7_AsyncViewUserScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kTitleKey, kAddKey, kBlockKey, kInviteKey}) keys.emplace_back(key);
  // The watch's own message can come up over this page, so its texts are collected along with the
  // page's.
  keys.emplace_back(FriendsActionWatch::kFailedMessageKey);
  keys.emplace_back(FriendsActionWatch::kFailedButtonKey);
}

bool Q7_AsyncViewUserScreen::SplitAvatarValue(float value, uint32_t ids[3]) {
  // Only a value that names three bytes is an avatar; a conversion of anything else would be
  // undefined or name an avatar nobody chose.
  if (!std::isfinite(value) || value < 0.0f || value > static_cast<float>(kMaxAvatarValue)) return false;
  // The service delivers the number as a float, so a fraction such as 5.5 can arrive and is turned
  // down here.
  if (std::floor(value) != value) return false;
  const auto v = static_cast<uint32_t>(value);
  // The lowest byte comes first: 197121, which is 0x030201, gives the ids 1, 2 and 3. The array is
  // written only on success.
  for (uint32_t i = 0; i < 3; ++i) ids[i] = (v >> (8 * i)) & 0xFFu;
  return true;
}

void Q7_AsyncViewUserScreen::SetArguments(const XString& displayText, const XString& guid) {
  // Invalid bytes are replaced before the cut, so that the limit counts whole characters of valid
  // text. The stored name is still unescaped; Initialize escapes it for display.
  XString cut = TextMan::ReplaceInvalidUtf8(displayText.c_str());
  cut.TruncateChars(kMaxNameChars);
  m_UserName = cut;
  m_Guid = guid;
}

Q7_StaticText* Q7_AsyncViewUserScreen::GetNameText() const { return Q7_StaticText::Cast(m_NameText.Get()); }

Q7_AvatarIcon* Q7_AsyncViewUserScreen::GetAvatar() const { return Q7_AvatarIcon::Cast(m_Avatar.Get()); }

// A button that was never made counts as disabled, so callers need no null test of their own.
bool Q7_AsyncViewUserScreen::IsEnabled(const BaseWindow* window) {
  return window && !window->HasFlag(BaseWindow::kFlagDisabled, true);
}

// ---- Initialize --------------------------------------------------------------------------------

void Q7_AsyncViewUserScreen::Initialize() {
  Q7_GenericScreen::Initialize();
  CreateTitle(false, 1);
  SetTitleText(kTitleKey, true);

  // The box spans the right-hand column's upper button rows.
  const char* top = ScreenEdgeManager::GetEdgeName(GetSlot(kBoxTopSlot).top);
  // The upper slot gives the box its top and right edges, the lower slot its bottom and left ones.
  const char* right = ScreenEdgeManager::GetEdgeName(GetSlot(kBoxTopSlot).right);
  const char* bottom = ScreenEdgeManager::GetEdgeName(GetSlot(kBoxBottomSlot).bottom);
  const char* left = ScreenEdgeManager::GetEdgeName(GetSlot(kBoxBottomSlot).left);
  ScreenControlStruct_Box box;
  box.name = kBoxName;
  box.SetEdges(top, bottom, left, right);
  m_UserBox = AddControl(&box);

  // The negative share goes down from the top: the name gets that part of the box and the avatar
  // the rest. The member holds the edge for as long as the controls are bound to it.
  m_NameBottom =
      EdgeRelativeOffset::FindOrCreateBetweenNamed(kNameBottomEdge, top, top, bottom, -kNameShare, kEdgeAxis_Vertical);
  // The name is the player's own text: never a key, its mark-up escaped.
  const XString shown = Q7_AsyncMatchSettingsScreen::ShownName(m_UserName.c_str());
  ScreenControlStruct_StaticText name;
  name.name = kNameName;
  name.text = shown.c_str();
  name.lookUp = 0;
  name.textSizeEdge = kFont;
  name.sceneBin = kInnerLayer;
  name.SetEdges(top, kNameBottomEdge, left, right);
  m_NameText = AddControl(&name);

  ScreenControlStruct_Avatar avatar;
  avatar.name = kAvatarName;
  // The cross stands in until OnAvatarReceived has a picture, and stays if none comes.
  avatar.layerGraphics[0] = kCrossGraphic;
  avatar.layerGraphics[1] = avatar.layerGraphics[2] = kBlankGraphic;
  avatar.boxStyle = 0;
  avatar.sceneBin = kInnerLayer;
  avatar.SetEdges(kNameBottomEdge, bottom, left, right);
  m_Avatar = AddControl(&avatar);

  m_AddButton = AddTextButton(kAddKey, kAddSlot, 1, On(&Self::OnAddFriend, this), true);
  m_BlockButton = AddTextButton(kBlockKey, kBlockSlot, 1, On(&Self::OnBlockUser, this), true);
  m_InviteButton = AddTextButton(kInviteKey, kInviteSlot, 1, On(&Self::OnInvite, this), true);

  Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  // Done while the page is being built, before any of its buttons can register a callback of its
  // own.
  if (friends) friends->ResetCallbacks();
  SetBackCallback(GenericCallback::ZeroParam<BaseScreen>::Make(&BaseScreen::ReturnToPreviousScreen, this));

  if (!friends || friends->GetErrorState() != Q7_FriendsMan::kErrorNone) {
    // The lists cannot be trusted: the page goes back at its first update (not from inside the
    // screen's own building, which the front end is still doing).
    m_LeaveAtOnce = true;
  } else {
    // The returned number is the request's slot, by which OnAvatarReceived finds the answer; a
    // negative one means that no request is pending.
    if (ServerMan* server = ServerMan::GetInstance())
      m_AvatarRequest = server->RequestUserAvatar(m_Guid.c_str(), On(&Self::OnAvatarReceived, this));
    if (friends->IsFriend(m_Guid.c_str()) && m_AddButton) m_AddButton->SetFlag(BaseWindow::kFlagDisabled, true);
  }
  // Has to come last, as it reads the button members and whether the add button is disabled.
  SetupNavigation();
}

// ---- Task operations ---------------------------------------------------------------------------

uint32_t Q7_AsyncViewUserScreen::LogicUpdate(uint32_t timeMs) {
  Q7_GenericScreen::LogicUpdate(timeMs);
  if (m_LeaveAtOnce) {
    // Cleared before leaving, so that a further update does not go back a second time.
    m_LeaveAtOnce = false;
    ReturnToPreviousScreen();
    return 20;
  }
  m_Watch.Update(this);
  return 20;
}

void Q7_AsyncViewUserScreen::CleanUp() {
  Q7_GenericScreen::CleanUp();
  // The callbacks point at this screen, so they are withdrawn before its members are cleared, and
  // a late answer cannot reach a page that is gone.
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  m_Watch.End();
  if (Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance()) friends->Cancel();
  m_AvatarRequest = -1;
  m_UserBox.Reset();
  m_NameText.Reset();
  m_Avatar.Reset();
  m_AddButton.Reset();
  m_BlockButton.Reset();
  m_InviteButton.Reset();
  // The edge is let go only after the controls placed by it have been released.
  m_NameBottom = EdgeId();
}

void Q7_AsyncViewUserScreen::SetupNavigation() {
  BaseScreen::SetupNavigation();
  const char* add = NameOf(m_AddButton.Get());
  const char* block = NameOf(m_BlockButton.Get());
  const char* invite = NameOf(m_InviteButton.Get());
  ControlNavigationMap& nav = GetNavigation();
  nav.AddEntry(kNotification);
  for (const char* name : {add, block, invite})
    if (*name) nav.AddEntry(name);
  // Each letter is the direction to the name in the same position: down leads to the back button,
  // right to add, block or invite, in that order. A missing button appears as an empty name.
  nav.SetLinks(kNotification, "DRRR", kBack, add, block, invite);
  if (*add) nav.SetLinks(add, "DDL", block, invite, kNotification);
  if (*block) nav.SetLinks(block, "UDL", add, invite, kBack);
  if (*invite) nav.SetLinks(invite, "UUL", block, add, kBack);
  nav.SetLinks(kBack, "URRR", kNotification, invite, block, add);
  // The selection starts on add friend, or on invite when the player is a friend already and add
  // is disabled.
  nav.SetSelected(IsEnabled(m_AddButton.Get()) ? add : invite);
}

// ---- Handlers ----------------------------------------------------------------------------------

void Q7_AsyncViewUserScreen::OnAvatarReceived() {
  const ServerMan* server = ServerMan::GetInstance();
  if (!server || m_AvatarRequest < 0) return;
  // The slot is taken over and the member cleared before the answer is read, so a repeated call
  // finds no pending request and returns.
  const int32_t slot = m_AvatarRequest;
  m_AvatarRequest = -1;
  if (server->GetRequestResult(slot) != 1) return;
  // The slot's value stays 0 when the service answered without one (a negative code, no such
  // player): no avatar has id 0, so that is no answer either and the cross stays.
  const float value = server->GetRequestFloat(slot);
  if (value == 0.0f) return;
  uint32_t ids[3];
  if (!SplitAvatarValue(value, ids)) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "Q7_AsyncViewUserScreen: the avatar value is no avatar: ignored\n");
    return;
  }
  // Kept for OnInvite, which passes all three on; until an avatar has arrived they hold their
  // initial values.
  for (uint32_t i = 0; i < 3; ++i) m_AvatarIds[i] = ids[i];
  // An id the table lacks gives index -1: the table's no-avatar pictures.
  const auto row = static_cast<uint32_t>(FindAvatarIndex(static_cast<uint8_t>(ids[0])));
  // Only the first id chooses the pictures. The icon may be missing, and the ids are kept even
  // then.
  if (Q7_AvatarIcon* icon = GetAvatar()) {
    SetAvatarLayers(*icon, row);
  }
}

// Treats all three buttons alike, so a caller that enables them has to disable the add button
// again for a friend.
void Q7_AsyncViewUserScreen::SetButtonsEnabled(bool enabled) {
  for (BaseWindow* button : {m_AddButton.Get(), m_BlockButton.Get(), m_InviteButton.Get()})
    if (button) button->SetFlag(BaseWindow::kFlagDisabled, !enabled);
}

void Q7_AsyncViewUserScreen::BeginWait() {
  // Only the buttons usable now are disabled for the wait, so that a failure brings back just
  // those (an add button disabled for a friend stays so).
  const auto usable = [](const ZelPtr<BaseWindow>& button) { return IsEnabled(button.Get()) ? button.Get() : nullptr; };
  // An unusable button is passed as null. For a friend the list is null, block and invite, so a
  // failed block brings back just those two.
  m_Watch.Begin({usable(m_AddButton), usable(m_BlockButton), usable(m_InviteButton)});
}

void Q7_AsyncViewUserScreen::OnAddFriend() {
  Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  // A second press during a running action is dropped, so two requests never overlap.
  if (!friends || m_Watch.IsWaiting() || !IsEnabled(m_AddButton.Get())) return;
  // The wait begins before the request is sent, so a callback that came at once would already find
  // it running.
  BeginWait();
  friends->AddFriend(m_Guid.c_str(), On(&Self::OnAddFriendDone, this));
}

void Q7_AsyncViewUserScreen::OnAddFriendDone() {
  // The wait ends on an error as well; otherwise IsWaiting would go on holding back every button
  // of the page.
  m_Watch.Finish();
  const Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  if (!friends || friends->GetErrorState() != Q7_FriendsMan::kErrorNone) return;
  // The order matters: this enables all three buttons, and the add button is then disabled again.
  SetButtonsEnabled(true);
  // The player is a friend now.
  if (m_AddButton) m_AddButton->SetFlag(BaseWindow::kFlagDisabled, true);
}

void Q7_AsyncViewUserScreen::OnBlockUser() {
  Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  if (!friends || m_Watch.IsWaiting() || !IsEnabled(m_BlockButton.Get())) return;
  BeginWait();
  friends->BlockPlayer(m_Guid.c_str(), On(&Self::OnBlockUserDone, this));
}

// On an error the page stays open. After a success it closes, so the buttons need no enabling.
void Q7_AsyncViewUserScreen::OnBlockUserDone() {
  m_Watch.Finish();
  const Q7_FriendsMan* friends = Q7_FriendsMan::GetInstance();
  if (!friends || friends->GetErrorState() != Q7_FriendsMan::kErrorNone) return;
  // The blocked player is no longer offered.
  ReturnToPreviousScreen();
}

void Q7_AsyncViewUserScreen::OnInvite() {
  if (m_Watch.IsWaiting()) return;
  // Opens the match settings and sends no request itself. The name goes over unescaped, and the
  // casts lose nothing, since SplitAvatarValue limits each received id to one byte.
  Q7_AsyncMatchSettingsScreen::ScreenStackPush(m_UserName, m_Guid, static_cast<uint8_t>(m_AvatarIds[0]),
                                               static_cast<uint8_t>(m_AvatarIds[1]),
                                               static_cast<uint8_t>(m_AvatarIds[2]), -1);
}
