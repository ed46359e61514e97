/*
 * Runs the sign-in form and, when pushed as a gate, holds a target screen back until the sign-in
 * is settled. Initialize copies the saved account into m_Account and either starts its sign-in at
 * once or waits on the form. The handlers put what was typed into m_Account and hand it to
 * ServerMan; no reply comes back to them. LogicUpdate instead reads ServerMan's login state on
 * each update and calls Leave when it is signed in. Setting m_State to kStateLeaving is how the
 * other methods ask for the screen to go, and Leave pops the stack.
 */
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen.h"

#include <cstring>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/ExternalAccountsMan.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/JovAdServerClient.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Account/AccountEntries.h"
#include "VunksVUD/Screens/Account/AccountLayout.h"
#include "VunksVUD/Screens/Account/Q7_AccountSignupScreen.h"
#include "VunksVUD/Screens/JovAdScreen.h"
#include "VunksVUD/Screens/Online/OnlineScreenParts.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/ColourSets.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_Logo.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"

ZEL_CLASS_RECORD(Q7_AccountLoginScreen, "Q7_AccountLoginScreen", CLSID_Q7_AccountLoginScreen, &g_VunksVUDUnit, 0);
// The parent class given here is the plain BaseScreen, and the overrides below call BaseScreen's
// methods to match.
XEntityClass Q7_AccountLoginScreen::s_Class(&s_Q7_AccountLoginScreen_Record, BaseScreen::StaticClass(),
                                            &ZelFactory<Q7_AccountLoginScreen>);

