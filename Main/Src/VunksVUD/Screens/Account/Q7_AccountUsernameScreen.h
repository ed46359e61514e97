// The screen on which a player who signed in with the social network for the first time picks
// the user name and the avatar of the game account that goes with it. The online service pushes
// it during that sign-in, its account record holding the social account's id, type, e-mail and
// name: the screen shows the name in its entry and a random unlocked avatar, and "SignIn" hands
// the record, with the name typed and the avatar chosen, back to the service and starts the
// sign-in. While it waits it shows the connecting panel, ignores the back key and shows the
// service's queued messages over itself; the sign-in ending (login state 0) makes it ready
// again with the name kept, a signed-in account (state 11) returns to the screen below.
//
// Backing out while ready gives the social sign-in up: the external account is cleared and
// the login state set to 0, so that the screens below see no sign-in running. The name from
// the social network enters the entry and the record only through the entries' own rule.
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

class Q7_AccountUsernameScreen : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(Q7_AccountUsernameScreen, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_AccountUsernameScreen";
  // The states.
  static constexpr int32_t kStateConstructed = 0, kStateInitialising = 1, kStateReady = 2, kStateSigningIn = 3;
  // The user-name entry's options: no "%" or "\" (its length and the characters it refuses are
  // the account entries' rule).
  static constexpr uint32_t kUserEntryOptions = 0x20;
  // Graphics.
  static constexpr int32_t kLogoGraphic = 234;     // kGraphicID_GameLogoNoIn
  static constexpr int32_t kSignInGraphic = 143;   // kGraphicID_SignIn
  static constexpr int32_t kLoadingGraphic = AccountLayout::kLoadingGraphic;

  // Window names.
  static constexpr const char* kBackingBoxName = "Backing Box";
  static constexpr const char* kLogoName = "LogoMesh";
  static constexpr const char* kSignInName = "SignIn";
  static constexpr const char* kProfileName = "Profile Button";
  static constexpr const char* kUserEntryName = "User Entry";
  static constexpr const char* kHeaderName = "HeaderText";
  static constexpr const char* kPanelName = AccountLayout::kConnectingPanelName;
  static constexpr const char* kPanelTextName = AccountLayout::kConnectingTextName;
  static constexpr const char* kAvatarPanelName = "Image Panel";
  static constexpr const char* kBackName = "BackButton";

  // Texts.
  static constexpr const char* kSignInKey = "FEText.Login.SignIn";
  static constexpr const char* kUserNameHintKey = "FEText.NewSignIn.Username";
  static constexpr const char* kHeaderKey = "FEText.NewSignIn.Avatar";
  static constexpr const char* kContactingKey = AccountLayout::kContactingKey;
  static constexpr const char* kExitKey = "FEText.Exit";
  // The settings key cleared once an account is signed in.
  static constexpr const char* kSeenCloudSaveKey = "SeenCloudSaveMsg";

  Q7_AccountUsernameScreen();
  // The record copy zeroed.
  ~Q7_AccountUsernameScreen() override;

  // Pushes the entry "Q7_AccountUsernameScreen" and shows it at once; nothing without a front end.
  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);

  // The service's record copied, the back callback, the layout, ready, the navigation.
  void Initialize() override;
  // The base's; while waiting, the service's queued message shown, then its login state read:
  // 0 back to ready, 11 the result. 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The screen's handlers taken off the back stack, then the base's.
  void CleanUp() override;
  void SetupNavigation() override;

  // ---- Handlers (each run from the front end's callback queue) -----------------------------
  void OnSignIn();
  void OnErrorExit();
  void OnProfileButton();
  void OpenAvatarPanel();
  void OnAvatarChosen();
  void OnAvatarPanelClosed();
  void OnUserNameChanged();
  void OnUserNameDone();
  // The back callback: while ready the social sign-in is given up and the screen left.
  void OnBack();
  // The blocking back handler's: nothing.
  void IgnoreBackKey() {}
  // Login state 11: the account read back; valid leaves, invalid shows the error pop-up.
  void OnLoginResult();

  // ---- Read-outs ---------------------------------------------------------------------------
  int32_t GetState() const { return m_State; }
  bool IsWaiting() const { return m_Waiting != 0; }
  const ServerAccountRecord& GetRecord() const { return m_Record; }
  int32_t GetConnectingPanelIndex() const { return m_ConnectingPanel; }
  int32_t GetAvatarPanelIndex() const { return m_AvatarPanel; }
  int32_t GetBlockingBackHandlerId() const { return m_BlockingBackHandler; }
  Q7_TextEntry* GetUserEntry() const { return m_UserEntry.Get(); }
  Q7_AvatarIcon* GetProfileButton() const { return m_ProfileButton.Get(); }

 protected:
  // The edges, then the controls in order.
  void CreateScreenLayout();

 private:
  void CreateEdges();
  void CreateConnectingPanel();
  // The avatar's three layers on the icon, from the avatar table's row.
  void ShowAvatar(uint32_t row);
  // The entry's text into the record's user name.
  void TakeUserName();
  void BlockBackKey();
  void UnblockBackKey();

  // The fields of the screen, in order.
  ServerAccountRecord m_Record{};
  int32_t m_State = kStateConstructed;
  ZelPtr<Q7_TextEntry> m_UserEntry;
  ZelPtr<Q7_AvatarIcon> m_ProfileButton;
  int32_t m_ConnectingPanel = 99999;
  int32_t m_AvatarPanel = 99999;
  int32_t m_BlockingBackHandler = -1;
  uint8_t m_Waiting = 0;
  // Beside them: the layout's edges, held while the screen lives.
  std::vector<EdgeId> m_Edges;
};
