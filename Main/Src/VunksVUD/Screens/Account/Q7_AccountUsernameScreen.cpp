#include "VunksVUD/Screens/Account/Q7_AccountUsernameScreen.h"

#include <cstring>

#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Account/AccountEntries.h"
#include "VunksVUD/Screens/Account/AccountLayout.h"
#include "VunksVUD/Screens/Account/Q7_AccountEmailScreen.h"
#include "VunksVUD/Screens/Q7_AvatarSelectionPanel.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

ZEL_CLASS_RECORD(Q7_AccountUsernameScreen, "Q7_AccountUsernameScreen", CLSID_Q7_AccountUsernameScreen,
                 &g_VunksVUDUnit, 0);
// Registered under the plain screen: none of the template's layout is made.
XEntityClass Q7_AccountUsernameScreen::s_Class(&s_Q7_AccountUsernameScreen_Record, BaseScreen::StaticClass(),
                                               &ZelFactory<Q7_AccountUsernameScreen>);

namespace {

using Self = Q7_AccountUsernameScreen;
using Zero = GenericCallback::ZeroParam<Self>;

constexpr uint32_t kV = kEdgeAxis_Vertical, kH = kEdgeAxis_Horizontal;
constexpr const char* kFont = "SmallFont";
constexpr const char* kSubFont = "XMinuteFont";
// The front end's colour sets.
constexpr uint32_t kColourDefault = 0, kColourTextButton = 2, kColourStandardIcon = 9, kColourEditNormal = 13,
                   kColourEditInvalid = 14, kColourEditEmpty = 15;
constexpr float kTilt = 0.02f;
constexpr int32_t kNone = kScreenIndex_None;

ZelPtr<FrontEndCallback> On(void (Self::*fn)(), Self* screen) { return Zero::Make(fn, screen); }

void Tilted(BaseScreenControlStruct& record) {
  record.rotationMin = -kTilt;
  record.rotationMax = kTilt;
}

void Upright(BaseScreenControlStruct& record) { record.rotationMin = record.rotationMax = 0.0f; }

}  // namespace

Q7_AccountUsernameScreen::Q7_AccountUsernameScreen() = default;

Q7_AccountUsernameScreen::~Q7_AccountUsernameScreen() {
  m_ProfileButton.Reset();
  m_UserEntry.Reset();
  // The copy may hold the signed-in account's token.
  ServerMan::Wipe(&m_Record, sizeof m_Record);
}

void Q7_AccountUsernameScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<Q7_AccountUsernameScreen>(CLSID_Q7_AccountUsernameScreen, kName, true);
}

void Q7_AccountUsernameScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kSignInKey, kUserNameHintKey, kHeaderKey, kContactingKey, kExitKey}) keys.emplace_back(key);
  Q7_AvatarSelectionPanel::CollectTextKeys(keys);
}

// ---- Task operations ---------------------------------------------------------------------------

void Q7_AccountUsernameScreen::Initialize() {
  m_State = kStateInitialising;
  BaseScreen::Initialize();
  // The social account's id and type stay as the service holds them.
  if (const ServerMan* server = ServerMan::GetInstance()) (void)server->GetAccountRecord(m_Record);
  SetBackCallback(On(&Self::OnBack, this));
  CreateScreenLayout();
  m_State = kStateReady;
  SetupNavigation();
}

uint32_t Q7_AccountUsernameScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  if (!m_Waiting) return 20;
  ServerMan* server = ServerMan::GetInstance();
  if (!server) return 20;
  server->ShowQueuedPopup();
  const uint32_t state = server->GetLoginState();
  if (state == static_cast<uint32_t>(ServerMan::kLoginStateSignedOut)) {
    OnErrorExit();
  } else if (state == static_cast<uint32_t>(ServerMan::kLoginStateSignedIn)) {
    // Cleared first: the result is taken once for each "SignIn".
    m_Waiting = 0;
    OnLoginResult();
  }
  return 20;
}

void Q7_AccountUsernameScreen::CleanUp() {
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  UnblockBackKey();
  BaseScreen::CleanUp();
}

void Q7_AccountUsernameScreen::SetupNavigation() {
  BaseScreen::SetupNavigation();
  ControlNavigationMap& nav = GetNavigation();
  for (const char* name : {kSignInName, kProfileName, kUserEntryName}) nav.AddEntry(name);
  nav.SetLinks(kSignInName, "UDL", kUserEntryName, kBackName, kBackName);
  nav.SetLinks(kProfileName, "DL", kUserEntryName, kBackName);
  nav.SetLinks(kUserEntryName, "UDDL", kProfileName, kSignInName, kBackName, kBackName);
  nav.SetLinks(kBackName, "UUR", kSignInName, kUserEntryName, kSignInName);
  nav.SetShortcutButton(kBackName, 2);
  nav.SetSelected(kSignInName);
}

