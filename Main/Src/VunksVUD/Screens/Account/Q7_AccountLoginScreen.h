// The sign-in form that stands in front of a screen needing a signed-in account (the
// leaderboards and achievements): e-mail and password, the social network, a new account or a
// forgotten password, or Close. The screen needing the account pushes its own entry and this
// screen's above it (ScreenStackPush<ClsInfo<T>>): the form is in gate mode then, and leaving
// it without a signed-in account leaves the screen behind it too, so that the player lands on
// the screen shown before.
//
// The sign-in is the online service manager's: the form fills its copy of the account record,
// hands it over and watches the login state once an update; every outcome reaches the player as
// one of the manager's queued pop-ups. With a valid saved account the form signs in by itself:
// outside gate mode it leaves at its first update while the sign-in goes on; in gate mode it
// stays with the connecting panel up until the login state settles, then leaves once on
// success and twice on failure. Close withdraws a running sign-in, so that its late reply signs
// nobody in.
//
// The record is copied before the entries are made: the e-mail entry shows the saved address,
// the password entry always starts empty (no record holds the player's password), and "SignIn"
// is enabled only while both entries hold text. The copy is wiped when the screen goes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Screens/Account/AccountLayout.h"
#include "VunksVUD/Screens/Account/Q7_AccountLoginScreen2.h"  // ClsInfo
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "XBase/XString.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"

class Q7_TextEntry;

class Q7_AccountLoginScreen : public BaseScreen, public AccountLayout::SignInNames {
  ZEL_DECLARE_CLASS(Q7_AccountLoginScreen, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_AccountLoginScreen";
  // Its own names besides those it shares with the other sign-in screen (AccountLayout::SignInNames).
  // Window names.
  static constexpr const char* kEmailTitleName = "Email title";
  static constexpr const char* kPasswordTitleName = "Password title";
  static constexpr const char* kLogoName = "Logo";
  // The connecting panel's one button carries this name.
  static constexpr const char* kPanelTextName = "Email title";

  // Texts.
  static constexpr const char* kEmailTitleKey = "FEText.Login.Email";
  static constexpr const char* kPasswordTitleKey = "FEText.Login.Password";
  static constexpr const char* kNewUserKey = "FEText.Login.NewUser";
  // What the screens behind the gate show to open it.
  static constexpr const char* kTapToLoginKey = "FEText.TapToLogin";

  // The screens it opens, by their entries.
  static constexpr const char* kSignupScreenName = "Q7_AccountSignupScreen";

  Q7_AccountLoginScreen();
  ~Q7_AccountLoginScreen() override;

  // The entry "Q7_AccountLoginScreen" pushed and shown at once; the screen is not in gate mode.
  static void ScreenStackPush();
  // The gate in front of the screen Info names (a ClsInfo): the target's entry of that name is
  // pushed (not shown), then the gate's entry, whose screen is put in gate mode once it has
  // initialised; the gate is shown.
  template <class Info>
  static void ScreenStackPush(const XString& targetName) {
    PushGate(targetName.c_str(), Info::ClassId());
  }
  static void PushGate(const char* targetName, const _ZELGUID& targetClassId);

  static void CollectTextKeys(std::vector<std::string>& keys);

  // Gate mode: leaving without a signed-in account leaves the target below as well.
  void SetGateMode(bool on) { m_GateMode = on; }
  bool GetGateMode() const { return m_GateMode; }

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;
  void SetupNavigation() override;

  // Shows or hides the connecting panel (nothing without one); while it shows the back key
  // does nothing.
  void SetConnectingPanelVisible(bool visible);

  // ---- Handlers (run from the front end's callback queue) ----------------------------------
  void OnClose();
  void OnEmailChanged();
  void OnEmailEntered();
  void OnPasswordChanged();
  void OnPasswordEntered();
  void OnForgotPassword();
  void OnNewUser();
  void OnFacebookSignIn();
  void OnSignIn();
  void OnBackWhileConnecting() {}

  // ---- Read-outs ---------------------------------------------------------------------------
  int32_t GetState() const { return m_State; }
  int32_t GetConnectingPanelIndex() const { return m_ConnectingPanel; }
  int32_t GetCloseHandlerId() const { return m_BackHandler; }
  int32_t GetConnectingBackHandlerId() const { return m_ConnectingBackHandler; }
  bool IsWaitingForSavedSignIn() const { return m_SavedSignIn; }
  const ServerAccountRecord& GetAccount() const { return m_Account; }
  Q7_TextEntry* GetEmailEntry() const;
  Q7_TextEntry* GetPasswordEntry() const;
  BaseWindow* GetSignInButton() const { return m_SignInButton.Get(); }
  BaseWindow* GetLogo() const { return m_Logo.Get(); }

 private:
  void BuildLayout();
  void CreateConnectingPanel();
  // Starts the sign-in with the valid saved account.
  void StartSavedSignIn();
  // Disabled unless both entries hold text.
  void UpdateSignInButton();
  // Leaves once, or twice in gate mode without a signed-in account.
  void Leave();

  ServerAccountRecord m_Account{};
  int32_t m_State = kStateInitialising;
  int32_t m_ConnectingPanel = kNoPanel;
  int32_t m_BackHandler = -1;
  int32_t m_ConnectingBackHandler = -1;
  ZelPtr<BaseWindow> m_BackingBox;
  ZelPtr<BaseWindow> m_NewUserButton;
  ZelPtr<BaseWindow> m_SocialButton;
  ZelPtr<BaseWindow> m_SignInButton;
  ZelPtr<BaseWindow> m_CloseButton;
  ZelPtr<BaseWindow> m_ForgotText;
  ZelPtr<BaseWindow> m_EmailEntry;
  ZelPtr<BaseWindow> m_PasswordEntry;
  ZelPtr<BaseWindow> m_Logo;
  bool m_GateMode = false;
  // A sign-in with the saved account was started by Initialize: in gate mode its end decides
  // how the screen leaves.
  bool m_SavedSignIn = false;
  // The layout's edges, held while the screen lives.
  std::vector<EdgeId> m_Edges;
};