namespace {

using Self = Q7_AccountLoginScreen;
using Zero = GenericCallback::ZeroParam<Self>;
using Row = AccountLayout::EdgeRow;

// A row below reads: name, start edge, the two edges of a span (or one length and nullptr),
// factor, axis. Vertical factors below zero go down. With a height of 1000 the padding is 30, the
// box 800 and its inside 740: the e-mail row starts 74 down and is 111 high, the password row
// follows after 30, the forgot row after 45, and the buttons start at 527, which leaves them 213.
// Each row names only screen edges or rows above it; keep that order when adding one.
constexpr uint32_t kV = kEdgeAxis_Vertical, kH = kEdgeAxis_Horizontal, kL = AccountLayout::kLength;

// Wraps a handler without parameters, bound to the given screen, for controls and back handlers
// alike.
ZelPtr<FrontEndCallback> On(void (Self::*fn)(), Self* screen) { return Zero::Make(fn, screen); }

// The form's edges: the box 12 % of the height inside the top, 8 % inside the bottom and the
// sides, one padding (3 % of the height) inside it the rows of titles and entries, the three
// buttons across the bottom, the close cross on the box's top-left corner and the logo above.
constexpr Row kLayoutEdges[] = {
    {"Main_AL_Top", "TOP", "TOP", "BOTTOM", -0.12f, kV},
    {"Main_AL_Bottom", "BOTTOM", "TOP", "BOTTOM", 0.08f, kV},
    {"Main_AL_Left", "LEFT", "TOP", "BOTTOM", 0.08f, kH},
    {"Main_AL_Right", "RIGHT", "TOP", "BOTTOM", -0.08f, kH},
    {"Main_AL_Padding", nullptr, "TOP", "BOTTOM", 0.03f, kL},
    {"Main_AL_In_Top", "Main_AL_Top", "Main_AL_Padding", nullptr, -1.0f, kV},
    {"Main_AL_In_Bottom", "Main_AL_Bottom", "Main_AL_Padding", nullptr, 1.0f, kV},
    {"Main_AL_In_Left", "Main_AL_Left", "Main_AL_Padding", nullptr, 1.0f, kH},
    {"Main_AL_In_Right", "Main_AL_Right", "Main_AL_Padding", nullptr, -1.0f, kH},
    {"Main_AL_Text_Right", "Main_AL_In_Left", "Main_AL_In_Left", "Main_AL_In_Right", 0.3f, kH},
    {"Main_AL_Entry_Left", "Main_AL_Text_Right", "Main_AL_Padding", nullptr, 2.5f, kH},
    {"Main_AL_eMail_Top", "Main_AL_In_Top", "Main_AL_In_Top", "Main_AL_In_Bottom", -0.1f, kV},
    {"Main_AL_eMail_Bottom", "Main_AL_eMail_Top", "Main_AL_In_Top", "Main_AL_In_Bottom", -0.15f, kV},
    {"Main_AL_Password_Top", "Main_AL_eMail_Bottom", "Main_AL_Padding", nullptr, -1.0f, kV},
    {"Main_AL_Password_Bottom", "Main_AL_Password_Top", "Main_AL_In_Top", "Main_AL_In_Bottom", -0.15f, kV},
    {"Main_AL_Forgot_Top", "Main_AL_Password_Bottom", "Main_AL_Padding", nullptr, -1.5f, kV},
    {"Main_AL_Forgot_Bottom", "Main_AL_Forgot_Top", "Main_AL_In_Top", "Main_AL_In_Bottom", -0.15f, kV},
    {"Main_AL_Forgot_Left", "Main_AL_In_Left", "Main_AL_In_Left", "Main_AL_In_Right", 0.25f, kH},
    {"Main_AL_Forgot_Right", "Main_AL_In_Right", "Main_AL_In_Left", "Main_AL_In_Right", -0.25f, kH},
    {"Main_AL_Buttons_Top", "Main_AL_Forgot_Bottom", "Main_AL_Padding", nullptr, -1.5f, kV},
    {"Main_AL_1Third", "Main_AL_In_Left", "Main_AL_In_Left", "Main_AL_In_Right", 0.3333f, kH},
    {"Main_AL_2Third", "Main_AL_In_Right", "Main_AL_In_Left", "Main_AL_In_Right", -0.3333f, kH},
    {"Main_AL_B1_Right", "Main_AL_1Third", "Main_AL_Padding", nullptr, -0.5f, kH},
    {"Main_AL_B2_Left", "Main_AL_1Third", "Main_AL_Padding", nullptr, 0.5f, kH},
    {"Main_AL_B2_Right", "Main_AL_2Third", "Main_AL_Padding", nullptr, -0.5f, kH},
    {"Main_AL_B3_Left", "Main_AL_2Third", "Main_AL_Padding", nullptr, 0.5f, kH},
    {"Main_AL_Close_Top", "Main_AL_Top", "Main_AL_Padding", nullptr, 1.0f, kV},
    {"Main_AL_Close_Bottom", "Main_AL_Close_Top", "Main_AL_Padding", nullptr, -4.0f, kV},
    {"Main_AL_Close_Left", "Main_AL_Left", "Main_AL_Padding", nullptr, -1.0f, kH},
    {"Main_AL_Close_Right", "Main_AL_Close_Left", "Main_AL_Padding", nullptr, 4.0f, kH},
    {"Main_AL_Logo_Top", "Main_AL_In_Top", "Main_AL_Padding", nullptr, 5.0f, kV},
    {"Main_AL_Logo_Bottom", "Main_AL_Logo_Top", "Main_AL_Padding", nullptr, -6.0f, kV},
    {"Main_AL_Logo_Left", "Main_AL_In_Left", "Main_AL_Padding", nullptr, 6.0f, kH},
    {"Main_AL_Logo_Right", "Main_AL_In_Right", "Main_AL_Padding", nullptr, -6.0f, kH},
};

// The gate's entry: its screen is put in gate mode once it has initialised, so that gate mode
// is set before its first update but not while Initialize runs.
class GateEntry : public FrontendMan::ScreenStack {
 public:
  // Name and class are those of an ordinary sign-in entry; only Create differs. Gate mode
  // therefore belongs to the stack entry, and a screen made again from it is a gate again.
  GateEntry() : ScreenStack(Self::kName, CLSID_Q7_AccountLoginScreen) {}
  void Create() override {
    FrontendMan* man = FrontendMan::GetInstance();
    if (!man) return;
    // The cast gives null when no screen was made or it has another class, and then nothing is
    // set.
    if (auto* gate = dynamic_cast<Self*>(man->CreateEntryScreen(*this))) gate->SetGateMode(true);
  }
};

// The alignment replaces whatever FormText has put in the struct.
ScreenControlStruct_StaticText Title(const char* name, const char* key, const char* top, const char* bottom,
                                     const char* left, const char* right, uint32_t alignment) {
  ScreenControlStruct_StaticText t = AccountLayout::FormText(name, key, top, bottom, left, right);
  t.justification = alignment;
  return t;
}

// One of the three buttons across the bottom, its icon left of its text.
ScreenControlStruct_IconTextButton Button(const char* name, const char* key, int32_t icon, const char* left,
                                          const char* right) {
  // Top and bottom are the same for the three buttons, so callers choose only the left and right
  // edges.
  return AccountLayout::FormButton(name, key, icon, 4, "Main_AL_Buttons_Top", "Main_AL_In_Bottom", left, right);
}

ScreenControlStruct_TextEntry Entry(const char* name, const char* top, const char* bottom, const char* prompt,
                                    uint32_t options, AccountEntries::Field field) {
  return AccountLayout::FormEntry(name, field, top, bottom, "Main_AL_Entry_Left", "Main_AL_In_Right", prompt, options);
}

}  // namespace