// ---- Layout ------------------------------------------------------------------------------------

namespace {

using AccountLayout::EdgeRow;

// The new-account screen's box, a third of the screen's height in from each side.
constexpr EdgeRow kBoxEdges[] = {
    {"BackgroundTop", "TOP", "TOP", "BOTTOM", -0.12f, kV},
    {"BackgroundBot", "BOTTOM", "TOP", "BOTTOM", 0.19f, kV},
    {"BackgroundLeft", "LEFT", "TOP", "BOTTOM", 0.3333333f, kH},
    {"BackgroundRight", "RIGHT", "TOP", "BOTTOM", -0.3333333f, kH},
};

// "SignIn" on the box's bottom edge and wider than the box's avatar, and the avatar centred
// under the header with the entry below it (the connecting panel's edges are the account
// layout's).
constexpr EdgeRow kScreenEdges[] = {
    {"signInLeft", "BackgroundLeft", "BackgroundLeft", "BackgroundRight", 0.2f, kH},
    {"signInRight", "BackgroundRight", "BackgroundLeft", "BackgroundRight", -0.2f, kH},
    {"signInTop", "BackgroundBot", "BackgroundTop", "BackgroundBot", 0.08474576f, kV},
    {"signInBot", "BackgroundBot", "BackgroundTop", "BackgroundBot", -0.08474576f, kV},
    {"avatarLeft", "BackgroundLeft", "BackgroundLeft", "BackgroundRight", 0.1818182f, kH},
    {"avatarRight", "BackgroundRight", "BackgroundLeft", "BackgroundRight", -0.1818182f, kH},
    {"avatarTop", "BackgroundTop", "BackgroundTop", "BackgroundBot", -0.2352941f, kV},
    {"avatarBot", "avatarTop", "BackgroundTop", "BackgroundBot", -0.2857143f, kV},
    {"usernameTop", "avatarBot", "BackgroundTop", "BackgroundBot", -0.05649718f, kV},
    {"usernameBot", "usernameTop", "BackgroundTop", "BackgroundBot", -0.1694915f, kV},
    {"headerTop", "Main_AL_Logo_Bottom", "signInTop", "signInBot", -0.1666667f, kV},
    {"headerBot", "avatarTop", "signInTop", "signInBot", 0.1666667f, kV},
};

}  // namespace

void Q7_AccountUsernameScreen::CreateEdges() {
  // The box, then the padding, inner and logo edges the account pages share: the logo
  // straddles the box's top edge.
  AccountLayout::MakeEdges(kBoxEdges, m_Edges);
  AccountLayout::MakeEdges(AccountLayout::kInnerEdges, m_Edges);
  AccountLayout::MakeEdges(kScreenEdges, m_Edges);
  AccountLayout::MakeEdges(AccountLayout::kConnectingEdges, m_Edges);
}

