// The opponents of the signed-in player's finished online games: one cell per opponent in the
// right-hand list (the first game against a name wins), the selected opponent's name and avatar
// in a box on the left, and three actions: befriend, block, or invite to a new friendly match
// (the match settings screen). The list is the previous-games list the online services already
// hold; after an add or a block it is asked for again and rebuilt.
//
// The selected opponent is remembered by name under "RecentPlayersKey", so that coming back to
// the screen selects the same opponent again. The three buttons stay disabled until the friends
// refresh of the screen's start has completed, and then follow the friends lists. A failed
// refresh, add or block is shown (FriendsActionWatch) and the lists are fetched again.
//
// Every field of the list comes from the web service: names are shown literally, and an entry
// whose GUID is not one the service hands out is listed but cannot be acted on.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Screens/Online/FriendsActionWatch.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class GridList;
class Q7_AvatarIcon;
class Q7_RecentPlayerGridItem;
class Q7_StaticText;
class SaveDictionaryStore;
struct PreviousGamesList;

class Q7_RecentPlayersScreen : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(Q7_RecentPlayersScreen, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_RecentPlayersScreen";
  static constexpr const char* kTitleKey = "FEText.Social";
  static constexpr const char* kAddFriendKey = "FEText.AddFriend";
  static constexpr const char* kBlockUserKey = "FEText.BlockUser";
  static constexpr const char* kInviteKey = "FEText.NextScreen";
  static constexpr const char* kSelectionKey = "RecentPlayersKey";
  static constexpr const char* kNoSelection = "_INVALID_SAVE_IN_RECENT_PLAYERS_SCREEN_";
  static constexpr const char* kGridName = "GnrcScrnRightPanel";
  static constexpr const char* kUserBoxName = "userbackground";
  static constexpr const char* kUserNameName = "userName";
  static constexpr const char* kAvatarName = "AvartarGraphic";
  static constexpr const char* kAddFriendName = "AddFriend";
  static constexpr const char* kBlockName = "Blockuser";
  static constexpr const char* kInviteName = "InviteButton";
  static constexpr const char* kCellPrefix = "contact";
  static constexpr uint32_t kBoxTopRightSlot = 42, kBoxBottomLeftSlot = 46;
  static constexpr uint32_t kAddFriendSlot = 50, kBlockSlot = 54, kInviteSlot = 16;
  // The GUID fields' width: the won flag compares this many characters.
  static constexpr size_t kGuidChars = 36;

  Q7_RecentPlayersScreen();
  ~Q7_RecentPlayersScreen() override;

  static void ScreenStackPush();
  static void CollectTextKeys(std::vector<std::string>& keys);
  // Whether the winner's GUID field names the signed-in user (userGuid) over its first 36
  // characters; a field that is not a GUID never does.
  static bool IsWon(const char* winnerField, const char* userGuid);

  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  // The base's, then the screen's web and friends callbacks dropped and the service cancelled.
  void CleanUp() override;

  // ---- The list ----------------------------------------------------------------------------
  // The close request set when the last request failed or the list is empty; else one
  // cell per opponent name, the saved selection restored or the first opponent selected.
  void FillList();
  void SelectPlayer(uint32_t cellId);
  bool RestoreSelection();
  void SelectFirstPlayer();
  // Every cell's press: the cell is the sender.
  void OnCellPressed(const char* sender);

  // ---- Handlers ----------------------------------------------------------------------------
  void OnFriendsUpdated();
  void OnAddFriend();
  void OnAddFriendDone();
  void OnBlockUser();
  void OnBlockUserDone();
  void OnInvite();

  // ---- Read-outs ---------------------------------------------------------------------------
  GridList* GetGrid() const { return GetRightPanel(); }
  Q7_RecentPlayerGridItem* GetCell(uint32_t index) const;
  const XString& GetSelectedGuid() const { return m_SelectedGuid; }
  const XString& GetSelectedName() const { return m_SelectedName; }
  uint8_t GetSelectedAvatar(uint32_t i) const { return i < 3 ? m_Avatar[i] : 0; }
  bool AreFriendsLoaded() const { return m_FriendsLoaded; }
  bool IsCloseRequested() const { return m_CloseRequested; }
  BaseWindow* GetAddFriendButton() const { return m_AddFriend.Get(); }
  BaseWindow* GetBlockButton() const { return m_Block.Get(); }
  BaseWindow* GetInviteButton() const { return m_Invite.Get(); }
  BaseWindow* GetUserBox() const { return m_UserBox.Get(); }
  Q7_StaticText* GetUserNameText() const { return m_NameText.Get(); }
  Q7_AvatarIcon* GetAvatar() const { return m_AvatarIcon.Get(); }

 private:
  void CreateLayout();
  void SetButtonsEnabled(bool enabled);
  // The three buttons by the friends lists for the selected opponent (all disabled before the
  // refresh or without an actionable GUID).
  void ApplyFriendsLists();
  void SaveSelection(const char* value);
  void AskForGamesAgain();

  uint8_t m_Avatar[3] = {};
  XString m_SelectedGuid;
  XString m_SelectedName;
  XString m_SelectionKey{kSelectionKey};
  XString m_NoSelectionMarker{kNoSelection};
  SaveDictionaryStore* m_Store = nullptr;
  ZelPtr<BaseWindow> m_AddFriend;
  ZelPtr<BaseWindow> m_Block;
  ZelPtr<BaseWindow> m_Invite;
  ZelPtr<Q7_AvatarIcon> m_AvatarIcon;
  ZelPtr<BaseWindow> m_UserBox;
  ZelPtr<Q7_StaticText> m_NameText;
  bool m_FriendsLoaded = false;
  // Set when the list cannot be shown; the next logic update returns to the previous screen.
  bool m_CloseRequested = false;
  // Beside the members above: the one callback every cell's press runs, the wait for the friends
  // service, and the layout edge the screen made.
  ZelPtr<FrontEndCallback> m_CellCallback;
  FriendsActionWatch m_Watch{this};
  std::vector<EdgeId> m_Edges;
};
