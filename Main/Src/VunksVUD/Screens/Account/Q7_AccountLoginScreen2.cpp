/*
 * Builds the sign-in form and follows one sign-in from start to leaving. Initialize copies the
 * service manager's account record into m_Account, builds the controls from it, and either starts
 * a sign-in with the saved account or waits for the player. The handlers edit that copy and pass
 * it back to the manager; they never wait for a reply. LogicUpdate polls the manager's login state
 * into m_State, and its calls to Leave are what take the screen off the stack. Gate mode must be
 * set before Initialize runs, because it decides both how a saved sign-in is awaited and how many
 * entries Leave pops.
 */
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen2.h"

#include <cstring>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Online/ExternalAccountsMan.h"
#include "VunksVUD/Online/GamesRequests.h"
#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Screens/Account/AccountEntries.h"
#include "VunksVUD/Screens/Account/AccountLayout.h"
#include "VunksVUD/Screens/Online/OnlineScreenParts.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/ColourSets.h"
#include "VunksVUD/Ui/ControlNavigationMap.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/Q7_TextEntry.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"

ZEL_CLASS_RECORD(Q7_AccountLoginScreen2, "Q7_AccountLoginScreen2", CLSID_Q7_AccountLoginScreen2, &g_VunksVUDUnit, 0);
XEntityClass Q7_AccountLoginScreen2::s_Class(&s_Q7_AccountLoginScreen2_Record, BaseScreen::StaticClass(),
                                             &ZelFactory<Q7_AccountLoginScreen2>);

namespace {

using Self = Q7_AccountLoginScreen2;
using Zero = GenericCallback::ZeroParam<Self>;

constexpr uint32_t kV = kEdgeAxis_Vertical, kH = kEdgeAxis_Horizontal;

// Binds a member function to this screen as a front-end callback; the controls and the back
// handlers share it. The callback refers to the screen itself, so back handlers made with it have
// to be removed before the screen goes, as Leave and CleanUp do.
ZelPtr<FrontEndCallback> On(void (Self::*fn)(), Self* screen) { return Zero::Make(fn, screen); }

// The sign-in entry of the gate: the screen it makes is in gate mode from the start, since a
// sign-in with the saved account that its start begins depends on it.
class GateSignInEntry : public FrontendMan::ScreenStack {
 public:
  // Makes an entry for the sign-in screen itself while remembering which screen it guards. A null
  // destination name is stored as an empty string.
  GateSignInEntry(const char* destinationName, const _ZELGUID& destinationClassId)
      : ScreenStack(Self::kName, CLSID_Q7_AccountLoginScreen2),
        m_DestinationName(destinationName ? destinationName : ""),
        m_DestinationClassId(&destinationClassId) {}
  const XString& GetDestinationName() const { return m_DestinationName; }
  const _ZELGUID& GetDestinationClassId() const { return *m_DestinationClassId; }

 protected:
  // A screen of another type fails the cast and is left as it is.
  void Prepare(BaseScreen* screen) override {
    if (auto* login = dynamic_cast<Self*>(screen)) login->SetGateMode(true);
  }

 private:
  XString m_DestinationName;
  // A pointer to the caller's id, not a copy, so the id passed to PushGate must outlive this
  // entry.
  const _ZELGUID* m_DestinationClassId;
};

// Texts, entries and buttons stand straight.
void NoTilt(BaseScreenControlStruct& record) { record.rotationMin = record.rotationMax = 0; }

// With lookUp set the text is a key into the string table, as with kForgotKey; without it the text
// is shown as written, as with the "?" of the help control.
ScreenControlStruct_StaticText Text(const char* name, const char* text, bool lookUp, const char* top,
                                    const char* bottom, const char* left, const char* right) {
  ScreenControlStruct_StaticText t = AccountLayout::FormText(name, text, top, bottom, left, right);
  t.lookUp = lookUp ? 1 : 0;
  return t;
}

// A button with its icon above its text.
ScreenControlStruct_IconTextButton Button(const char* name, const char* key, int32_t icon, const char* top,
                                          const char* bottom, const char* left, const char* right) {
  return AccountLayout::FormButton(name, key, icon, 1, top, bottom, left, right);
}

// Both entries fill the left half of the form, from its inner left edge to "centre", so callers
// choose just the top and bottom.
ScreenControlStruct_TextEntry Entry(const char* name, const char* top, const char* bottom, const char* prompt,
                                    uint32_t options, AccountEntries::Field field) {
  return AccountLayout::FormEntry(name, field, top, bottom, "Main_AL_In_Left", "centre", prompt, options);
}

}  // namespace

