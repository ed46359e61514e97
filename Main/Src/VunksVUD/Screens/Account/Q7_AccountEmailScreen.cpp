/*
 * Runs the form that registers a new account. Initialize builds the edges, controls and navigation
 * and then accepts input; edits update how the entries look and are copied into m_Record when they
 * end. OnSignIn copies all entries again, checks them and sends the record, with the connecting
 * panel up and the back key blocked. OnRegisterResult either leaves the screen or shows an error,
 * whose button makes the form usable again. m_State ties this together: sign-in and back work only
 * in the ready state, and a result counts only while registering.
 */
#include "VunksVUD/Screens/Account/Q7_AccountEmailScreen.h"

#include <cstring>

#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Account/AccountEntries.h"
#include "VunksVUD/Screens/Account/AccountLayout.h"
#include "VunksVUD/Screens/Q7_AvatarSelectionPanel.h"
#include "VunksVUD/Screens/Q7_CreditsScreen.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/ColourSets.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_AvatarIcon.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/XString.h"

ZEL_CLASS_RECORD(Q7_AccountEmailScreen, "Q7_AccountEmailScreen", CLSID_Q7_AccountEmailScreen, &g_VunksVUDUnit, 0);
// Registered under the plain screen: none of the template's layout is made.
XEntityClass Q7_AccountEmailScreen::s_Class(&s_Q7_AccountEmailScreen_Record, BaseScreen::StaticClass(),
                                            &ZelFactory<Q7_AccountEmailScreen>);

namespace {

using Self = Q7_AccountEmailScreen;
using Zero = GenericCallback::ZeroParam<Self>;
using AccountLayout::EdgeRow;
using AccountEntries::Field;
using AccountLayout::NewAccountEntry;

constexpr uint32_t kV = kEdgeAxis_Vertical, kH = kEdgeAxis_Horizontal;
constexpr const char* kFont = "SmallFont";
constexpr uint32_t kColourStandardIcon = 9;

// The callback is made with the bare screen pointer, so whoever holds one must drop it before the
// screen goes; CleanUp sees to that for the server.
ZelPtr<FrontEndCallback> On(void (Self::*fn)(), Self* screen) { return Zero::Make(fn, screen); }

void Upright(BaseScreenControlStruct& record) { record.rotationMin = record.rotationMax = 0.0f; }

// The form's edges after the box's and the logo's: the button across the box's bottom edge, the
// account column on the left, the avatar with the user name under it on the right, and the
// headers (the connecting panel's edges are the account layout's).
const EdgeRow kFormEdges[] = {
    {"signInLeft", "BackgroundLeft", "BackgroundLeft", "BackgroundRight", 0.2777778f, kH},
    {"signInRight", "BackgroundRight", "BackgroundLeft", "BackgroundRight", -0.2777778f, kH},
    {"signInTop", "BackgroundBot", "BackgroundTop", "BackgroundBot", 0.08474576f, kV},
    {"signInBot", "BackgroundBot", "BackgroundTop", "BackgroundBot", -0.08474576f, kV},
    {"centerEdge", "BackgroundLeft", "BackgroundLeft", "BackgroundRight", 0.5f, kH},
    {"avatarLeft", "centerEdge", "centerEdge", "BackgroundRight", 0.125f, kH},
    {"avatarRight", "BackgroundRight", "centerEdge", "BackgroundRight", -0.125f, kH},
    {"avatarTop", "BackgroundTop", "BackgroundTop", "BackgroundBot", -0.2222222f, kV},
    {"avatarBot", "avatarTop", "BackgroundTop", "BackgroundBot", -0.2857143f, kV},
    {"usernameTop", "avatarBot", "BackgroundTop", "BackgroundBot", -0.05649718f, kV},
    {"usernameBot", "usernameTop", "BackgroundTop", "BackgroundBot", -0.1694915f, kV},
    {"avatarCentre", "avatarLeft", "avatarLeft", "avatarRight", 0.5f, kH},
    {"usernameLeft", "avatarCentre", "signInLeft", "signInRight", -0.5f, kH},
    {"usernameRight", "avatarCentre", "signInLeft", "signInRight", 0.5f, kH},
    {"emailLeft", "BackgroundLeft", "usernameRight", "BackgroundRight", 1.0f, kH},
    {"emailBot", "avatarTop", "usernameTop", "usernameBot", -1.0f, kV},
    {"passwordTop", "emailBot", "usernameTop", "usernameBot", -0.3333333f, kV},
    {"passwordBot", "passwordTop", "usernameTop", "usernameBot", -1.0f, kV},
    {"passwordConfirmTop", "passwordBot", "usernameTop", "usernameBot", -0.3333333f, kV},
    {"passwordConfirmBot", "passwordConfirmTop", "usernameTop", "usernameBot", -1.0f, kV},
    {"headerTop", "Main_AL_Logo_Bottom", "usernameTop", "usernameBot", -0.1666667f, kV},
    {"headerBot", "avatarTop", "usernameTop", "usernameBot", 0.1666667f, kV},
};

// Both headers stand between the same top and bottom edges, so they line up, and differ in name,
// text and sides.
ScreenControlStruct_StaticText Header(const char* name, const char* key, const char* left, const char* right) {
  ScreenControlStruct_StaticText t;
  t.name = name;
  t.screenIndex = kScreenIndex_Root;
  t.SetEdges("headerTop", "headerBot", left, right);
  t.text = key;
  t.lookUp = 1;
  t.textSizeEdge = kFont;
  t.colourSet = kColourSet_TextButton;
  t.sceneBin = 27;
  Upright(t);
  return t;
}

// A missing entry counts as empty text, so copying from it clears the field instead of leaving an
// old value there.
const char* TextOf(const Q7_TextEntry* entry) { return entry ? entry->GetText().c_str() : ""; }

}  // namespace