void Q7_AccountUsernameScreen::CreateScreenLayout() {
  CreateEdges();

  ScreenControlStruct_Box box;
  box.name = kBackingBoxName;
  box.screenIndex = kScreenIndex_Root;
  box.SetEdges("BackgroundTop", "BackgroundBot", "BackgroundLeft", "BackgroundRight");
  box.colourSet = kColourDefault;
  box.sceneBin = 26;
  Tilted(box);
  (void)AddControl(&box);

  static const int32_t kLogoFrames[] = {kLogoGraphic};
  ScreenControlStruct_StaticGraphic logo;
  logo.name = kLogoName;
  logo.screenIndex = kScreenIndex_Root;
  logo.SetEdges("Main_AL_Logo_Top", "Main_AL_Logo_Bottom", "Main_AL_Logo_Left", "Main_AL_Logo_Right");
  logo.graphicIds = kLogoFrames;
  logo.graphicCount = 1;
  logo.colourSet = kColourStandardIcon;
  logo.sceneBin = 28;
  Upright(logo);
  (void)AddControl(&logo);

  ScreenControlStruct_IconTextButton signIn;
  signIn.name = kSignInName;
  signIn.screenIndex = kScreenIndex_Root;
  signIn.SetEdges("signInTop", "signInBot", "signInLeft", "signInRight");
  signIn.text = kSignInKey;
  signIn.lookUp = 1;
  signIn.textSizeEdge = kFont;
  signIn.colourSet = kColourTextButton;
  signIn.sceneBin = 27;
  signIn.iconGraphicId = kSignInGraphic;
  signIn.iconPlacement = 1;
  signIn.callback = On(&Self::OnSignIn, this);
  Upright(signIn);
  (void)AddControl(&signIn);

  // The initial avatar, drawn among the unlocked ones as the new-account screen draws it: it
  // replaces the one the record came with.
  m_Record.Avatar[0] = PickRandomAvatarId(Q7_AccountEmailScreen::kAvatarTag, GetAvatarCount());
  const uint32_t row = static_cast<uint32_t>(FindAvatarIndex(m_Record.Avatar[0]));
  ScreenControlStruct_Avatar avatar;
  avatar.name = kProfileName;
  avatar.screenIndex = kScreenIndex_Root;
  avatar.SetEdges("avatarTop", "avatarBot", "avatarLeft", "avatarRight");
  SetAvatarLayers(avatar, row);
  avatar.colourSet = kColourDefault;
  avatar.sceneBin = 29;
  avatar.boxStyle = 0;
  avatar.callback = On(&Self::OnProfileButton, this);
  Tilted(avatar);
  m_ProfileButton = ZelPtr<Q7_AvatarIcon>(Q7_AvatarIcon::Cast(AddControl(&avatar).Get()));

  // The name is the social account's: it goes through the entries' rule like a typed one, and
  // the record keeps what the entry took.
  const std::string name(m_Record.UserName, strnlen(m_Record.UserName, sizeof m_Record.UserName));
  ScreenControlStruct_TextEntry entry;
  entry.name = kUserEntryName;
  entry.screenIndex = kScreenIndex_Root;
  entry.SetEdges("usernameTop", "usernameBot", "signInLeft", "signInRight");
  entry.initialText = name.c_str();
  entry.placeholder = kUserNameHintKey;
  entry.placeholderIsKey = 1;
  entry.textSizeEdge = kFont;
  entry.subTextSizeEdge = kSubFont;
  entry.colourSet = kColourEditNormal;
  entry.placeholderColourSet = kColourEditEmpty;
  entry.invalidColourSet = kColourEditInvalid;
  entry.sceneBin = 28;
  entry.options = kUserEntryOptions;
  entry.justification = 4;
  AccountEntries::ApplyRule(entry, AccountEntries::Field::kUserName);
  entry.changeCallback = On(&Self::OnUserNameChanged, this);
  entry.doneCallback = On(&Self::OnUserNameDone, this);
  Tilted(entry);
  m_UserEntry = ZelPtr<Q7_TextEntry>(Q7_TextEntry::Cast(AddControl(&entry).Get()));
  TakeUserName();

  ScreenControlStruct_StaticText header;
  header.name = kHeaderName;
  header.screenIndex = kScreenIndex_Root;
  header.SetEdges("headerTop", "headerBot", "signInLeft", "signInRight");
  header.text = kHeaderKey;
  header.lookUp = 1;
  header.textSizeEdge = kFont;
  header.colourSet = kColourTextButton;
  header.sceneBin = 27;
  Upright(header);
  (void)AddControl(&header);

  CreateConnectingPanel();
}

void Q7_AccountUsernameScreen::CreateConnectingPanel() { m_ConnectingPanel = AccountLayout::AddConnectingPanel(*this); }

void Q7_AccountUsernameScreen::ShowAvatar(uint32_t row) {
  Q7_AvatarIcon* icon = m_ProfileButton.Get();
  if (!icon) return;
  SetAvatarLayers(*icon, row);
}

// ---- The entry ---------------------------------------------------------------------------------

void Q7_AccountUsernameScreen::TakeUserName() {
  const Q7_TextEntry* entry = m_UserEntry.Get();
  (void)AccountEntries::CopyToField(m_Record.UserName, sizeof m_Record.UserName,
                                    entry ? entry->GetText().c_str() : "");
}

void Q7_AccountUsernameScreen::OnUserNameChanged() {
  if (Q7_TextEntry* entry = m_UserEntry.Get()) entry->SetValid(true);
}

void Q7_AccountUsernameScreen::OnUserNameDone() { TakeUserName(); }

// ---- Signing in --------------------------------------------------------------------------------