Q7_AccountLoginScreen2::Q7_AccountLoginScreen2() = default;

// Wipes the whole record, whereas CleanUp wipes just its password; this also covers a screen
// destroyed without a CleanUp.
Q7_AccountLoginScreen2::~Q7_AccountLoginScreen2() {
  // The copy may hold a typed password or the saved account's token.
  ServerMan::Wipe(&m_Account, sizeof m_Account);
  m_SignInButton.Reset();
  m_PasswordEntry.Reset();
  m_EmailEntry.Reset();
}

// Opens the form by itself: a plain entry sets no gate mode, so Leave pops one entry at most.
void Q7_AccountLoginScreen2::ScreenStackPush() {
  BaseScreen::ScreenStackPushT<Q7_AccountLoginScreen2>(CLSID_Q7_AccountLoginScreen2, kName, true);
}

// The order matters: the destination goes in first so that it lies directly under the gate. One
// successful Leave then uncovers it, and a failed one can pop it as the next entry. ShowTopScreen
// comes after both pushes, so the gate is what appears and the destination is not shown in
// between.
void Q7_AccountLoginScreen2::PushGate(const char* destinationName, const _ZELGUID& destinationClassId) {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  man->PushScreenStack(new FrontendMan::ScreenStack(destinationName, destinationClassId));
  man->PushScreenStack(new GateSignInEntry(destinationName, destinationClassId));
  man->ShowTopScreen();
}

// Lists the keys of the looked-up texts on this form and its connecting panel. The help control's
// "?" is absent because it is not looked up. A new looked-up text needs its key added here.
void Q7_AccountLoginScreen2::CollectTextKeys(std::vector<std::string>& keys) {
  for (const char* key : {kEmailPromptKey, kPasswordPromptKey, kForgotKey, kNewUserKey, kSocialKey, kSignInKey,
                          kHeaderKey, kContactingKey})
    keys.emplace_back(key);
}

// The stored pointer is a plain window, so it is cast on each use. The handlers test the result
// for null before they read or mark the entry.
Q7_TextEntry* Q7_AccountLoginScreen2::GetEmailEntry() const { return Q7_TextEntry::Cast(m_EmailEntry.Get()); }
Q7_TextEntry* Q7_AccountLoginScreen2::GetPasswordEntry() const { return Q7_TextEntry::Cast(m_PasswordEntry.Get()); }

// ---- Task operations ---------------------------------------------------------------------------

void Q7_AccountLoginScreen2::Initialize() {
  BaseScreen::Initialize();
  m_State = kStateInitialising;
  ServerMan* server = ServerMan::GetInstance();
  // An account that is already loaded is used as the manager holds it now.
  if (server && !server->IsSavedAccountLoaded()) {
    server->SetAccountVersion(0);
    server->LoadSavedAccount();
  }
  if (server)
    (void)server->GetAccountRecord(m_Account);
  else
    std::memset(&m_Account, 0, sizeof m_Account);
  // The order is fixed from here: BuildLayout reads the address from m_Account, which must be
  // filled by now, and StartSavedSignIn may show the connecting panel, which must exist by then.
  BuildLayout();
  CreateConnectingPanel();
  // True when the screen stays for the player: without a manager, without a valid record, or when
  // StartSavedSignIn did not hand the record over. The short circuit also protects
  // StartSavedSignIn, which uses the manager without testing it.
  const bool waits = !(m_Account.Valid != 0 && server) || StartSavedSignIn();
  if (waits) {
    // Signed in without a valid account (a registration refused after a sign-in clears the
    // record but not the state) is no sign-in: left as it is, the screen would take it for a
    // finished one and leave at once, and the player could never reach it to sign in again.
    if (server && server->GetLoginState() == ServerMan::kLoginStateSignedIn && !server->IsLoggedIn())
      server->SetLoginState(ServerMan::kLoginStateSignedOut);
    m_State = kStateWaiting;
    // The saved account's token is not the player's password: "SignIn" waits for one typed.
    ServerMan::Wipe(m_Account.Password, sizeof m_Account.Password);
    if (FrontendMan* man = FrontendMan::GetInstance()) {
      // Drops a handler left from an earlier start before pushing a new one, so that m_BackHandler
      // does not lose track of it.
      AccountLayout::RemoveBackHandler(m_BackHandler);
      m_BackHandler = man->PushBackHandler(On(&Self::OnClose, this));
    }
    // Above the close handler: the back key does nothing while the social network answers.
    if (m_SocialSignIn) SetConnectingPanelVisible(true);
  }
  // Must follow the wipe above: with the token still in the copy, the button would be enabled
  // beside an empty password entry.
  if (m_SignInButton) UpdateSignInButton();
  SetupNavigation();
}

