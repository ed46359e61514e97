// The new-account screen, opened by the sign-in screen's "New User": a user name, an e-mail
// address, a password typed twice and an avatar (drawn at random among the unlocked ones, and
// changed in the avatar picker behind the avatar). "SignIn" checks the form (an e-mail, two equal
// passwords, a user name and a password of at least eight characters), then sends one
// registration ("NewUser") with the connecting panel up and the back key doing nothing until the
// request ends. A registration the web service accepts leaves for the screen below, which signs
// the new account in; a refused or failed one shows why, and its "Exit" returns to the form with
// the entries as they were.
//
// The password is the player's own: both password entries start empty, the typed text goes only
// into the record handed to the request, and the screen's record copy and the confirmation are
// zeroed when the screen goes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Screens/Account/AccountLayout.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "XBase/ZelPtr.h"

class Q7_AvatarIcon;
class Q7_TextEntry;

class Q7_AccountEmailScreen : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(Q7_AccountEmailScreen, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_AccountEmailScreen";
  // The states.
  static constexpr int32_t kStateConstructed = 0, kStateInitialising = 1, kStateReady = 2, kStateRegistering = 3;
  // The tag of the initial avatar's draws.
  static constexpr const char* kAvatarTag = "Q7_AccountSignupScreen::CreateScreenLayout -- uAvatarIndex";
  // The shortest password the form sends, in characters.
  static constexpr uint32_t kMinPasswordChars = 8;
  static constexpr int32_t kEmailMinLength = 3;
  // The entries' options: no "%" or "\" everywhere; the e-mail keyboard for the address; both
  // passwords masked, the first with its strength colours.
  static constexpr uint32_t kUserOptions = 0x20, kEmailOptions = 0x70, kPasswordOptions = 0x63,
                            kConfirmOptions = 0x61;
  static constexpr int32_t kSignInGraphic = 143;   // kGraphicID_SignIn
  static constexpr int32_t kLogoGraphic = 234;     // kGraphicID_GameLogoNoIn
  static constexpr int32_t kLoadingGraphic = AccountLayout::kLoadingGraphic;
  static constexpr int32_t kBackPadButton = 2;

  // Window names.
  static constexpr const char* kBackingBoxName = "Backing Box";
  static constexpr const char* kLogoName = "LogoMesh";
  static constexpr const char* kSignInName = "SignIn";
  static constexpr const char* kProfileName = "Profile Button";
  static constexpr const char* kUserEntryName = "User Entry";
  static constexpr const char* kEmailEntryName = "Email Entry";
  static constexpr const char* kPasswordEntryName = "Password Entry";
  static constexpr const char* kConfirmEntryName = "Confirm Password Entry";
  static constexpr const char* kHeaderLeftName = "HeaderTextLeft";
  static constexpr const char* kHeaderRightName = "HeaderTextRight";
  static constexpr const char* kPanelName = AccountLayout::kConnectingPanelName;
  static constexpr const char* kPanelTextName = AccountLayout::kConnectingTextName;
  static constexpr const char* kAvatarPanelName = AccountLayout::kAvatarPanelName;
  static constexpr const char* kBackName = "BackButton";

  // Texts.
  static constexpr const char* kSignInKey = "FEText.Login.SignIn";
  static constexpr const char* kUserHintKey = "FEText.NewSignIn.Username";
  static constexpr const char* kEmailHintKey = "FEText.Login.EmailEntry";
  static constexpr const char* kPasswordHintKey = "FEText.Login.PasswordEntry";
  static constexpr const char* kAccountHeaderKey = "FEText.NewSignIn.Account";
  static constexpr const char* kAvatarHeaderKey = "FEText.NewSignIn.Avatar";
  static constexpr const char* kContactingKey = AccountLayout::kContactingKey;
  static constexpr const char* kEmptyEmailKey = "FEText.ErrorEmptyEmail";
  static constexpr const char* kMismatchKey = "FEText.ErrorPasswordsDontMatch";
  static constexpr const char* kEmptyUserNameKey = "FEText.ErrorEmptyUsername";
  static constexpr const char* kShortPasswordKey = "FEText.ErrorPasswordTooShort";
  static constexpr const char* kDuplicateEmailKey = "FEText.ErrorDuplicateEmail";
  static constexpr const char* kDuplicateUserNameKey = "FEText.ErrorDuplicateUsername";
  static constexpr const char* kFailedKey = "FEText.ErrorRegisteringAccount";
  static constexpr const char* kOkKey = "FEText.Ok";
  static constexpr const char* kExitKey = "FEText.Exit";
  static constexpr const char* kSeenCloudSaveKey = "SeenCloudSaveMsg";

  Q7_AccountEmailScreen();
  ~Q7_AccountEmailScreen() override;

  // Pushes the entry "Q7_AccountEmailScreen" and shows it at once; nothing without a front end.
  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);
  // The message of a refused or failed registration by the web service's reply code: -3 and -4
  // a registered e-mail, -5 a taken user name, anything else (an invalid field, no reply) the
  // general failure.
  static const char* ErrorKeyFor(int32_t replyCode);
  // Whether text has the look of an e-mail address: something, an "@" (the first one counts)
  // and something after it. Only the entry's look follows it.
  static bool HasEmailLook(const char* text);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The screen's web callbacks dropped, its back handler taken off and the entries emptied,
  // then the base's.
  void CleanUp() override;
  void SetupNavigation() override;

  // ---- Handlers (each run from the front end's callback queue) -----------------------------
  void OnSignIn();
  void OnRegisterResult();
  void OnErrorExit();
  void OnProfileButton();
  void OnAvatarChosen();
  void OnAvatarPanelClosed();
  void OnUserNameChanged();
  void OnUserNameDone();
  void OnEmailChanged();
  void OnEmailDone();
  void OnPasswordChanged(bool confirm);
  void OnPasswordDone();
  void OnConfirmPasswordDone();
  // The back callback: the screen below, only while the form is ready.
  void OnBack();
  // What the back key runs while a registration is under way.
  void IgnoreBackKey() {}

  // ---- Read-outs ---------------------------------------------------------------------------
  int32_t GetState() const { return m_State; }
  const ServerAccountRecord& GetRecord() const { return m_Record; }
  const char* GetConfirmText() const { return m_Confirm; }
  int32_t GetConnectingPanelIndex() const { return m_ConnectingPanel; }
  int32_t GetAvatarPanelIndex() const { return m_AvatarPanel; }
  int32_t GetBlockingBackHandlerId() const { return m_BlockingBackHandler; }
  Q7_TextEntry* GetEmailEntry() const;
  Q7_TextEntry* GetPasswordEntry() const;
  Q7_TextEntry* GetConfirmEntry() const;
  Q7_TextEntry* GetUserEntry() const;
  Q7_AvatarIcon* GetProfileButton() const;
  BaseWindow* GetSignInButton() const { return m_SignInButton.Get(); }

 private:
  void CreateScreenLayout();
  void CreateConnectingPanel();
  void OpenAvatarPanel();
  // Avatar id 1 of the record and the icon's three layers.
  void SetAvatar(uint8_t id);
  // The entries' texts into the record and the confirmation.
  void TakeEntries();
  void PopUp(const char* messageKey);
  void ShowRegisterError(int32_t replyCode);
  void BlockBackKey();
  void UnblockBackKey();

  ServerAccountRecord m_Record{};
  int32_t m_State = kStateConstructed;
  ZelPtr<BaseWindow> m_EmailEntry;
  ZelPtr<BaseWindow> m_PasswordEntry;
  ZelPtr<BaseWindow> m_ConfirmEntry;
  ZelPtr<BaseWindow> m_UserEntry;
  ZelPtr<BaseWindow> m_ProfileButton;
  int32_t m_ConnectingPanel = 99999;
  int32_t m_AvatarPanel = 99999;
  int32_t m_BlockingBackHandler = -1;
  // The second password as typed, as wide as the record's password field.
  char m_Confirm[sizeof(ServerAccountRecord::Password)] = {};
  // Beside them: the controls the screen changes and the layout's edges.
  ZelPtr<BaseWindow> m_BackingBox;
  ZelPtr<BaseWindow> m_Logo;
  ZelPtr<BaseWindow> m_SignInButton;
  std::vector<EdgeId> m_Edges;
};