Q7_AccountLoginScreen::Q7_AccountLoginScreen() = default;

// CleanUp wipes just the password; here the whole record goes, address and external id included,
// and also when CleanUp never ran.
Q7_AccountLoginScreen::~Q7_AccountLoginScreen() {
  // The copy may hold a typed password or the saved account's token.
  ServerMan::Wipe(&m_Account, sizeof m_Account);
  m_Logo.Reset();
  m_PasswordEntry.Reset();
  m_EmailEntry.Reset();
  m_ForgotText.Reset();
  m_CloseButton.Reset();
  m_SignInButton.Reset();
  m_SocialButton.Reset();
  m_NewUserButton.Reset();
  m_BackingBox.Reset();
}

void Q7_AccountLoginScreen::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<Q7_AccountLoginScreen>(CLSID_Q7_AccountLoginScreen, kName, true);
}

void Q7_AccountLoginScreen::PushGate(const char* targetName, const _ZELGUID& targetClassId) {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  // The target goes in under the gate and only the top is shown, so the target is not made yet. A
  // stack of A becomes A, target, gate: one pop later shows the target, two pops show A. A null
  // name is passed on as an empty one.
  man->PushScreenStack(new FrontendMan::ScreenStack(targetName ? targetName : "", targetClassId));
  man->PushScreenStack(new GateEntry());
  man->ShowTopScreen();
}

// The social button and the plain sign-in button share kSignInKey, so it is listed once.
void Q7_AccountLoginScreen::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kEmailTitleKey, kEmailPromptKey, kPasswordTitleKey, kPasswordPromptKey, kForgotKey,
                          kNewUserKey, kSignInKey, kContactingKey, kTapToLoginKey})
    keys.emplace_back(key);
}

// Before BuildLayout has run the handle is empty, so callers test the result of both getters
// before using it.
Q7_TextEntry* Q7_AccountLoginScreen::GetEmailEntry() const { return Q7_TextEntry::Cast(m_EmailEntry.Get()); }
Q7_TextEntry* Q7_AccountLoginScreen::GetPasswordEntry() const { return Q7_TextEntry::Cast(m_PasswordEntry.Get()); }

// ---- Task operations ---------------------------------------------------------------------------