// Returns true when the player stays on the form and false when the record has gone to the
// manager. A record with ExternalType 0, or whose external account is not signed out, goes
// straight to SignIn. One whose external account is signed out has that connection started first,
// and no SignIn is called here. Needs a manager and a valid record.
bool Q7_AccountLoginScreen2::StartSavedSignIn() {
  ServerMan* server = ServerMan::GetInstance();
  ExternalAccountsMan& external = server->GetExternalAccounts();
  const int32_t type = m_Account.ExternalType;
  // Silent mode has to be set before BeginExternalSignIn, which starts the connection.
  if (type != 0 && external.IsSignedOut(type)) {
    // The social network signs in again without showing its login page.
    if (type == ExternalAccountsMan::kTypeSocialNetwork) server->SetSilentSocialLogin(true);
    server->BeginExternalSignIn(type);
    // The state is read straight after the start, since the attempt may have ended already. With
    // kFailed, for example, m_SocialSignIn stays false and Initialize shows no connecting panel; a
    // state outside the three listed keeps the panel up.
    switch (external.GetState(type)) {
      case ExternalAccountsMan::kSignedOut:
      case ExternalAccountsMan::kDisconnecting:
      case ExternalAccountsMan::kFailed:
        break;  // it has already ended: the player signs in by hand
      default:
        // The connection's outcome comes later: the screen waits for it with the connecting
        // panel up, so that a failure leaves the player here to sign in by hand rather than
        // on the screen below with nothing to sign in with.
        m_SocialSignIn = true;
        break;
    }
    return true;
  }
  // SignIn takes no arguments and works on the manager's record, so the copy has to be handed over
  // first.
  server->SetAccountRecord(m_Account);
  (void)server->SignIn();
  // Outside gate mode this value stands, and the first LogicUpdate goes straight to Leave without
  // asking for the login state.
  m_State = kStateLeaving;
  if (!m_GateMode) return false;
  // In gate mode the screen stays in front of the destination until the sign-in has settled.
  m_SavedSignIn = true;
  // Replaces kStateLeaving, so that LogicUpdate polls the login state instead of leaving at once.
  m_State = static_cast<int32_t>(server->GetLoginState());
  SetConnectingPanelVisible(true);
  return false;
}

// Runs in two modes. With kStateLeaving, set by OnClose or a saved sign-in, it skips the polling
// and leaves. Otherwise it takes the manager's state afresh: signed out or external failure keeps
// the form open, unless a saved sign-in was being awaited; signed in leaves; a state in between
// waits for the next update. After Leave it touches no member, because the screen may be gone.
uint32_t Q7_AccountLoginScreen2::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  if (m_State != kStateLeaving) {
    ServerMan* server = ServerMan::GetInstance();
    // Without a manager the state counts as signed out, so the form stays open with its panel
    // hidden.
    m_State = server ? static_cast<int32_t>(server->GetLoginState()) : ServerMan::kLoginStateSignedOut;
    // Runs before the state is judged, so a queued message gets its turn even in the update that
    // leaves.
    if (server) server->ShowQueuedPopup();
    if (m_State == ServerMan::kLoginStateSignedOut || m_State == ServerMan::kLoginStateExternalFailed) {
      if (m_SavedSignIn) {
        // The saved account's sign-in failed in front of the destination: both go.
        m_State = kStateLeaving;
        Leave();
        return 20;
      }
      // The attempt is over: hiding the panel also removes its back handler, so the back key
      // reaches OnClose again.
      m_SocialSignIn = false;
      SetConnectingPanelVisible(false);
      return 20;
    }
    if (m_State != ServerMan::kLoginStateSignedIn) return 20;
  }
  Leave();
  return 20;
}

