// The list of the signed-in player's friends, or of the players they have blocked: one contact
// cell per user in the right-hand list, the selected user's name and avatar in a box on the left
// and the actions below it. Which list it shows is the mode its push is given, kept by the
// screen-stack entry, so that going back to the screen from a later one builds it in the same
// mode.
//
// Friends mode is the opponent chooser of a friendly match: next opens the match settings
// screen with the selected friend; the friend can be removed or blocked, and written a message.
// Block-list mode takes a user off the block list or makes them a friend. In both a search button
// opens the friend search panel.
//
// The screen shows what the friends service holds from its last refresh (its openers refresh it
// first). Each action goes through the service, which asks the web service and then fetches both
// lists again; the screen then rebuilds its list. While an action runs every action button the
// mode has is disabled; a failed action is shown (FriendsActionWatch) and the list comes back in
// step with the server. The selected user is remembered by name under a key of the mode, so the
// same user is selected again when the screen comes back; an empty list or a service error makes
// the screen leave by itself at its next logic update.
//
// Every cell's press reaches the screen through one callback of the screen, which reads the
// pressed cell from the sender's name: the front end's callback pool does not grow with the
// list.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Screens/Online/FriendsActionWatch.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_GenericScreen.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class GridList;
class Q7_AvatarIcon;
class Q7_Contact_GridItem;
class Q7_FriendsMan;
class Q7_StaticText;
class SaveDictionaryStore;
class TextMan;

class Q7_FriendsList : public Q7_GenericScreen {
  ZEL_DECLARE_CLASS(Q7_FriendsList, XEntityClass)

 public:
  static constexpr const char* kName = "Q7_FriendsList";
  // Titles of the two modes.
  static constexpr const char* kFriendsTitleKey = "FEText.ChooseOpponent";
  static constexpr const char* kBlockTitleKey = "FEText.BlockList";
  // The text buttons' keys.
  static constexpr const char* kNextKey = "FEText.NextScreen";
  static constexpr const char* kRemoveFriendKey = "FEText.RemoveFriend";
  static constexpr const char* kBlockUserKey = "FEText.BlockUser";
  static constexpr const char* kRemoveFromBlockKey = "FEText.RemoveFromBlock";
  static constexpr const char* kAddFriendKey = "FEText.AddFriend";
  // Shown in the box while no user is selected.
  static constexpr const char* kSelectFriendKey = "FEText.SelectFriend";
  // The saved selection of each mode, and the value that means none.
  static constexpr const char* kFriendsSelectionKey = "FriendsCurSel";
  static constexpr const char* kBlockSelectionKey = "BlockCurSel";
  static constexpr const char* kFriendsNoSelection = "_INVALID_SAVE_IN_ASNYC_FRIENDS_SCREEN_";
  static constexpr const char* kBlockNoSelection = "_INVALID_SAVE_IN_ASNYC_BLOCKED_SCREEN_";
  // Window names.
  static constexpr const char* kGridName = "GnrcScrnRightPanel";
  static constexpr const char* kUserBoxName = "userbackground";
  static constexpr const char* kUserNameName = "userName";
  static constexpr const char* kAvatarName = "AvartarGraphic";
  static constexpr const char* kMessageName = "MessageButton";
  static constexpr const char* kSearchName = "IconText";
  static constexpr const char* kSendPanelName = "SendMessagePanel";
  // The cells' window names: this prefix and the entry's index.
  static constexpr const char* kCellPrefix = "contact";
  // Layout slots: the user box (top and right of one, bottom and left of the other), the search
  // button, and the text buttons.
  static constexpr uint32_t kBoxTopRightSlot = 42, kBoxBottomLeftSlot = 46, kSearchSlot = 25;
  static constexpr uint32_t kNextSlot = 16, kFirstActionSlot = 50, kSecondActionSlot = 54;
  // Front-end graphics.
  static constexpr int32_t kSendMessageGraphic = 327;   // kGraphicID_SendMessage
  static constexpr int32_t kSearchPlayersGraphic = 337;  // kGraphicID_SearchPlayersIcon
  static constexpr float kAvatarRotation = -0.12f;
  static constexpr float kMessageIconRotation = 0.12f;
  static constexpr float kSearchIconSize = 1.38f;
  static constexpr uint32_t kNoPanel = 99999;

  // The screen-stack entry: the mode, given to every screen it makes.
  class Entry : public FrontendMan::ScreenStack {
   public:
    explicit Entry(bool friendsMode) : ScreenStack(kName, CLSID_Q7_FriendsList), m_FriendsMode(friendsMode) {}
    bool IsFriendsMode() const { return m_FriendsMode; }

   protected:
    void Prepare(BaseScreen* screen) override;

   private:
    bool m_FriendsMode;
  };

  Q7_FriendsList();
  ~Q7_FriendsList() override;

  // Pushes the entry {"Q7_FriendsList", mode} and shows it at once; nothing without a front end
  // or while the class cannot be made (logged).
  // true: the friends; false: the block list.
  static void ScreenStackPush(bool friendsMode);
  static void CollectTextKeys(std::vector<std::string>& keys);

  // ---- Task operations ---------------------------------------------------------------------
  void Initialize() override;
  // The base's; a failed action shown; then, when the close request is set, back to the
  // previous screen. 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The screen's web and friends callbacks dropped and the service cancelled, then the base's.
  void CleanUp() override;
  void SetupNavigation() override;

