// The player's own page: the card collection, the game service's leaderboards and achievements,
// the social pages, the coin balance, a cloud-sync button, and a box listing the web service's
// notifications and messages (reading, deleting and replying through two slide-in panels).
// Reached from the notification button of most screens, which hands it the name of the screen
// to return to, and from the options screen.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Online/ServerMan.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "VunksVUD/Ui/ScreenArguments.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class GridList;

class Q7_PlayerHubScreen : public Q7_GenericScreen, public PlayerHubArguments {
  ZEL_DECLARE_CLASS(Q7_PlayerHubScreen, XEntityClass)

 public:
  static constexpr const char* kEntryName = "Q7_PlayerHubScreen";
  static constexpr const char* kShownKey = "HubNotificationShown";
  static constexpr uint32_t kSpeechHello = 19;
  // What a notification cell carries to find its entry again when pressed: a message by its
  // message id, anything else by its game id.
  enum PressKind : uint32_t { kPressGame = 0, kPressMessage = 1 };

  Q7_PlayerHubScreen();
  ~Q7_PlayerHubScreen() override;

  // Pushes the hub's entry (holding the name of the screen to return to) and shows it.
  static void ScreenStackPush(const char* cameFrom);
  static void CollectTextKeys(std::vector<std::string>& keys);

  void SetCameFrom(const char* name) override { m_CameFrom = name ? name : ""; }
  const XString& GetCameFrom() const { return m_CameFrom; }

  void Initialize() override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void CleanUp() override;
  void SetupNavigation() override;

  // ---- Buttons -----------------------------------------------------------------------------
  void OnMyCardsPressed();
  void OnLeaderboardsPressed();
  void OnAchievementsPressed();
  void OnSocialPressed();
  void OnSyncPressed();
  void OnSyncFinished();
  // Enabled while signed in and the matchmaking server is reachable.
  void UpdateSocialButton();

  // ---- The notification box ----------------------------------------------------------------
  void OnNotificationsReceived();
  void OnNotificationPressed(uint32_t kind, int32_t id);
  void OnDeleteMessage();
  void OnReplyToMessage();
  void OnFriendsRefreshedForReply();
  void OpenReplyPanel();
  // The text of an entry's cell: the date in orange-yellow, then the line; texts from outside
  // shown as they stand.
  static XString MakeCellText(const NotificationEntry& entry);
  // The colour set and the icon of a kind (a message by its new flag), and the icon's scale.
  static uint32_t KindColourSet(int32_t kind);
  static int32_t KindIcon(int32_t kind, bool isNew);
  static float KindIconScale(int32_t kind);

  BaseWindow* GetCoinText() const { return m_CoinText.Get(); }
  BaseWindow* GetSocialButton() const { return m_SocialButton.Get(); }
  BaseWindow* GetSyncButton() const { return m_SyncButton.Get(); }
  BaseWindow* GetNotificationTitle() const { return m_NotificationTitle.Get(); }
  GridList* GetNotificationGrid() const;
  bool IsSocialEnabled() const { return m_SocialEnabled; }
  int32_t GetViewMessagePanelIndex() const { return m_ViewPanelIndex; }
  int32_t GetSendMessagePanelIndex() const { return m_SendPanelIndex; }

 private:
  void CreateNotificationBox();
  void CreateViewMessagePanel();
  void CreateSendMessagePanel();
  void CreateButtons();
  void CreateCoinDisplay();
  void FillCoinText();
  void CreateSyncButton();
  void ShowFirstTimeHint();
  void FetchNotifications();
  void SetNotificationTitleAlert();
  // The list's entries as this screen reads them: at most 32.
  static uint32_t EntryCount(const NotificationList& list);
  // Pushes a screen's entry and shows it, unless its class cannot be made (the hub stays).
  static bool PushIfAvailable(const char* name, const _ZELGUID& clsid);

  ZelPtr<BaseWindow> m_Title, m_CoinText;
  ZelPtr<BaseWindow> m_CardsButton, m_LeaderboardsButton, m_AchievementsButton, m_SocialButton;
  bool m_SocialEnabled = false;
  ZelPtr<BaseWindow> m_SyncButton;
  ZelPtr<BaseWindow> m_NotificationBackground, m_NotificationTitle, m_NotificationGrid;
  XString m_CameFrom;
  int32_t m_ViewPanelIndex = kScreenIndex_None;
  int32_t m_SendPanelIndex = kScreenIndex_None;
  // The sync's answer comes through the cloud file manager, which cannot withdraw it: it finds
  // the hub by this number, which no other hub shares.
  uint32_t m_Generation = 0;
  std::vector<EdgeId> m_Edges;
  InvitePopupBlocker m_InviteBlocker;
};