// Also runs for a screen that goes without Leave, so it removes the back handlers itself. The
// manager's callbacks go first, so that a late reply does not reach a screen being taken down. The
// typed text is cleared before the base clean-up, while the entries can still be reached.
void Q7_AccountLoginScreen2::CleanUp() {
  if (ServerMan* server = ServerMan::GetInstance()) server->RemoveCallbacksFor(this);
  AccountLayout::RemoveBackHandler(m_ConnectingBackHandler);
  AccountLayout::RemoveBackHandler(m_BackHandler);
  // What was typed goes with the screen, from the platform keyboard's buffer too.
  AccountEntries::ClearTyped({GetEmailEntry(), GetPasswordEntry()});
  ServerMan::Wipe(m_Account.Password, sizeof m_Account.Password);
  BaseScreen::CleanUp();
}

void Q7_AccountLoginScreen2::SetupNavigation() {
  BaseScreen::SetupNavigation();
  ControlNavigationMap& nav = GetNavigation();
  // The names are registered before SetLinks refers to them.
  for (const char* name :
       {kHelpName, kCloseName, kEmailEntryName, kPasswordEntryName, kForgotName, kSocialName, kSignInName, kNewUserName})
    nav.AddEntry(name);
  // Each letter of the second argument pairs with the name at the same place after it: here "L"
  // leads to Close and "D" to the new-user button. A letter may repeat, as in "UDRR", which gives
  // one direction two targets. The number of letters must match the number of names.
  nav.SetLinks(kHelpName, "LD", kCloseName, kNewUserName);
  nav.SetLinks(kCloseName, "RD", kHelpName, kEmailEntryName);
  nav.SetLinks(kEmailEntryName, "UDR", kCloseName, kPasswordEntryName, kNewUserName);
  nav.SetLinks(kPasswordEntryName, "UDRR", kEmailEntryName, kForgotName, kSocialName, kNewUserName);
  nav.SetLinks(kForgotName, "UDLRR", kPasswordEntryName, kSignInName, kPasswordEntryName, kSocialName, kNewUserName);
  nav.SetLinks(kSocialName, "UDL", kNewUserName, kSignInName, kPasswordEntryName);
  nav.SetLinks(kSignInName, "U", kForgotName);
  nav.SetLinks(kNewUserName, "UDDL", kHelpName, kSocialName, kForgotName, kEmailEntryName);
  nav.SetSelected(kEmailEntryName);
  nav.SetShortcutButton(kCloseName, 2);
}

// ---- Layout ------------------------------------------------------------------------------------

// One edge, or one length edge, made as the account pages' tables make theirs.
void Q7_AccountLoginScreen2::Edge(const char* name, const char* base, const char* from, const char* to,
                                  float fraction, uint32_t axis, float multiplier) {
  const AccountLayout::EdgeRow row{name, base, from, to, fraction, axis, multiplier};
  AccountLayout::MakeEdges(&row, 1, m_Edges);
}

// A length has no base and no position: it is a distance that other edges use as their measure.
// Main_AL_Padding is the one made here, 0.03 of the screen height.
void Q7_AccountLoginScreen2::Length(const char* name, const char* from, const char* to, float fraction) {
  const AccountLayout::EdgeRow row{name, nullptr, from, to, fraction, AccountLayout::kLength};
  AccountLayout::MakeEdges(&row, 1, m_Edges);
}