void Q7_AccountLoginScreen::Initialize() {
  BaseScreen::Initialize();
  m_State = kStateInitialising;
  ServerMan* server = ServerMan::GetInstance();
  // An account that ServerMan already holds is not loaded again when the screen is opened another
  // time.
  if (server && !server->IsSavedAccountLoaded()) {
    server->SetAccountVersion(0);
    server->LoadSavedAccount();
  }
  // The record first: the e-mail entry shows the saved address.
  if (server)
    (void)server->GetAccountRecord(m_Account);
  else
    std::memset(&m_Account, 0, sizeof m_Account);
  BuildLayout();
  // Valid alone chooses the path. Without a server the record was zeroed above, so Valid is 0 and
  // the form waits for the player.
  if (server && m_Account.Valid != 0) {
    StartSavedSignIn();
  } else {
    // Signed in without a valid account is no sign-in: left as it is, the screen would take
    // it for a finished one and leave at once.
    if (server && server->GetLoginState() == ServerMan::kLoginStateSignedIn && !server->IsLoggedIn())
      server->SetLoginState(ServerMan::kLoginStateSignedOut);
    // This value lasts until the next LogicUpdate, which replaces it with ServerMan's login state.
    m_State = kStateWaiting;
    // A saved token is not the player's password: "SignIn" waits for one typed.
    ServerMan::Wipe(m_Account.Password, sizeof m_Account.Password);
    if (FrontendMan* man = FrontendMan::GetInstance()) {
      // Any earlier handler is taken off first, so that a second run of Initialize cannot leave
      // two behind. Only the form gets this handler; a saved sign-in under way does not.
      AccountLayout::RemoveBackHandler(m_BackHandler);
      m_BackHandler = man->PushBackHandler(On(&Self::OnClose, this));
    }
  }
  // On the form the password entry is still empty here, so the button starts disabled even when a
  // saved address is shown.
  UpdateSignInButton();
  SetupNavigation();
}

// The caller has checked that ServerMan exists and that the record is valid; neither is tested
// again here.
void Q7_AccountLoginScreen::StartSavedSignIn() {
  ServerMan* server = ServerMan::GetInstance();
  const int32_t type = m_Account.ExternalType;
  // Type 0 is an account with an e-mail and password and takes the second branch. Another type
  // goes through its external service only when that service is signed out; otherwise the saved
  // record is enough.
  if (type != 0 && server->GetExternalAccounts().IsSignedOut(type)) {
    // The social network signs in again without showing its login page.
    if (type == ExternalAccountsMan::kTypeSocialNetwork) server->SetSilentSocialLogin(true);
    server->BeginExternalSignIn(type);
  } else {
    // SignIn takes no arguments, so the record has to be handed over before it is called.
    server->SetAccountRecord(m_Account);
    (void)server->SignIn();
  }
  m_SavedSignIn = true;
  // Outside gate mode the next update leaves without waiting for the reply, and the sign-in goes
  // on in ServerMan. In gate mode LogicUpdate tests m_SavedSignIn first, so this state does not
  // cut the wait short.
  m_State = kStateLeaving;
}

uint32_t Q7_AccountLoginScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  ServerMan* server = ServerMan::GetInstance();
  // The handler id doubles as the sign that the connecting panel is up: it is -1 until the panel
  // has been shown, so later updates do not show it again.
  if (m_SavedSignIn && m_GateMode) {
    // In front of the target the gate stays until the saved account's sign-in has settled: it
    // then leaves once when signed in and twice when not, so that the player never lands on
    // the target without an account, nor below a target that the sign-in then reaches.
    if (m_ConnectingBackHandler == -1) SetConnectingPanelVisible(true);
    // No server counts as signed out, so the gate cannot wait for ever on one that is missing.
    // Signed in, signed out and external failure are the settled states; any other value keeps the
    // gate waiting.
    const int32_t state = server ? server->GetLoginState() : ServerMan::kLoginStateSignedOut;
    if (server) server->ShowQueuedPopup();
    if (state != ServerMan::kLoginStateSignedIn && state != ServerMan::kLoginStateSignedOut &&
        state != ServerMan::kLoginStateExternalFailed)
      return 20;
    // The state is written before Leave because the screen may be gone when Leave returns.
    m_State = kStateLeaving;
    Leave();
    return 20;
  }
  // Once the state is kStateLeaving, ServerMan is no longer asked and the update goes straight to
  // Leave. OnClose relies on this.
  if (m_State != kStateLeaving) {
    // From here m_State carries ServerMan's own login-state values, not just the screen's
    // constants.
    m_State = server ? static_cast<int32_t>(server->GetLoginState()) : ServerMan::kLoginStateSignedOut;
    if (server) server->ShowQueuedPopup();
    // A failed or withdrawn sign-in brings the form back with its entries untouched, so the player
    // can try again. This also runs on each update while the form simply waits.
    if (m_State == ServerMan::kLoginStateSignedOut || m_State == ServerMan::kLoginStateExternalFailed) {
      SetConnectingPanelVisible(false);
      return 20;
    }
    // Any state still in progress waits for another update; only a finished sign-in reaches Leave
    // below.
    if (m_State != ServerMan::kLoginStateSignedIn) return 20;
  }
  Leave();
  return 20;
}