Q7_AccountEmailScreen::Q7_AccountEmailScreen() = default;

Q7_AccountEmailScreen::~Q7_AccountEmailScreen() {
  m_ProfileButton.Reset();
  m_UserEntry.Reset();
  m_ConfirmEntry.Reset();
  m_PasswordEntry.Reset();
  m_EmailEntry.Reset();
  m_SignInButton.Reset();
  m_Logo.Reset();
  m_BackingBox.Reset();
  // The copy may hold the typed password or the new account's token.
  ServerMan::Wipe(&m_Record, sizeof m_Record);
  // The confirmation is a second copy of the password outside the record. Both are wiped here,
  // since CleanUp empties the entries but not these members.
  ServerMan::Wipe(m_Confirm, sizeof m_Confirm);
}

void Q7_AccountEmailScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<Q7_AccountEmailScreen>(CLSID_Q7_AccountEmailScreen, kName, true);
}

// Appends to keys without clearing it. A text key newly used by this screen has to be added to the
// list as well, or it is missing from the collection; the avatar panel adds its own.
void Q7_AccountEmailScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key :
       {kSignInKey, kUserHintKey, kEmailHintKey, kPasswordHintKey, kAccountHeaderKey, kAvatarHeaderKey, kContactingKey,
        kEmptyEmailKey, kMismatchKey, kEmptyUserNameKey, kShortPasswordKey, kDuplicateEmailKey, kDuplicateUserNameKey,
        kFailedKey, kOkKey, kExitKey})
    keys.emplace_back(key);
  Q7_AvatarSelectionPanel::CollectTextKeys(keys);
}

// Codes -3 and -4 both give the text for an e-mail already in use and -5 the one for the user
// name; any other code, 0 included, ends in the general failure text.
const char* Q7_AccountEmailScreen::ErrorKeyFor(int32_t replyCode) {
  // The web service's codes; a phone number is never sent, so none can be taken.
  switch (replyCode) {
    case -3:
    case -4:
      return kDuplicateEmailKey;
    case -5:
      return kDuplicateUserNameKey;
    default:
      return kFailedKey;
  }
}

// Asks for something on both sides of the first "@": "a@b" passes, "@b" and "a@" do not, and null
// counts as no address. It decides how the entry shows while typing and is no full check of an
// address.
bool Q7_AccountEmailScreen::HasEmailLook(const char* text) {
  if (!text) return false;
  const char* at = std::strchr(text, '@');
  return at && at != text && at[1] != '\0';
}