// Makes the edges first and then the controls that refer to them by name. Each edge refers to the
// screen's own edges or to names made above it, so a row cannot be moved up freely: userBottom,
// for example, measures with forgotBot.
void Q7_AccountLoginScreen2::BuildLayout() {
  // Positive vertical fractions go up and negative ones down. The box starts 0.12 of the screen
  // height below the top and ends 0.18 above the bottom, which leaves it 0.70 high.
  Edge("Main_AL_Top", "TOP", "TOP", "BOTTOM", -0.12f, kV);
  Edge("Main_AL_Bottom", "BOTTOM", "TOP", "BOTTOM", 0.18f, kV);
  // The side margins are also measured on the height (TOP to BOTTOM), so they do not grow on a
  // wider screen.
  Edge("Main_AL_Left", "LEFT", "TOP", "BOTTOM", 0.08f, kH);
  Edge("Main_AL_Right", "RIGHT", "TOP", "BOTTOM", -0.08f, kH);
  Length("Main_AL_Padding", "TOP", "BOTTOM", 0.03f);
  // With a padding as the measure, the factor counts paddings: the inner top lies at 0.12 + 0.03 =
  // 0.15 of the screen height from the top.
  Edge("Main_AL_In_Top", "Main_AL_Top", "Main_AL_Padding", nullptr, -1.0f, kV);
  Edge("Main_AL_In_Bottom", "Main_AL_Bottom", "Main_AL_Padding", nullptr, 1.0f, kV);
  Edge("Main_AL_In_Left", "Main_AL_Left", "Main_AL_Padding", nullptr, 1.0f, kH);
  Edge("Main_AL_In_Right", "Main_AL_Right", "Main_AL_Padding", nullptr, -1.0f, kH);
  Edge("helpTop", "Main_AL_Top", "Main_AL_Top", "Main_AL_Bottom", -0.05f, kV);
  Edge("helpBot", "helpTop", "Main_AL_Top", "Main_AL_Bottom", 0.16666667f, kV);
  Edge("helpLeft", "Main_AL_In_Right", "Main_AL_Left", "Main_AL_Right", -0.125f, kH);
  Edge("Main_AL_eMail_Top", "helpBot", "Main_AL_In_Top", "Main_AL_In_Bottom", -0.4f, kV);
  // Close is a square of 4 paddings (0.12 of the screen height) that sticks out of the box's top
  // left corner by 1 padding and reaches 3 into it.
  Edge("Main_AL_Close_Top", "Main_AL_Top", "Main_AL_Padding", nullptr, 1.0f, kV);
  Edge("Main_AL_Close_Bottom", "Main_AL_Close_Top", "Main_AL_Padding", nullptr, -4.0f, kV);
  Edge("Main_AL_Close_Left", "Main_AL_Left", "Main_AL_Padding", nullptr, -1.0f, kH);
  Edge("Main_AL_Close_Right", "Main_AL_Close_Left", "Main_AL_Padding", nullptr, 4.0f, kH);
  Edge("centre", "Main_AL_Left", "Main_AL_Left", "Main_AL_Right", 0.5f, kH);
  // The left column is measured on the box height: each entry takes 0.1695, the gaps 0.0565 and
  // the forgotten-password text 0.1271, about 0.58 in all from Main_AL_eMail_Top to forgotBot.
  Edge("emailBottom", "Main_AL_eMail_Top", "Main_AL_Top", "Main_AL_Bottom", -0.16949153f, kV);
  Edge("passwordTop", "emailBottom", "Main_AL_Top", "Main_AL_Bottom", -0.056497175f, kV);
  Edge("passwordBottom", "passwordTop", "Main_AL_Top", "Main_AL_Bottom", -0.16949153f, kV);
  Edge("forgotPasswordLeft", "Main_AL_In_Left", "Main_AL_In_Left", "centre", 0.2f, kH);
  Edge("forgotPasswordRight", "centre", "Main_AL_In_Left", "centre", -0.2f, kH);
  Edge("forgotTop", "passwordBottom", "Main_AL_Top", "Main_AL_Bottom", -0.056497175f, kV);
  Edge("forgotBot", "forgotTop", "Main_AL_Top", "Main_AL_Bottom", -0.12711865f, kV);
  Edge("rightbuttonsLeft", "centre", "Main_AL_In_Right", "centre", 0.2f, kH);
  // The right column is measured on the left one instead: two buttons of 0.2817 and a gap of
  // 0.0704 fill about 0.63 of it. A change to the rows on the left therefore resizes these buttons
  // too.
  Edge("userBottom", "Main_AL_eMail_Top", "Main_AL_eMail_Top", "forgotBot", -0.28169015f, kV);
  Edge("faceBookTop", "userBottom", "Main_AL_eMail_Top", "forgotBot", -0.070422538f, kV);
  Edge("faceBookBottom", "faceBookTop", "Main_AL_eMail_Top", "forgotBot", -0.28169015f, kV);
  Edge("signInLeft_", "Main_AL_Left", "Main_AL_Left", "Main_AL_Right", 0.33333334f, kH);
  Edge("signInRight_", "Main_AL_Right", "Main_AL_Left", "Main_AL_Right", -0.33333334f, kH);
  // The button straddles the box's bottom edge, 0.0847 of the box height above and below it, which
  // makes it as high as an entry (0.1695).
  Edge("signInTop_", "Main_AL_Bottom", "Main_AL_Top", "Main_AL_Bottom", 0.084745765f, kV);
  Edge("signInBot_", "Main_AL_Bottom", "Main_AL_Top", "Main_AL_Bottom", -0.084745765f, kV);
  // Five paddings up and six down again: the logo's bottom lies one padding below the inner top,
  // so most of it stands above the box.
  Edge("Main_AL_Logo_Top", "Main_AL_In_Top", "Main_AL_Padding", nullptr, 5.0f, kV);
  Edge("Main_AL_Logo_Bottom", "Main_AL_Logo_Top", "Main_AL_Padding", nullptr, -6.0f, kV);
  Edge("Main_AL_Logo_Left", "Main_AL_In_Left", "Main_AL_Padding", nullptr, 6.0f, kH);
  Edge("Main_AL_Logo_Right", "Main_AL_In_Right", "Main_AL_Padding", nullptr, -6.0f, kH);

  ScreenControlStruct_StaticText help =
      Text(kHelpName, "?", false, "helpTop", "helpBot", "helpLeft", "Main_AL_In_Right");
  help.callback = On(&Self::OnHelp, this);
  (void)AddControl(&help);

  ScreenControlStruct_Box box;
  box.name = kBackingBoxName;
  box.screenIndex = kScreenIndex_Root;
  box.SetEdges("Main_AL_Top", "Main_AL_Bottom", "Main_AL_Left", "Main_AL_Right");
  box.colourSet = kColourSet_Default;
  box.boxStyle = 1;
  box.sceneBin = 26;
  (void)AddControl(&box);

  // Static because the record takes a pointer to the frames, and a local array would be gone once
  // this method returns.
  static const int32_t kCloseFrames[] = {kCrossGraphic};
  ScreenControlStruct_StaticGraphic close;
  close.name = kCloseName;
  close.screenIndex = kScreenIndex_Root;
  close.SetEdges("Main_AL_Close_Top", "Main_AL_Close_Bottom", "Main_AL_Close_Left", "Main_AL_Close_Right");
  close.colourSet = kStandardIconColours;
  close.graphicIds = kCloseFrames;
  close.graphicCount = 1;
  close.callback = On(&Self::OnClose, this);
  NoTilt(close);
  (void)AddControl(&close);

  ScreenControlStruct_TextEntry email = Entry(kEmailEntryName, "Main_AL_eMail_Top", "emailBottom", kEmailPromptKey,
                                              kEmailOptions, AccountEntries::Field::kEmail);
  // The record's address, cut to a whole character inside its field.
  char address[sizeof m_Account.Email];
  (void)AccountEntries::CopyToField(address, sizeof address, m_Account.Email);
  email.initialText = address;
  email.changeCallback = On(&Self::OnEmailChanged, this);
  email.doneCallback = On(&Self::OnEmailEntered, this);
  // The two entries and the sign-in button are kept because the handlers, CleanUp and
  // UpdateSignInButton need them later; the results for the other controls are dropped.
  m_EmailEntry = AddControl(&email);

  // The password entry always starts empty: no record holds the player's password.
  ScreenControlStruct_TextEntry password = Entry(kPasswordEntryName, "passwordTop", "passwordBottom",
                                                 kPasswordPromptKey, kPasswordOptions, AccountEntries::Field::kPassword);
  password.initialText = "";
  password.changeCallback = On(&Self::OnPasswordChanged, this);
  password.doneCallback = On(&Self::OnPasswordEntered, this);
  m_PasswordEntry = AddControl(&password);

  ScreenControlStruct_StaticText forgot =
      Text(kForgotName, kForgotKey, true, "forgotTop", "forgotBot", "forgotPasswordLeft", "forgotPasswordRight");
  forgot.callback = On(&Self::OnForgotPassword, this);
  (void)AddControl(&forgot);

  ScreenControlStruct_IconTextButton newUser = Button(kNewUserName, kNewUserKey, kNewUserGraphic, "Main_AL_eMail_Top",
                                                      "userBottom", "rightbuttonsLeft", "Main_AL_In_Right");
  newUser.callback = On(&Self::OnNewUser, this);
  (void)AddControl(&newUser);

  ScreenControlStruct_IconTextButton social = Button(kSocialName, kSocialKey, kSocialGraphic, "faceBookTop",
                                                     "faceBookBottom", "rightbuttonsLeft", "Main_AL_In_Right");
  social.callback = On(&Self::OnFacebookSignIn, this);
  (void)AddControl(&social);

  ScreenControlStruct_IconTextButton signIn =
      Button(kSignInName, kSignInKey, kSignInGraphic, "signInTop_", "signInBot_", "signInLeft_", "signInRight_");
  signIn.callback = On(&Self::OnSignIn, this);
  m_SignInButton = AddControl(&signIn);

  ScreenControlStruct_StaticText header =
      Text(kHeaderName, kHeaderKey, true, "Main_AL_Close_Bottom", "Main_AL_eMail_Top", "Main_AL_In_Left", "centre");
  (void)AddControl(&header);

  static const int32_t kLogoFrames[] = {kLogoGraphic};
  ScreenControlStruct_StaticGraphic logo;
  logo.name = kLogoName;
  logo.screenIndex = kScreenIndex_Root;
  logo.SetEdges("Main_AL_Logo_Top", "Main_AL_Logo_Bottom", "Main_AL_Logo_Left", "Main_AL_Logo_Right");
  logo.colourSet = kStandardIconColours;
  logo.graphicIds = kLogoFrames;
  logo.graphicCount = 1;
  logo.sceneBin = 28;
  (void)AddControl(&logo);
}