void Q7_AccountLoginScreen::CleanUp() {
  // Callbacks go first, so that a late reply does not call into a screen that is being taken down.
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  // Leave takes both handlers off as well; they are repeated here for a screen that goes another
  // way, such as when another one is shown over it.
  AccountLayout::RemoveBackHandler(m_ConnectingBackHandler);
  AccountLayout::RemoveBackHandler(m_BackHandler);
  // What was typed goes with the screen, from the platform keyboard's buffer too.
  AccountEntries::ClearTyped({GetEmailEntry(), GetPasswordEntry()});
  ServerMan::Wipe(m_Account.Password, sizeof m_Account.Password);
  // The base's clean-up comes last, because the lines above still reach the entries through their
  // handles.
  BaseScreen::CleanUp();
}

void Q7_AccountLoginScreen::SetupNavigation() {
  BaseScreen::SetupNavigation();
  ControlNavigationMap& nav = GetNavigation();
  // The seven names are entered before any links are made between them.
  for (const char* name :
       {kCloseName, kEmailEntryName, kPasswordEntryName, kForgotName, kNewUserName, kSocialName, kSignInName})
    nav.AddEntry(name);
  // Each letter is a direction and takes the next name in turn: "RD" sends right to the e-mail
  // entry and down to "New User". A repeated letter lists further targets for the same direction,
  // so "ULDDD" needs five names. Letters and names must stay equal in number.
  nav.SetLinks(kCloseName, "RD", kEmailEntryName, kNewUserName);
  nav.SetLinks(kEmailEntryName, "ULDDD", kCloseName, kCloseName, kPasswordEntryName, kForgotName, kSocialName);
  nav.SetLinks(kPasswordEntryName, "LUDD", kCloseName, kEmailEntryName, kForgotName, kSocialName);
  nav.SetLinks(kForgotName, "LUUDDD", kCloseName, kPasswordEntryName, kEmailEntryName, kSocialName, kSignInName,
               kNewUserName);
  nav.SetLinks(kNewUserName, "RRU", kSocialName, kSignInName, kForgotName);
  nav.SetLinks(kSocialName, "LUUR", kNewUserName, kForgotName, kPasswordEntryName, kSignInName);
  nav.SetLinks(kSignInName, "LLU", kSocialName, kNewUserName, kForgotName);
  nav.SetSelected(kEmailEntryName);
  // The controller's button 2 presses the close cross, which runs OnClose just as the form's back
  // key does.
  nav.SetShortcutButton(kCloseName, 2);
}

// ---- Layout ------------------------------------------------------------------------------------