// The members hold general control handles, so these getters narrow them on each use; the users of
// the result cope with null.
Q7_TextEntry* Q7_AccountEmailScreen::GetEmailEntry() const { return Q7_TextEntry::Cast(m_EmailEntry.Get()); }
Q7_TextEntry* Q7_AccountEmailScreen::GetPasswordEntry() const { return Q7_TextEntry::Cast(m_PasswordEntry.Get()); }
Q7_TextEntry* Q7_AccountEmailScreen::GetConfirmEntry() const { return Q7_TextEntry::Cast(m_ConfirmEntry.Get()); }
Q7_TextEntry* Q7_AccountEmailScreen::GetUserEntry() const { return Q7_TextEntry::Cast(m_UserEntry.Get()); }
Q7_AvatarIcon* Q7_AccountEmailScreen::GetProfileButton() const { return Q7_AvatarIcon::Cast(m_ProfileButton.Get()); }

// ---- Task operations ---------------------------------------------------------------------------

void Q7_AccountEmailScreen::Initialize() {
  // While this state holds, OnSignIn and OnBack do nothing, so a half-built form cannot be sent or
  // left through them.
  m_State = kStateInitialising;
  BaseScreen::Initialize();
  // A new account is the game's own: no social-network account goes with it.
  m_Record.ExternalType = 0;
  std::memset(m_Record.ExternalId, 0, sizeof m_Record.ExternalId);
  CreateScreenLayout();
  SetBackCallback(On(&Self::OnBack, this));
  m_State = kStateReady;
  // Comes after the layout, because the links name controls that must exist by then.
  SetupNavigation();
}

uint32_t Q7_AccountEmailScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

void Q7_AccountEmailScreen::CleanUp() {
  // A registration still under way must not call back into a screen that is going.
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  // If the screen goes while a registration runs, its blocking handler would otherwise stay on the
  // front end. Without one this does nothing.
  UnblockBackKey();
  // What was typed goes with the screen, from the platform keyboard's buffer too when it still
  // holds it.
  AccountEntries::ClearTyped({GetUserEntry(), GetEmailEntry(), GetPasswordEntry(), GetConfirmEntry()});
  // Last, as the entries must still be there for ClearTyped to read and empty them.
  BaseScreen::CleanUp();
}

void Q7_AccountEmailScreen::SetupNavigation() {
  BaseScreen::SetupNavigation();
  ControlNavigationMap& nav = GetNavigation();
  for (const char* name :
       {kEmailEntryName, kPasswordEntryName, kConfirmEntryName, kSignInName, kProfileName, kUserEntryName})
    nav.AddEntry(name);
  // Each letter takes the next name: "DR" leads down to the password and right to the avatar. The
  // number of letters must match the number of names, and a letter may come twice, as in "UDDR",
  // which gives down two targets, the sign-in button and then back.
  nav.SetLinks(kEmailEntryName, "DR", kPasswordEntryName, kProfileName);
  nav.SetLinks(kPasswordEntryName, "UDR", kEmailEntryName, kConfirmEntryName, kProfileName);
  nav.SetLinks(kConfirmEntryName, "UDDR", kPasswordEntryName, kSignInName, kBackName, kUserEntryName);
  nav.SetLinks(kSignInName, "UDLR", kConfirmEntryName, kBackName, kConfirmEntryName, kUserEntryName);
  nav.SetLinks(kProfileName, "DL", kUserEntryName, kEmailEntryName);
  nav.SetLinks(kUserEntryName, "UDL", kProfileName, kSignInName, kConfirmEntryName);
  // This screen does not add the back entry itself, so it is linked and given its pad button only
  // when it is found.
  if (nav.FindEntry(kBackName) >= 0) {
    nav.SetLinks(kBackName, "UU", kSignInName, kConfirmEntryName);
    nav.SetShortcutButton(kBackName, kBackPadButton);
  }
  nav.SetSelected(kEmailEntryName);
}

// ---- Layout ------------------------------------------------------------------------------------