// Runs once per Initialize and leaves the panel's index in m_ConnectingPanel, through which it is
// shown and hidden.
void Q7_AccountLoginScreen2::CreateConnectingPanel() {
  // Its text carries the panel's own name.
  AccountLayout::MakeEdges(AccountLayout::kSignInConnectingEdges, m_Edges);
  m_ConnectingPanel = AccountLayout::AddConnectingPanel(
      *this, {AccountLayout::kSignInConnectingEdges, kPanelName, AccountLayout::kPanelSlideMs});
  // Turns a failed creation into the one value that SetConnectingPanelVisible tests for.
  if (m_ConnectingPanel == kScreenIndex_None) m_ConnectingPanel = kNoPanel;
}

// ---- The connecting panel ----------------------------------------------------------------------

void Q7_AccountLoginScreen2::SetConnectingPanelVisible(bool visible) {
  if (m_ConnectingPanel == kNoPanel) return;
  FrontendMan* man = FrontendMan::GetInstance();
  if (!visible) {
    AccountLayout::RemoveBackHandler(m_ConnectingBackHandler);
    (void)HidePanel(m_ConnectingPanel);
    return;
  }
  // Showing a panel that is already up must not stack a second handler, since
  // m_ConnectingBackHandler can hold one id and the first could no longer be removed.
  AccountLayout::RemoveBackHandler(m_ConnectingBackHandler);
  if (man) m_ConnectingBackHandler = man->PushBackHandler(On(&Self::OnBackWhileConnecting, this));
  (void)ShowPanel(m_ConnectingPanel, false);
}

