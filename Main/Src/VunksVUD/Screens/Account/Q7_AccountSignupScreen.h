// The two-page sign-up opened by the sign-in gate's "New User": the credentials page (e-mail,
// password, the password again) and the profile page (the avatar, drawn at random among the
// unlocked ones and changed in the avatar picker behind it, and the user name). "Next button"
// on the credentials page only turns the page; on the profile page it sends the registration
// ("NewUser") with the connecting panel up and the back key doing nothing until the request
// ends. An accepted registration leaves for the gate below, which signs the new account in; a
// refused one shows why and, by the reason, brings back the page to mend.
//
// The passwords are the player's own: both password entries start empty, the typed text goes
// only into the record handed to the request, and the screen's record copy and the
// confirmation are zeroed when the screen goes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Online/ServerRequests.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "XBase/ZelClass.h"
#include "XBase/ZelPtr.h"

class Q7_AvatarIcon;
class Q7_TextEntry;

class Q7_AccountSignupScreen : public BaseScreen {
  ZEL_DECLARE_CLASS(Q7_AccountSignupScreen, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_AccountSignupScreen";
  static constexpr int32_t kStateConstructed = 0, kStateInitialising = 1, kStateReady = 2, kStateRegistering = 3;
  static constexpr int32_t kPageCredentials = 0, kPageProfile = 1;
  static constexpr int32_t kNoPanel = 99999;
  // The tag of the initial avatar's draws.
  static constexpr const char* kAvatarTag = "Q7_AccountSignupScreen::CreateScreenLayout -- uAvatarIndex";
  // The shortest password the web service takes, in characters.
  static constexpr uint32_t kMinPasswordChars = 8;
  static constexpr int32_t kEmailMinLength = 3;
  static constexpr uint32_t kUserOptions = 0x20, kEmailOptions = 0x70, kPasswordOptions = 0x63,
                            kConfirmOptions = 0x61;
  static constexpr int32_t kCrossGraphic = 134;    // kGraphicID_Q7_Cross
  static constexpr int32_t kLoadingGraphic = 145;  // kGraphicID_LoadingMesh
  static constexpr int32_t kStandardIconColours = 9;
  static constexpr int32_t kEditInvalidColours = 14;  // kColourSet_TextEditInvalid
  static constexpr int32_t kEditEmptyColours = 15;    // kColourSet_TextEditEmpty
  static constexpr int32_t kAlertTitleColours = 17;   // kColourSet_AlertTitle

  // Window names.
  static constexpr const char* kBackingBoxName = "Backing Box";
  static constexpr const char* kCloseName = "Close Button";
  static constexpr const char* kLogoName = "Logo";
  static constexpr const char* kBackName = "Back button";
  static constexpr const char* kNextName = "Next button";
  static constexpr const char* kEmailTitleName = "Email title";
  static constexpr const char* kEmailEntryName = "Email Entry";
  static constexpr const char* kPasswordTitleName = "Password title";
  static constexpr const char* kPasswordEntryName = "Password Entry";
  static constexpr const char* kConfirmTitleName = "Confirm Password title";
  static constexpr const char* kConfirmEntryName = "Confirm Password Entry";
  static constexpr const char* kImageBoxName = "Image Box";
  static constexpr const char* kProfileName = "Profile Button";
  static constexpr const char* kUserEntryName = "User Entry";
  static constexpr const char* kPanelName = "Connecting Panel";
  static constexpr const char* kPanelTextName = "Email title";
  static constexpr const char* kAvatarPanelName = "Image Panel";

  // Texts.
  static constexpr const char* kEmailTitleKey = "FEText.Login.Email";
  static constexpr const char* kEmailHintKey = "FEText.Login.EmailEntry";
  static constexpr const char* kPasswordTitleKey = "FEText.Login.Password";
  static constexpr const char* kPasswordHintKey = "FEText.Login.PasswordEntry";
  static constexpr const char* kConfirmTitleKey = "FEText.Account.ConfirmPassword";
  static constexpr const char* kUserHintKey = "FEText.Login.NameEntry";
  static constexpr const char* kBackKey = "FEText.Account.Back";
  static constexpr const char* kNextKey = "FEText.Account.Next";
  static constexpr const char* kContactingKey = "FEText.ContactingServer";
  static constexpr const char* kEmptyEmailKey = "FEText.ErrorEmptyEmail";
  static constexpr const char* kMismatchKey = "FEText.ErrorPasswordsDontMatch";
  static constexpr const char* kOkKey = "FEText.Ok";
  static constexpr const char* kExitKey = "FEText.Exit";
  static constexpr const char* kSeenCloudSaveKey = "SeenCloudSaveMsg";

  Q7_AccountSignupScreen();
  ~Q7_AccountSignupScreen() override;

  // Pushes the entry "Q7_AccountSignupScreen" and shows it at once.
  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);
  // The page a refused registration leaves on screen: a registered e-mail (-3, -4) brings
  // back the credentials page, anything else keeps the page.
  static int32_t PageAfterError(int32_t replyCode, int32_t page);

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;
  void SetupNavigation() override;