void Q7_AccountEmailScreen::CreateScreenLayout() {
  // The order matters: the inner edges build on the box's, and the form's on both the box's and
  // the logo's. m_Edges collects the ids of all four tables.
  AccountLayout::MakeEdges(AccountLayout::kBoxEdges, m_Edges);
  AccountLayout::MakeEdges(AccountLayout::kInnerEdges, m_Edges);
  // In a box 1000 high, measured down from its top, the avatar spans 222 to 508 and the user name
  // 564 to 734. An entry is 169.5 high and the gaps are a third of that, 56.5, so the e-mail spans
  // 222 to 392, the password 448 to 618 and the confirmation 674 to 844. The button has an entry's
  // height too, half of it above the box's bottom edge. Changing the user name's height therefore
  // moves the whole left column and the headers.
  AccountLayout::MakeEdges(kFormEdges, m_Edges);
  AccountLayout::MakeEdges(AccountLayout::kConnectingEdges, m_Edges);

  ScreenControlStruct_Box box;
  box.name = kBackingBoxName;
  box.screenIndex = kScreenIndex_Root;
  box.SetEdges("BackgroundTop", "BackgroundBot", "BackgroundLeft", "BackgroundRight");
  box.colourSet = kColourSet_Default;
  box.sceneBin = 26;
  m_BackingBox = AddControl(&box);

  // Static because the logo's record takes a pointer to the array, which so stays good after this
  // function returns.
  static const int32_t kLogoFrames[] = {kLogoGraphic};
  ScreenControlStruct_StaticGraphic logo;
  logo.name = kLogoName;
  logo.screenIndex = kScreenIndex_Root;
  logo.SetEdges("Main_AL_Logo_Top", "Main_AL_Logo_Bottom", "Main_AL_Logo_Left", "Main_AL_Logo_Right");
  logo.colourSet = kColourStandardIcon;
  logo.graphicIds = kLogoFrames;
  logo.graphicCount = 1;
  logo.sceneBin = 28;
  Upright(logo);
  m_Logo = AddControl(&logo);

  ScreenControlStruct_IconTextButton signIn;
  signIn.name = kSignInName;
  signIn.screenIndex = kScreenIndex_Root;
  signIn.SetEdges("signInTop", "signInBot", "signInLeft", "signInRight");
  signIn.text = kSignInKey;
  signIn.lookUp = 1;
  signIn.textSizeEdge = kFont;
  signIn.colourSet = kColourSet_TextButton;
  signIn.sceneBin = 27;
  signIn.iconGraphicId = kSignInGraphic;
  signIn.iconPlacement = 1;
  signIn.callback = On(&Self::OnSignIn, this);
  Upright(signIn);
  m_SignInButton = AddControl(&signIn);

  // The avatar a new account starts with: an unlocked one drawn at random.
  m_Record.Avatar[0] = PickRandomAvatarId(kAvatarTag, GetAvatarCount());
  // The record stores an avatar id, while the layers are chosen by row in the avatar table.
  const uint32_t row = static_cast<uint32_t>(FindAvatarIndex(m_Record.Avatar[0]));
  ScreenControlStruct_Avatar avatar;
  avatar.name = kProfileName;
  avatar.screenIndex = kScreenIndex_Root;
  avatar.SetEdges("avatarTop", "avatarBot", "avatarLeft", "avatarRight");
  SetAvatarLayers(avatar, row);
  avatar.colourSet = kColourSet_Default;
  avatar.sceneBin = 29;
  avatar.boxStyle = 0;
  avatar.callback = On(&Self::OnProfileButton, this);
  m_ProfileButton = AddControl(&avatar);

  // The user name and the e-mail start with the record's (empty for a new screen); the
  // passwords always start empty.
  char userName[sizeof m_Record.UserName + 1] = {};
  // The local copies are one byte longer than the fields and start zeroed, so the text ends
  // properly even when a field is full to its last byte.
  std::memcpy(userName, m_Record.UserName, sizeof m_Record.UserName);
  char email[sizeof m_Record.Email + 1] = {};
  std::memcpy(email, m_Record.Email, sizeof m_Record.Email);

  ScreenControlStruct_TextEntry user = NewAccountEntry(kUserEntryName, Field::kUserName, "usernameTop", "usernameBot",
                                                       "usernameLeft", "usernameRight", kUserHintKey, userName,
                                                       kUserOptions, 0);
  user.sceneBin = 28;
  // The change callback only sets how the entry looks; the text reaches the record when the edit
  // is done, and once more from OnSignIn.
  user.changeCallback = On(&Self::OnUserNameChanged, this);
  user.doneCallback = On(&Self::OnUserNameDone, this);
  m_UserEntry = AddControl(&user);

  ScreenControlStruct_TextEntry mail = NewAccountEntry(kEmailEntryName, Field::kEmail, "avatarTop", "emailBot",
                                                       "emailLeft", "centerEdge", kEmailHintKey, email, kEmailOptions,
                                                       kEmailMinLength);
  mail.changeCallback = On(&Self::OnEmailChanged, this);
  mail.doneCallback = On(&Self::OnEmailDone, this);
  m_EmailEntry = AddControl(&mail);

  // A password shorter than the form accepts shows so while it is typed.
  const int32_t shortest = static_cast<int32_t>(kMinPasswordChars);
  ScreenControlStruct_TextEntry password =
      NewAccountEntry(kPasswordEntryName, Field::kPassword, "passwordTop", "passwordBot", "emailLeft", "centerEdge",
                      kPasswordHintKey, "", kPasswordOptions, shortest);
  // The flag tells which of the two entries changed; both lead to the same check, which looks at
  // the pair.
  password.changeCallback = GenericCallback::OneParam<Self, bool>::Make(&Self::OnPasswordChanged, this, false);
  password.doneCallback = On(&Self::OnPasswordDone, this);
  m_PasswordEntry = AddControl(&password);

  ScreenControlStruct_TextEntry confirm =
      NewAccountEntry(kConfirmEntryName, Field::kConfirmation, "passwordConfirmTop", "passwordConfirmBot", "emailLeft",
                      "centerEdge", kPasswordHintKey, "", kConfirmOptions, shortest);
  confirm.changeCallback = GenericCallback::OneParam<Self, bool>::Make(&Self::OnPasswordChanged, this, true);
  // The confirmation goes into m_Confirm, not into the record, so it is compared on this screen
  // and not sent.
  confirm.doneCallback = On(&Self::OnConfirmPasswordDone, this);
  m_ConfirmEntry = AddControl(&confirm);

  // The left header stands over the e-mail and password column, the right one over the avatar.
  // Nothing changes them later, so their handles are not kept.
  ScreenControlStruct_StaticText left = Header(kHeaderLeftName, kAccountHeaderKey, "emailLeft", "centerEdge");
  (void)AddControl(&left);
  ScreenControlStruct_StaticText right = Header(kHeaderRightName, kAvatarHeaderKey, "usernameLeft", "usernameRight");
  (void)AddControl(&right);

  CreateConnectingPanel();
}