// ---- Leaving -----------------------------------------------------------------------------------

void Q7_AccountLoginScreen2::Leave() {
  AccountLayout::RemoveBackHandler(m_ConnectingBackHandler);
  AccountLayout::RemoveBackHandler(m_BackHandler);
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  const ServerMan* server = ServerMan::GetInstance();
  // Worked out before anything is popped, while the members may still be read.
  const bool pastDestination = m_GateMode && !(server && server->IsLoggedIn());
  // Held in a local so that the refresh of the games after ShowTopScreen needs nothing from this
  // screen.
  TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
  // Both entries go before anything is shown: the destination is never made only to go again.
  man->PopScreenStack();
  // The depth is read after the first pop: with just one entry left it stays, even if it is the
  // destination, so that ShowTopScreen has something to show.
  if (pastDestination && man->GetScreenStackDepth() > 1) man->PopScreenStack();
  // Showing the screen below cleans this one up: nothing of it is touched afterwards.
  man->ShowTopScreen();
  if (helper) helper->UpdateGames(true);
}

// ---- Handlers ----------------------------------------------------------------------------------

void Q7_AccountLoginScreen2::OnHelp() { OnlineScreenParts::PushScreenIfBuilt(kHelpScreenName, CLSID_Q7_AccountHelpScreen); }

