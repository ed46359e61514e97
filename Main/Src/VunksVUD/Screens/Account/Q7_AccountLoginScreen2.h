// The screen on which the player signs in to the web service: with an account's e-mail address
// and password, or with the social network. The title screen, the settings screen and the
// front end's pending sign-in open it over the current screen; the main menu opens it in gate
// mode in front of the online games screen, which it then leaves too when it goes without a
// signed-in account. The sign-in itself is the online service manager's: the screen fills its
// copy of the account record, hands it over, watches the login state once an update and leaves
// when the player is signed in (or has closed it).
//
// With a valid saved account the screen signs in by itself: outside gate mode it starts the
// sign-in and leaves at its first update, the sign-in going on in the manager; in gate mode it
// stays with the connecting panel up until the login state settles, then leaves once on success
// (the games screen below is shown) and twice on failure, so the player never lands below a
// destination that the sign-in then reaches. A saved social-network account reconnects silently
// while the screen waits with the connecting panel up: a failure leaves the player on the screen
// to sign in by hand. Close withdraws a running sign-in, so that its
// late reply neither signs the player in nor is saved.
//
// The password entry always starts empty and the screen's copy of the record is wiped when it
// goes; the typed password reaches only the record handed to the manager.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Screens/Account/AccountLayout.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"

class Q7_TextEntry;

// The class information of a screen class T for a push that names its destination by type.
template <class T>
struct ClsInfo {
  using Type = T;
  static const _ZELGUID& ClassId() { return *T::StaticClass()->GetClassId(); }
};

class Q7_AccountLoginScreen2 : public BaseScreen, public AccountLayout::SignInNames {
  ZEL_DECLARE_CLASS(Q7_AccountLoginScreen2, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_AccountLoginScreen2";
  // Its own names besides those it shares with the other sign-in screen (AccountLayout::SignInNames).
  // Front-end graphics.
  static constexpr int32_t kLogoGraphic = 234;  // kGraphicID_GameLogoNoIn

  // Window names.
  static constexpr const char* kHelpName = "Help Button";
  static constexpr const char* kHeaderName = "HeaderText";
  static constexpr const char* kLogoName = "LogoMesh";

  // Texts.
  static constexpr const char* kNewUserKey = "FEText.NewSignIn.Button";
  static constexpr const char* kSocialKey = "FEText.NewSignIn.FBButton";
  static constexpr const char* kHeaderKey = "FEText.NewSignIn.Q7";

  // The screens it opens, by their entries.
  static constexpr const char* kHelpScreenName = "Q7_AccountHelpScreen";
  static constexpr const char* kNewAccountScreenName = "Q7_AccountEmailScreen";

  Q7_AccountLoginScreen2();
  ~Q7_AccountLoginScreen2() override;

  // The entry "Q7_AccountLoginScreen2" pushed and shown at once.
  static void ScreenStackPush();
  // Gate mode in front of the destination Info names (a ClsInfo): the destination's entry of
  // that name is pushed (not shown), then a sign-in entry whose screen is in gate mode, shown
  // at once.
  template <class Info>
  static void ScreenStackPush(const char* destinationName) {
    PushGate(destinationName, Info::ClassId());
  }
  static void PushGate(const char* destinationName, const _ZELGUID& destinationClassId);

  static void CollectTextKeys(std::vector<std::string>& keys);

  // Gate mode: leaving without a signed-in account leaves the destination below as well.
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
  void OnHelp();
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
  bool IsWaitingForSocialSignIn() const { return m_SocialSignIn; }
  const ServerAccountRecord& GetAccount() const { return m_Account; }
  Q7_TextEntry* GetEmailEntry() const;
  Q7_TextEntry* GetPasswordEntry() const;
  BaseWindow* GetSignInButton() const { return m_SignInButton.Get(); }

 private:
  void BuildLayout();
  void CreateConnectingPanel();
  void Edge(const char* name, const char* base, const char* from, const char* to, float fraction, uint32_t axis,
            float multiplier = 1.0f);
  void Length(const char* name, const char* from, const char* to, float fraction);
  // The sign-in with the valid saved account (steps 6 and 7 of the start); whether the screen
  // now waits for the player.
  bool StartSavedSignIn();
  // Disabled unless the record's e-mail and password fields both hold text.
  void UpdateSignInButton();
  void Leave();

  ServerAccountRecord m_Account{};
  int32_t m_State = kStateInitialising;
  int32_t m_ConnectingPanel = kNoPanel;
  int32_t m_BackHandler = -1;
  int32_t m_ConnectingBackHandler = -1;
  ZelPtr<BaseWindow> m_EmailEntry;
  ZelPtr<BaseWindow> m_PasswordEntry;
  ZelPtr<BaseWindow> m_SignInButton;
  bool m_GateMode = false;
  // In gate mode, a sign-in with the saved account runs: its end decides how the screen leaves.
  bool m_SavedSignIn = false;
  // The saved social account's connection runs: the screen waits for its outcome.
  bool m_SocialSignIn = false;
  // The layout's edges, held while the screen lives.
  std::vector<EdgeId> m_Edges;
};