// The index is kScreenIndex_None when no panel slot was free. OnSignIn and OnErrorExit test for
// that, so registering then goes on without the panel.
void Q7_AccountEmailScreen::CreateConnectingPanel() { m_ConnectingPanel = AccountLayout::AddConnectingPanel(*this); }

// ---- The entries -------------------------------------------------------------------------------

void Q7_AccountEmailScreen::OnUserNameChanged() {
  // Any name is fine while it is typed: an empty one is refused by OnSignIn, and a taken one is
  // known only from the service's reply.
  if (Q7_TextEntry* entry = GetUserEntry()) entry->SetValid(true);
}

void Q7_AccountEmailScreen::OnEmailChanged() {
  if (Q7_TextEntry* entry = GetEmailEntry()) entry->SetValid(HasEmailLook(entry->GetText().c_str()));
}

void Q7_AccountEmailScreen::OnPasswordChanged(bool confirm) {
  (void)confirm;
  // Both entries are judged again whichever changed: if both hold "abcdef" and the password
  // becomes "abcdefg", the confirmation turns invalid although nobody touched it.
  Q7_TextEntry* password = GetPasswordEntry();
  Q7_TextEntry* confirmation = GetConfirmEntry();
  // Just the empty case is handled here; the entry's own minimum length covers a password that is
  // too short. Two empty texts would compare equal below, hence the separate test for the
  // confirmation.
  if (password) password->SetValid(!password->GetText().IsEmpty());
  // The confirmation shows as invalid while it differs from the password, so a slip shows
  // before "SignIn" refuses it.
  if (confirmation)
    confirmation->SetValid(!confirmation->GetText().IsEmpty() &&
                           std::strcmp(TextOf(confirmation), TextOf(password)) == 0);
}

