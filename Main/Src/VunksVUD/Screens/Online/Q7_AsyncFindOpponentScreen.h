// The screen on which the player chooses the opponent of a new friendly asynchronous match. Its
// right-hand list offers five ways: a contact of the address book (the friend search panel
// looks the pick up and opens the found player's page), a friend of the social network (looked
// up by the network's id: a player leads to the match settings screen, someone without an
// account to an invitation pop-up), the game's own friends list, the search by name (the friend
// search panel), and anyone at random (a version check, then a friendly match request without
// an opponent).
//
// The list stays disabled until the friends service has refreshed both lists; then the friends
// choice is disabled without friends and the social choice unless the social network is signed
// in. A refresh that fails shows the connection-lost pop-up, whose button leads back to the
// previous screen. While the screen exists, game-invitation pop-ups are held back.
//
// What comes from outside is checked before use: a look-up reply is an opponent only when it is
// a GUID as the web service hands them out (anything else counts as no account and is logged
// without its text); an avatar value is used only when it is a finite number from 0 to
// 16,777,215; a name from the social network is passed on as valid UTF-8 of at most 124
// characters, and the match settings screen shows it as it stands (its mark-up escaped).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VunksVUD/Screens/Online/FriendsActionWatch.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class BaseGridItem;
class GridList;
class Q7_FriendSearchMan;
class RequestAppVersionHelper;
class TextMan;

class Q7_AsyncFindOpponentScreen : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(Q7_AsyncFindOpponentScreen, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_AsyncFindOpponentScreen";
  static constexpr const char* kTitleKey = "FEText.ChooseOpponent";
  static constexpr const char* kInviteKey = "FEText.FBInvitePopup";
  static constexpr const char* kYesKey = "FEText.Yes";
  static constexpr const char* kNoKey = "FEText.No";
  // The five choices, in list order.
  enum Choice : uint32_t { kDeviceContacts = 0, kSocialFriends, kGameFriends, kFindPlayer, kRandom, kChoiceCount };
  struct ChoiceLook {
    const char* name;
    const char* textKey;
    int32_t icon;
    float iconRotation;
  };
  static constexpr ChoiceLook kChoices[kChoiceCount] = {
      {"Device_Contacts", "FEText.Contacts", 361, 0.0f},         // kGraphicID_AddressBook
      {"Facebook_Contacts", "FEText.ViaFaceBook", 142, -0.1f},   // kGraphicID_FacebookIcon
      {"Vunks_Friends", "FEText.Duzuz3Friends", 203, 0.0f},      // kGraphicID_NoAvatar
      {"find_player", "FEText.FindPlayer", 278, 0.0f},           // kGraphicID_RulesIconFE
      {"random_uesr", "FEText.RandomFriendly", 38, 0.0f},        // kGraphicID_Human
  };
  // The list's cells: 0.135 of their width high, the gap factor 0.5.
  static constexpr float kCellAspect = 0.135f, kGapFactor = 0.5f;
  // The web service's credential kind of a social-network id.
  static constexpr int32_t kExternalIdKind = 3;
  // The largest avatar value: three 8-bit avatar ids, lowest first.
  static constexpr uint32_t kMaxAvatarValue = 0xFFFFFF;
  static constexpr int32_t kNoPanel = 99999;

  Q7_AsyncFindOpponentScreen();
  ~Q7_AsyncFindOpponentScreen() override;

  // Pushes the entry "Q7_AsyncFindOpponentScreen" and shows it at once; nothing without a front
  // end.
  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);
  // The three avatar ids of an avatar value, lowest byte first; false (ids untouched) unless the
  // value is a finite number from 0 to kMaxAvatarValue.
  static bool SplitAvatarValue(float value, uint8_t ids[3]);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  // This screen's web callbacks dropped, the friends service cancelled and the version query
  // destroyed, then the base clean-up.
  void CleanUp() override;
  void SetupNavigation() override;

  // ---- The five choices ----------------------------------------------------------------------
  void OnDeviceContacts();
  void OnFacebookContacts();
  void OnVunksFriends();
  void OnFindPlayer();
  void OnRandomOpponent();

  // ---- Completions ---------------------------------------------------------------------------
  void OnFriendsUpdated();
  void StartRandomMatch();
  void OnOpponentGuid();
  void OnOpponentAvatar(XString guid);
  void SendFacebookInvite();
  // While the social picker is open: its pick, once it has closed, looked up on the web service.
  void CheckFacebookSelection();

  // ---- Read-outs -----------------------------------------------------------------------------
  GridList* GetChoiceList() const { return GetRightPanel(); }
  BaseGridItem* GetChoice(uint32_t choice) const;
  int32_t GetSearchPanelIndex() const { return m_SearchPanelIndex; }
  Q7_FriendSearchMan* GetSearchPanel() const;
  int32_t GetRequestSlot() const { return m_RequestSlot; }
  bool IsWaitingForFacebook() const { return m_WaitingForFacebook; }
  bool IsVersionQueryPending() const;
  bool HasStartedRandomMatch() const { return m_RandomStarted; }
  const XString& GetOpponentGuid() const { return m_OpponentGuid; }
  const XString& GetOpponentName() const { return m_OpponentName; }
  const XString& GetSocialId() const { return m_SocialId; }
  const uint8_t* GetOpponentAvatars() const { return m_OpponentAvatars; }

 private:
  // The busy guard of the two platform choices.
  static bool IsBusy();
  void AddChoice(uint32_t choice);
  // The failed refresh's pop-up is closed: back to the previous screen.
  void LeaveAfterFailure();

  uint8_t m_OpponentAvatars[3] = {0, 0, 0};
  int32_t m_RequestSlot = 0;
  int32_t m_SearchPanelIndex = kNoPanel;
  TextMan* m_TextMan = nullptr;
  XString m_OpponentGuid;
  XString m_SocialId;
  XString m_OpponentName;
  ZelPtr<BaseGridItem> m_FacebookOption;
  ZelPtr<BaseGridItem> m_FriendsOption;
  ZelPtr<BaseGridItem> m_FindPlayerOption;
  InvitePopupBlocker m_InviteBlocker;
  std::unique_ptr<RequestAppVersionHelper> m_VersionQuery;
  bool m_WaitingForFacebook = false;
  // Beside the members above: the friends refresh's wait and the way back after it failed, and
  // whether a random match was asked for (the list then stays disabled).
  FriendsActionWatch m_RefreshWatch{this};
  ZelPtr<FrontEndCallback> m_LeaveCallback;
  bool m_RandomStarted = false;
};