void Q7_AccountLoginScreen::BuildLayout() {
  // Edges first: the controls below refer to them by name.
  AccountLayout::MakeEdges(kLayoutEdges, m_Edges);

  ScreenControlStruct_Box box;
  box.name = kBackingBoxName;
  box.screenIndex = kScreenIndex_Root;
  box.SetEdges("Main_AL_Top", "Main_AL_Bottom", "Main_AL_Left", "Main_AL_Right");
  box.colourSet = kColourSet_Default;
  box.sceneBin = 26;
  m_BackingBox = AddControl(&box);

  // Static, because the struct takes only a pointer to the list.
  static const int32_t kCloseFrames[] = {kCrossGraphic};
  ScreenControlStruct_StaticGraphic close;
  close.name = kCloseName;
  close.screenIndex = kScreenIndex_Root;
  close.SetEdges("Main_AL_Close_Top", "Main_AL_Close_Bottom", "Main_AL_Close_Left", "Main_AL_Close_Right");
  close.colourSet = kStandardIconColours;
  close.graphicIds = kCloseFrames;
  close.graphicCount = 1;
  close.alignment = 5;
  close.callback = On(&Self::OnClose, this);
  m_CloseButton = AddControl(&close);

  ScreenControlStruct_StaticText emailTitle = Title(kEmailTitleName, kEmailTitleKey, "Main_AL_eMail_Top",
                                                    "Main_AL_eMail_Bottom", "Main_AL_In_Left", "Main_AL_Text_Right", 8);
  (void)AddControl(&emailTitle);

  ScreenControlStruct_TextEntry email = Entry(kEmailEntryName, "Main_AL_eMail_Top", "Main_AL_eMail_Bottom",
                                              kEmailPromptKey, kEmailOptions, AccountEntries::Field::kEmail);
  // The record's address, cut to a whole character inside its field.
  char address[sizeof m_Account.Email];
  (void)AccountEntries::CopyToField(address, sizeof address, m_Account.Email);
  // The pointer leads to a local buffer, so the control has to be added before this function
  // returns.
  email.initialText = address;
  // The two callbacks have different jobs: a change only clears the invalid mark and updates the
  // button, while the end of typing copies the text into m_Account.
  email.changeCallback = On(&Self::OnEmailChanged, this);
  email.doneCallback = On(&Self::OnEmailEntered, this);
  m_EmailEntry = AddControl(&email);

  ScreenControlStruct_StaticText passwordTitle =
      Title(kPasswordTitleName, kPasswordTitleKey, "Main_AL_Password_Top", "Main_AL_Password_Bottom", "Main_AL_In_Left",
            "Main_AL_Text_Right", 8);
  (void)AddControl(&passwordTitle);

  // The password entry always starts empty: no record holds the player's password.
  ScreenControlStruct_TextEntry password =
      Entry(kPasswordEntryName, "Main_AL_Password_Top", "Main_AL_Password_Bottom", kPasswordPromptKey,
            kPasswordOptions, AccountEntries::Field::kPassword);
  password.initialText = "";
  password.changeCallback = On(&Self::OnPasswordChanged, this);
  password.doneCallback = On(&Self::OnPasswordEntered, this);
  m_PasswordEntry = AddControl(&password);

  ScreenControlStruct_StaticText forgot = Title(kForgotName, kForgotKey, "Main_AL_Forgot_Top", "Main_AL_Forgot_Bottom",
                                                "Main_AL_Forgot_Left", "Main_AL_Forgot_Right", 0);
  // A plain text with a callback, so it can be pressed like a button.
  forgot.callback = On(&Self::OnForgotPassword, this);
  m_ForgotText = AddControl(&forgot);

  ScreenControlStruct_IconTextButton newUser =
      Button(kNewUserName, kNewUserKey, kNewUserGraphic, "Main_AL_In_Left", "Main_AL_B1_Right");
  newUser.callback = On(&Self::OnNewUser, this);
  m_NewUserButton = AddControl(&newUser);

  // The wording is the same as on the sign-in button; the icon tells the two apart.
  ScreenControlStruct_IconTextButton social =
      Button(kSocialName, kSignInKey, kSocialGraphic, "Main_AL_B2_Left", "Main_AL_B2_Right");
  social.callback = On(&Self::OnFacebookSignIn, this);
  m_SocialButton = AddControl(&social);

  ScreenControlStruct_IconTextButton signIn =
      Button(kSignInName, kSignInKey, kSignInGraphic, "Main_AL_B3_Left", "Main_AL_In_Right");
  signIn.callback = On(&Self::OnSignIn, this);
  m_SignInButton = AddControl(&signIn);

  ScreenControlStruct_Logo logo;
  logo.name = kLogoName;
  logo.screenIndex = kScreenIndex_Root;
  logo.SetEdges("Main_AL_Logo_Top", "Main_AL_Logo_Bottom", "Main_AL_Logo_Left", "Main_AL_Logo_Right");
  logo.sceneBin = 28;
  const CommonGameData* data = CommonGameData::GetInstance();
  // Without game data the logo gets country 0.
  logo.country = data ? static_cast<int32_t>(data->GetPlayerCountry(false)) : 0;
  m_Logo = AddControl(&logo);

  CreateConnectingPanel();
}