// The result of the copy can be dropped, as the entry refuses text that would not fit the field;
// the same goes for the three copies below.
void Q7_AccountEmailScreen::OnUserNameDone() {
  (void)AccountEntries::CopyToField(m_Record.UserName, sizeof m_Record.UserName, TextOf(GetUserEntry()));
}

void Q7_AccountEmailScreen::OnEmailDone() {
  (void)AccountEntries::CopyToField(m_Record.Email, sizeof m_Record.Email, TextOf(GetEmailEntry()));
}

void Q7_AccountEmailScreen::OnPasswordDone() {
  (void)AccountEntries::CopyToField(m_Record.Password, sizeof m_Record.Password, TextOf(GetPasswordEntry()));
}

void Q7_AccountEmailScreen::OnConfirmPasswordDone() {
  (void)AccountEntries::CopyToField(m_Confirm, sizeof m_Confirm, TextOf(GetConfirmEntry()));
}

// Uses the same handlers as the end of an edit, so both ways fill the fields alike, with the rest
// of each field zeroed.
void Q7_AccountEmailScreen::TakeEntries() {
  OnUserNameDone();
  OnEmailDone();
  OnPasswordDone();
  OnConfirmPasswordDone();
}

// ---- Registration ------------------------------------------------------------------------------

void Q7_AccountEmailScreen::PopUp(const char* messageKey) {
  ZelPtr<FrontEndCallback> none, second;
  FrontendMan::PopUpNotification(this, nullptr, messageKey, kOkKey, none, nullptr, second, nullptr, nullptr, nullptr,
                                 true);
}

void Q7_AccountEmailScreen::OnSignIn() {
  // Stops a second press from sending another request while the first is under way.
  if (m_State != kStateReady) return;
  // What the entries hold now is what is sent, also when an edit's end has not been handled yet
  // or a failed attempt left the record with the request's copy.
  TakeEntries();
  if (m_Record.Email[0] == '\0') {
    PopUp(kEmptyEmailKey);
    return;
  }
  // Compares the whole fields, which works because CopyToField zeroes what lies behind the text;
  // leftovers of a longer earlier text would make equal passwords differ. Two empty fields pass
  // here and are left to the length check below.
  if (std::memcmp(m_Record.Password, m_Confirm, sizeof m_Confirm) != 0) {
    PopUp(kMismatchKey);
    return;
  }
  // The web service takes no account without a user name or with a short password.
  if (m_Record.UserName[0] == '\0') {
    PopUp(kEmptyUserNameKey);
    return;
  }
  // strnlen stops at the field's end, so a field without a terminator is not read beyond it. The
  // limit is then held against the string's character count.
  const XString typed(m_Record.Password, static_cast<uint32_t>(strnlen(m_Record.Password, sizeof m_Record.Password)));
  if (typed.GetCharCount() < kMinPasswordChars) {
    PopUp(kShortPasswordKey);
    return;
  }
  // Cleared on each attempt, since an earlier reply may have been read into the same record.
  std::memset(m_Record.Phone, 0, sizeof m_Record.Phone);
  if (m_ConnectingPanel != kScreenIndex_None) ShowPanel(m_ConnectingPanel);
  // Set before the request starts: a result that came at once would otherwise fail the state test
  // in OnRegisterResult and be lost, leaving the panel up and the back key blocked.
  m_State = kStateRegistering;
  BlockBackKey();
  ServerMan* server = ServerMan::GetInstance();
  if (!server || !server->StartNewUser(m_Record, On(&Self::OnRegisterResult, this))) {
    // Nothing went out (a sign-in holds the request slot): no completion will come.
    ShowRegisterError(kNoAccountResult);
  }
}