  // ---- The list ----------------------------------------------------------------------------
  // Hides the shown user, disables the actions, then fills the list.
  void RefreshList();
  // The list made again from the service's entries of the mode, in its order; the saved
  // selection restored, or the first contact selected; the close request set on an error of
  // the service or an empty list.
  void FillList();
  // Whether the saved selection named a listed contact, which is then selected.
  bool RestoreSelection();
  void SelectFirstContact();
  // The cell of that id selected: its user shown, saved as the selection, the actions set by
  // the service's lists.
  void SelectContact(uint32_t cellId);
  // Every cell's press: the cell is the sender.
  void OnContactPressed(const char* sender);

  // ---- Handlers ----------------------------------------------------------------------------
  void OnNextScreen();
  void OnRemoveFriend();
  void OnBlockUser();
  void OnRemoveFromBlock();
  void OnAddFriend();
  void OnMessage();
  void OnSearch();
  void OnRemoveFriendDone();
  void OnBlockUserDone();
  void OnRemoveFromBlockDone();
  void OnAddFriendDone();
  // After a failed action, once both lists were fetched again: the list rebuilt.
  void OnListsAgain();

  // ---- Read-outs ---------------------------------------------------------------------------
  bool IsFriendsMode() const { return m_FriendsMode; }
  bool IsCloseRequested() const { return m_CloseRequested; }
  bool IsWaitingForFriends() const { return m_Watch.IsWaiting(); }
  const XString& GetSelectedName() const { return m_SelectedName; }
  const XString& GetSelectedGuid() const { return m_SelectedGuid; }
  uint8_t GetSelectedAvatar(uint32_t i) const { return i < 3 ? m_SelectedAvatar[i] : 0; }
  const XString& GetSelectionKey() const { return m_SelectionKey; }
  const XString& GetNoSelectionMarker() const { return m_NoSelectionMarker; }
  GridList* GetGrid() const { return GetRightPanel(); }
  Q7_Contact_GridItem* GetCell(uint32_t index) const;
  BaseWindow* GetNextButton() const { return m_NextButton.Get(); }
  BaseWindow* GetUserBox() const { return m_UserBox.Get(); }
  Q7_StaticText* GetUserNameText() const { return m_UserNameText.Get(); }
  Q7_AvatarIcon* GetAvatar() const { return m_Avatar.Get(); }
  BaseWindow* GetMessageButton() const { return m_MessageButton.Get(); }
  BaseWindow* GetFirstActionButton() const { return m_FirstAction.Get(); }
  BaseWindow* GetSecondActionButton() const { return m_SecondAction.Get(); }
  Q7_StaticText* GetSelectFriendText() const { return m_SelectFriendText.Get(); }
  BaseWindow* GetSearchButton() const { return m_SearchButton.Get(); }
  int32_t GetSendPanelIndex() const { return m_SendPanel; }
  int32_t GetSearchPanelIndex() const { return m_SearchPanel; }

 private:
  void SetMode(bool friendsMode) { m_FriendsMode = friendsMode; }
  void CreateEdges();
  void CreateUserBox();
  void CreateUserName();
  void CreateAvatar();
  void CreateMessageButton();
  void CreateSelectFriendText();
  void CreateSearchButton();
  void CreateSearchPanel();
  void CreateButtons();
  // The action buttons the mode has, with the next button and the message button.
  void SetActionsEnabled(bool enabled);
  void ShowUser(bool shown);
  // One friends change of the selected user, with its completion.
  void StartAction(void (Q7_FriendsMan::*change)(const char*, const ZelPtr<FrontEndCallback>&),
                   void (Q7_FriendsList::*done)());
  // Whether a completion may act: no error of the service and a user selected.
  bool CompletionApplies() const;
  void SaveSelection(const char* value);
  void Keep(EdgeId edge) { m_Edges.push_back(std::move(edge)); }

  uint8_t m_SelectedAvatar[3] = {};
  TextMan* m_TextMan = nullptr;
  SaveDictionaryStore* m_Store = nullptr;
  XString m_SelectedGuid;
  XString m_SelectedName;
  XString m_SelectionKey{kFriendsSelectionKey};
  XString m_NoSelectionMarker{kFriendsNoSelection};
  ZelPtr<BaseWindow> m_NextButton;
  ZelPtr<BaseWindow> m_UserBox;
  ZelPtr<Q7_StaticText> m_UserNameText;
  ZelPtr<Q7_AvatarIcon> m_Avatar;
  ZelPtr<BaseWindow> m_MessageButton;
  int32_t m_SendPanel = static_cast<int32_t>(kNoPanel);
  int32_t m_SearchPanel = static_cast<int32_t>(kNoPanel);
  ZelPtr<BaseWindow> m_FirstAction;
  ZelPtr<BaseWindow> m_SecondAction;
  ZelPtr<Q7_StaticText> m_SelectFriendText;
  ZelPtr<BaseWindow> m_SearchButton;
  InvitePopupBlocker m_InviteBlocker;
  bool m_FriendsMode = true;
  bool m_CloseRequested = false;
  // Beside the members above: the one callback every cell's press runs, the wait of an action,
  // whether both lists are being fetched again after a failed one, and the layout edges the
  // screen made.
  ZelPtr<FrontEndCallback> m_CellCallback;
  FriendsActionWatch m_Watch{this};
  bool m_Relisting = false;
  std::vector<EdgeId> m_Edges;
};