  // Shows the page's controls, enables "Next button" by the page's rules, colours the
  // confirmation and puts the focus on the page's first entry.
  void RefreshControls();

  // ---- Handlers ----------------------------------------------------------------------------
  void OnClose();
  void OnBack();
  void OnNext();
  void OnEmailChanged();
  void OnEmailDone();
  void OnPasswordChanged(bool confirm);
  void OnPasswordDone();
  void OnConfirmPasswordDone();
  void OnUserNameChanged();
  void OnUserNameDone();
  void OnProfileButton();
  void OnAvatarChosen();
  void OnAvatarPanelClosed();
  void OnRegisterResult();
  void OnErrorExit();
  void OnBackWhileConnecting() {}

  // ---- Read-outs ---------------------------------------------------------------------------
  int32_t GetState() const { return m_State; }
  int32_t GetPage() const { return m_Page; }
  const ServerAccountRecord& GetRecord() const { return m_Record; }
  const char* GetConfirmText() const { return m_Confirm; }
  int32_t GetConnectingPanelIndex() const { return m_ConnectingPanel; }
  int32_t GetAvatarPanelIndex() const { return m_AvatarPanel; }
  int32_t GetScreenBackHandlerId() const { return m_ScreenBackHandler; }
  int32_t GetBlockingBackHandlerId() const { return m_BlockingBackHandler; }
  Q7_TextEntry* GetEmailEntry() const;
  Q7_TextEntry* GetPasswordEntry() const;
  Q7_TextEntry* GetConfirmEntry() const;
  Q7_TextEntry* GetUserEntry() const;
  Q7_AvatarIcon* GetProfileButton() const;
  BaseWindow* GetNextButton() const { return m_NextButton.Get(); }
  BaseWindow* GetConfirmTitle() const { return m_ConfirmTitle.Get(); }

 private:
  void CreateScreenLayout();
  void CreateConnectingPanel();
  void OpenAvatarPanel();
  void SetAvatar(uint8_t id);
  void Register();
  void PopUp(const char* messageKey);
  void ShowRegisterError(int32_t replyCode);

  ServerAccountRecord m_Record{};
  // The password typed a second time, as wide as the record's password field.
  char m_Confirm[sizeof(ServerAccountRecord::Password)] = {};
  int32_t m_State = kStateConstructed;
  int32_t m_Page = kPageCredentials;
  int32_t m_ConnectingPanel = kNoPanel;
  int32_t m_AvatarPanel = kNoPanel;
  int32_t m_ScreenBackHandler = -1;
  int32_t m_BlockingBackHandler = -1;
  ZelPtr<BaseWindow> m_BackingBox, m_CloseButton, m_Logo, m_BackButton, m_NextButton;
  ZelPtr<BaseWindow> m_EmailTitle, m_EmailEntry, m_PasswordTitle, m_PasswordEntry, m_ConfirmTitle, m_ConfirmEntry;
  ZelPtr<BaseWindow> m_ImageBox, m_ProfileButton, m_UserEntry;
  std::vector<EdgeId> m_Edges;
};