void Q7_AccountLoginScreen::CreateConnectingPanel() {
  AccountLayout::MakeEdges(AccountLayout::kSignInConnectingEdges, m_Edges);
  m_ConnectingPanel = AccountLayout::AddConnectingPanel(
      *this, {AccountLayout::kSignInConnectingEdges, kPanelTextName, AccountLayout::kPanelSlideMs});
  // A panel that could not be made is stored as kNoPanel, the one value SetConnectingPanelVisible
  // tests for.
  if (m_ConnectingPanel == kScreenIndex_None) m_ConnectingPanel = kNoPanel;
}

// ---- The connecting panel ----------------------------------------------------------------------

void Q7_AccountLoginScreen::SetConnectingPanelVisible(bool visible) {
  // Without a panel no back handler is pushed either, so the form's own one stays in charge.
  if (m_ConnectingPanel == kNoPanel) return;
  // The old handler goes in both directions: hiding needs it gone, and showing the panel twice
  // would otherwise stack two of them.
  AccountLayout::RemoveBackHandler(m_ConnectingBackHandler);
  if (!visible) {
    // LogicUpdate asks for hiding on each update while the form waits, so a panel that is not up
    // is left alone.
    if (IsPanelShown(m_ConnectingPanel)) (void)HidePanel(m_ConnectingPanel);
    return;
  }
  // While the panel is up the back key runs OnBackWhileConnecting instead of closing the form.
  if (FrontendMan* man = FrontendMan::GetInstance())
    m_ConnectingBackHandler = man->PushBackHandler(On(&Self::OnBackWhileConnecting, this));
  (void)ShowPanel(m_ConnectingPanel, false);
}

// ---- Leaving -----------------------------------------------------------------------------------

void Q7_AccountLoginScreen::Leave() {
  AccountLayout::RemoveBackHandler(m_ConnectingBackHandler);
  AccountLayout::RemoveBackHandler(m_BackHandler);
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  const ServerMan* server = ServerMan::GetInstance();
  // Only a gate without a signed-in account skips its target. This is worked out before the first
  // pop, while the screen is still whole.
  const bool pastTarget = m_GateMode && !(server && server->IsLoggedIn());
  // Both entries go before anything is shown: the target is never made only to go again.
  man->PopScreenStack();
  // With A, target and gate, the first pop leaves a depth of 2, so the target goes too and A is
  // shown. With only target and gate the depth is then 1, and the target stays so that the stack
  // is not emptied.
  if (pastTarget && man->GetScreenStackDepth() > 1) man->PopScreenStack();
  // Showing the screen below cleans this one up: nothing of it is touched afterwards.
  man->ShowTopScreen();
  // What follows uses no member of the screen. It runs for each way of leaving, closing the form
  // included, and an advert that is due goes on top of the screen just shown.
  if (JovAdServerClient::GetInstance()->IsAdvertDue()) JovAdScreen::ScreenStackPush();
  if (TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance()) helper->UpdateGames(true);
}

// ---- Handlers ----------------------------------------------------------------------------------

void Q7_AccountLoginScreen::OnClose() {
  SetConnectingPanelVisible(false);
  if (ServerMan* server = ServerMan::GetInstance()) {
    // A sign-in still running is withdrawn with the account: its reply signs nobody in.
    server->AbandonSignIn();
    // Set after the sign-in is withdrawn, so that signed out is the state left behind and a gate's
    // Leave finds nobody logged in.
    server->SetLoginState(ServerMan::kLoginStateSignedOut);
  } else {
    // With no ServerMan to withdraw the account, the stored record is cleared directly.
    ClearAccountRecord();
  }
  // The games known so far belong to the account being left.
  ClearKnownGames();
  // Nothing is popped here; the next LogicUpdate sees this state and calls Leave.
  m_State = kStateLeaving;
  // Clearing this keeps the gate's waiting branch out of the way, so the next update leaves at
  // once.
  m_SavedSignIn = false;
}