void Q7_AccountEmailScreen::OnRegisterResult() {
  // A result that arrives outside a running registration is ignored.
  if (m_State != kStateRegistering) return;
  // The reply is read over m_Record, so from here on the result code is the service's. The typed
  // values come back from the entries with the next TakeEntries.
  const bool valid = ::GetAccountRecord(m_Record);
  if (!valid) {
    ShowRegisterError(m_Record.ResultCode);
    return;
  }
  // The online services' own copy is the new account too, so that the sign-in screen below,
  // made anew, signs it in by itself.
  if (ServerMan* server = ServerMan::GetInstance()) (void)server->TakeChannelAccount();
  // The new account has seen no cloud-save notice yet.
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  // Without a store this step is left out and the registration still counts.
  if (store) {
    store->SetBool(SaveDictionaryStore::kSettingsDictionary, kSeenCloudSaveKey, false, true);
    store->SetBool(SaveDictionaryStore::kSettingsDictionary, kSeenCloudSaveKey, false, false);
  }
  // m_State stays at registering on the way out, so OnSignIn and OnBack cannot act once more while
  // the screen goes.
  UnblockBackKey();
  ReturnToPreviousScreen();
}

// Changes no state itself: the form stays locked, with the connecting panel still up, until the
// message's button calls OnErrorExit. It serves the service's refusals and requests that never
// started.
void Q7_AccountEmailScreen::ShowRegisterError(int32_t replyCode) {
  ZelPtr<FrontEndCallback> exit = On(&Self::OnErrorExit, this), none;
  FrontendMan::PopUpNotification(this, nullptr, ErrorKeyFor(replyCode), kExitKey, exit, nullptr, none, nullptr,
                                 nullptr, nullptr, true);
}

// Undoes the three things OnSignIn did before sending: the panel, the state and the blocked back
// key. The entries keep their text for another try.
void Q7_AccountEmailScreen::OnErrorExit() {
  if (m_ConnectingPanel != kScreenIndex_None) HidePanel(m_ConnectingPanel);
  m_State = kStateReady;
  UnblockBackKey();
}

void Q7_AccountEmailScreen::OnBack() {
  // Ignored while registering, so the screen is not left in the middle of a request.
  if (m_State == kStateReady) ReturnToPreviousScreen();
}

void Q7_AccountEmailScreen::BlockBackKey() {
  FrontendMan* man = FrontendMan::GetInstance();
  // Takes off a handler still held first; overwriting its id would leave it on the front end with
  // nobody able to remove it.
  UnblockBackKey();
  // A handler bound to a callback: the front end pushes none without one.
  m_BlockingBackHandler = man ? man->PushBackHandler(On(&Self::IgnoreBackKey, this)) : -1;
}

void Q7_AccountEmailScreen::UnblockBackKey() { AccountLayout::RemoveBackHandler(m_BlockingBackHandler); }

// ---- The avatar --------------------------------------------------------------------------------

void Q7_AccountEmailScreen::OnProfileButton() { OpenAvatarPanel(); }

void Q7_AccountEmailScreen::OpenAvatarPanel() {
  // One avatar panel at a time. When no slot was free the index stays kScreenIndex_None, so the
  // next press simply tries again.
  if (m_AvatarPanel != kScreenIndex_None) return;
  m_AvatarPanel = AccountLayout::OpenAvatarChoice(*this, On(&Self::OnAvatarChosen, this),
                                                  On(&Self::OnAvatarPanelClosed, this));
}

// Changes the record and the button together, so the avatar shown is the one that is sent.
void Q7_AccountEmailScreen::SetAvatar(uint8_t id) { AccountLayout::ShowAvatar(m_Record, GetProfileButton(), id); }

void Q7_AccountEmailScreen::OnAvatarChosen() {
  int32_t id = -1;
  if (!AccountLayout::ReadAvatarChoice(*this, m_AvatarPanel, id)) {
    // Already gone: the button opens a new one.
    m_AvatarPanel = kScreenIndex_None;
    return;
  }
  // With -1 nothing valid was chosen and the present avatar stays; the panel is closed in both
  // cases.
  if (id >= 0) SetAvatar(static_cast<uint8_t>(id));
  AccountLayout::CloseAvatarChoice(*this, m_AvatarPanel);
}

// Also resets the index, without which OpenAvatarPanel would refuse to open the panel again. After
// OnAvatarChosen has closed it, this does nothing.
void Q7_AccountEmailScreen::OnAvatarPanelClosed() { AccountLayout::CloseAvatarChoice(*this, m_AvatarPanel); }