void Q7_AccountUsernameScreen::BlockBackKey() {
  FrontendMan* man = FrontendMan::GetInstance();
  UnblockBackKey();
  // Bound to a callback that does nothing: the front end refuses a handler without one.
  m_BlockingBackHandler = man ? man->PushBackHandler(On(&Self::IgnoreBackKey, this)) : -1;
}

void Q7_AccountUsernameScreen::UnblockBackKey() { AccountLayout::RemoveBackHandler(m_BlockingBackHandler); }

void Q7_AccountUsernameScreen::OnSignIn() {
  if (m_State != kStateReady) return;
  ServerMan* server = ServerMan::GetInstance();
  if (!server) return;
  // What the entry holds now, also when its edit has not ended yet.
  TakeUserName();
  std::memset(m_Record.Phone, 0, sizeof m_Record.Phone);
  if (m_ConnectingPanel != kNone) ShowPanel(m_ConnectingPanel);
  // The record carries the name typed and the avatar chosen; the sign-in sends both.
  server->SetAccountRecord(m_Record);
  (void)server->SignIn();
  m_Waiting = 1;
  m_State = kStateSigningIn;
  BlockBackKey();
}

void Q7_AccountUsernameScreen::OnLoginResult() {
  const ServerMan* server = ServerMan::GetInstance();
  const bool valid = server && server->GetAccountRecord(m_Record);
  if (valid) {
    if (SaveDictionaryStore* store = SaveDictionaryStore::GetInstance()) {
      store->SetBool(SaveDictionaryStore::kSettingsDictionary, kSeenCloudSaveKey, false, true);
      store->SetBool(SaveDictionaryStore::kSettingsDictionary, kSeenCloudSaveKey, false, false);
    }
    UnblockBackKey();
    ReturnToPreviousScreen();
    return;
  }
  ZelPtr<FrontEndCallback> exit = On(&Self::OnErrorExit, this), none;
  // The messages of the new-account screen, by the web service's codes.
  FrontendMan::PopUpNotification(this, nullptr, Q7_AccountEmailScreen::ErrorKeyFor(m_Record.ResultCode), kExitKey,
                                 exit, nullptr, none, nullptr, nullptr, nullptr, true);
}

void Q7_AccountUsernameScreen::OnErrorExit() {
  if (m_ConnectingPanel != kNone) HidePanel(m_ConnectingPanel);
  m_State = kStateReady;
  m_Waiting = 0;
  UnblockBackKey();
}

void Q7_AccountUsernameScreen::OnBack() {
  // While waiting the blocking handler takes the key; a back that got through anyway is ignored.
  if (m_Waiting || m_State != kStateReady) return;
  if (ServerMan* server = ServerMan::GetInstance()) {
    // Nothing was sent: the social account and the waiting state go, so that the screens below
    // see no sign-in running.
    server->ClearExternalAccount();
    server->SetLoginState(ServerMan::kLoginStateSignedOut);
  }
  ReturnToPreviousScreen();
}

// ---- The avatar panel --------------------------------------------------------------------------

void Q7_AccountUsernameScreen::OnProfileButton() { OpenAvatarPanel(); }

void Q7_AccountUsernameScreen::OpenAvatarPanel() {
  if (m_AvatarPanel != kNone) return;
  PanelStruct_AvatarSelection record;
  record.name = kAvatarPanelName;
  record.chosenCallback = On(&Self::OnAvatarChosen, this);
  record.closedCallback = On(&Self::OnAvatarPanelClosed, this);
  record.ownBackButton = 1;
  record.removeWhenHidden = 1;
  m_AvatarPanel = AddPanelToScreen<Q7_AvatarSelectionPanel>(record);
  if (m_AvatarPanel != kNone) ShowPanel(m_AvatarPanel);
}

void Q7_AccountUsernameScreen::OnAvatarChosen() {
  auto* panel = dynamic_cast<Q7_AvatarSelectionPanel*>(GetPanel(m_AvatarPanel));
  if (!panel) {
    // Already gone: the button opens a new one.
    m_AvatarPanel = kNone;
    return;
  }
  const int32_t index = panel->GetChosenIndex();
  if (index >= 0) {
    m_Record.Avatar[0] = GetAvatarId(static_cast<uint32_t>(index));
    ShowAvatar(static_cast<uint32_t>(index));
  }
  HidePanel(m_AvatarPanel);
  m_AvatarPanel = kNone;
}

void Q7_AccountUsernameScreen::OnAvatarPanelClosed() {
  if (m_AvatarPanel == kNone) return;
  HidePanel(m_AvatarPanel);
  m_AvatarPanel = kNone;
}