void Q7_AccountLoginScreen::OnEmailChanged() {
  // An entry marked as invalid loses the mark as soon as its text changes.
  if (Q7_TextEntry* entry = GetEmailEntry()) entry->SetValid(true);
  UpdateSignInButton();
}

void Q7_AccountLoginScreen::OnEmailEntered() {
  // Text too long for the record's field is cut to fit. Without an entry the record keeps what it
  // had.
  if (Q7_TextEntry* entry = GetEmailEntry())
    (void)AccountEntries::CopyToField(m_Account.Email, sizeof m_Account.Email, entry->GetText().c_str());
  UpdateSignInButton();
}

void Q7_AccountLoginScreen::OnPasswordChanged() {
  if (Q7_TextEntry* entry = GetPasswordEntry()) entry->SetValid(true);
  UpdateSignInButton();
}

void Q7_AccountLoginScreen::OnPasswordEntered() {
  // This replaces whatever the field held; CleanUp and the destructor wipe it again.
  if (Q7_TextEntry* entry = GetPasswordEntry())
    (void)AccountEntries::CopyToField(m_Account.Password, sizeof m_Account.Password, entry->GetText().c_str());
  UpdateSignInButton();
}

void Q7_AccountLoginScreen::OnForgotPassword() {
  // The screen is named by its text name and class id, so its header is not needed here.
  OnlineScreenParts::PushScreenIfBuilt(kForgotScreenName, CLSID_Q7_ForgotPasswordScreen);
}

void Q7_AccountLoginScreen::OnNewUser() { Q7_AccountSignupScreen::ScreenStackPush(); }

void Q7_AccountLoginScreen::OnFacebookSignIn() {
  // Nothing here takes the panel down again: LogicUpdate hides it when the state is signed out or
  // failed, which is also how it reads a missing server.
  SetConnectingPanelVisible(true);
  if (Analytics* analytics = Analytics::GetInstance())
    analytics->LogEventDetails("Facebook", "Change State", "Login Button Pressed", false);
  // Not silent: the social network's login page is the player's to answer.
  if (ServerMan* server = ServerMan::GetInstance()) server->BeginExternalSignIn(ExternalAccountsMan::kTypeSocialNetwork);
}

void Q7_AccountLoginScreen::OnSignIn() {
  // The entries are taken as they stand: a value still being typed counts.
  OnEmailEntered();
  // Both copies come before the test below, which reads the record and not the entries.
  OnPasswordEntered();
  // The button is disabled then; a press that still arrives starts nothing.
  if (m_Account.Email[0] == '\0' || m_Account.Password[0] == '\0') return;
  ServerMan* server = ServerMan::GetInstance();
  if (!server) return;
  SetConnectingPanelVisible(true);
  // An external account from an earlier attempt is dropped, so it cannot be mixed with the typed
  // address.
  server->ClearExternalAccount();
  // The e-mail and password alone sign in.
  std::memset(m_Account.ExternalId, 0, sizeof m_Account.ExternalId);
  // Type 0 also makes a later saved sign-in with this record take the e-mail and password path.
  m_Account.ExternalType = 0;
  server->SetAccountRecord(m_Account);
  (void)server->SignIn();
}

void Q7_AccountLoginScreen::UpdateSignInButton() {
  // Nothing to update until BuildLayout has made the button, which comes after both entries.
  if (!m_SignInButton) return;
  // What the entries hold decides: the player sees what "SignIn" would send.
  const Q7_TextEntry* email = GetEmailEntry();
  const Q7_TextEntry* password = GetPasswordEntry();
  // m_Account would lag behind here, since it is filled only when typing ends. One character in
  // each entry is enough to enable the button; neither the form of the address nor the password's
  // length is checked. A missing entry counts as empty.
  const bool empty = !email || !password || email->GetText().IsEmpty() || password->GetText().IsEmpty();
  m_SignInButton->SetFlag(BaseWindow::kFlagDisabled, empty);
}