// Serves both the Close control and the back key. It does not pop the screen itself: it sets
// kStateLeaving, and the next LogicUpdate calls Leave. The sign-in is withdrawn before that, so in
// gate mode Leave finds nobody signed in and takes the destination away as well.
void Q7_AccountLoginScreen2::OnClose() {
  SetConnectingPanelVisible(false);
  if (ServerMan* server = ServerMan::GetInstance()) {
    // A sign-in still running is withdrawn with the account: its reply signs nobody in.
    server->AbandonSignIn();
  } else {
    ClearAccountRecord();
  }
  ClearKnownGames();
  m_State = kStateLeaving;
  m_SavedSignIn = false;
}

// Runs while the text is being edited: it marks the entry as valid again but leaves m_Account
// alone until OnEmailEntered.
void Q7_AccountLoginScreen2::OnEmailChanged() {
  if (Q7_TextEntry* entry = GetEmailEntry()) entry->SetValid(true);
}

// Copies the finished text into the record. The button and OnSignIn judge by that copy, not by
// what the entry currently shows.
void Q7_AccountLoginScreen2::OnEmailEntered() {
  if (Q7_TextEntry* entry = GetEmailEntry())
    (void)AccountEntries::CopyToField(m_Account.Email, sizeof m_Account.Email, entry->GetText().c_str());
  UpdateSignInButton();
}

void Q7_AccountLoginScreen2::OnPasswordChanged() {
  if (Q7_TextEntry* entry = GetPasswordEntry()) entry->SetValid(true);
}

// The first point at which the record holds a typed password; until then Initialize's wipe keeps
// "SignIn" disabled, even with a saved address in place.
void Q7_AccountLoginScreen2::OnPasswordEntered() {
  if (Q7_TextEntry* entry = GetPasswordEntry())
    (void)AccountEntries::CopyToField(m_Account.Password, sizeof m_Account.Password, entry->GetText().c_str());
  UpdateSignInButton();
}

void Q7_AccountLoginScreen2::OnForgotPassword() {
  OnlineScreenParts::PushScreenIfBuilt(kForgotScreenName, CLSID_Q7_ForgotPasswordScreen);
}

void Q7_AccountLoginScreen2::OnNewUser() {
  OnlineScreenParts::PushScreenIfBuilt(kNewAccountScreenName, CLSID_Q7_AccountEmailScreen);
}

// Needs neither entry filled. The outcome comes through LogicUpdate, which hides the panel after a
// failure and leaves once the login state is signed in.
void Q7_AccountLoginScreen2::OnFacebookSignIn() {
  SetConnectingPanelVisible(true);
  if (Analytics* analytics = Analytics::GetInstance())
    analytics->LogEventDetails("Facebook", "Change State", "Login Button Pressed", false);
  // Not silent: the social network's login page is the player's to answer.
  if (ServerMan* server = ServerMan::GetInstance()) server->BeginExternalSignIn(ExternalAccountsMan::kTypeSocialNetwork);
}

void Q7_AccountLoginScreen2::OnSignIn() {
  // The button is disabled then; a press that still arrives starts nothing.
  if (m_Account.Email[0] == '\0' || m_Account.Password[0] == '\0') return;
  ServerMan* server = ServerMan::GetInstance();
  if (!server) return;
  // Shown after both early returns, so the panel does not go up when no sign-in follows that could
  // bring it down.
  SetConnectingPanelVisible(true);
  // The external account is cleared in the manager and in the local copy: SetAccountRecord would
  // otherwise put the old id and type back.
  server->ClearExternalAccount();
  // The e-mail and password alone sign in.
  std::memset(m_Account.ExternalId, 0, sizeof m_Account.ExternalId);
  m_Account.ExternalType = 0;
  server->SetAccountRecord(m_Account);
  (void)server->SignIn();
}

// Must be called after every change to the address or password in m_Account. A saved address with
// no password typed, for example, gives empty = true and a disabled button.
void Q7_AccountLoginScreen2::UpdateSignInButton() {
  if (!m_SignInButton) return;
  const bool empty = m_Account.Email[0] == '\0' || m_Account.Password[0] == '\0';
  m_SignInButton->SetFlag(BaseWindow::kFlagDisabled, empty);
}
