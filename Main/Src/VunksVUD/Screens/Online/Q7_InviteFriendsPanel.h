// The modal panel that slides down over a contact list and acts on one contact: under the title
// and the contact's name it offers an invitation to a game (the match-settings panel, opened over
// it), and adding the contact to the friends list, removing them from it or blocking them (the
// friends service). A friends change closes the panel once the server has taken it and both lists
// were fetched again; while it runs the four actions are disabled, and a failure is shown and
// enables them again with the panel left open. The close button closes it at any time: the
// panel's clean-up has the friends service drop the callbacks it holds for the panel, so a
// change that ends later calls nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Screens/Online/FriendsActionWatch.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class Q7_FriendsMan;

// Panel type 13: the contact's GUID and name (neither owned: the panel copies both).
class PanelStruct_InviteFriend : public BasePanelStruct {
 public:
  PanelStruct_InviteFriend() { PanelStruct_InviteFriend::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kPanel_Base || code == kPanel_InviteFriend; }
  void Reset() override {
    BasePanelStruct::Reset();
    contactGuid = nullptr;
    contactName = nullptr;
    typeCode = kPanel_InviteFriend;
  }
  const char* contactGuid;
  const char* contactName;
};

class Q7_InviteFriendsPanel : public BasePanel {
  ZEL_DECLARE_CLASS(Q7_InviteFriendsPanel, XEntityClass)

 public:
  // The panel's frame edges, written into its record.
  static constexpr const char* kTopEdge = "inviteFriendsTop";
  static constexpr const char* kBottomEdge = "inviteFriendsBot";
  static constexpr const char* kLeftEdge = "inviteFriendsLeft";
  static constexpr const char* kRightEdge = "inviteFriendsRight";
  // Texts looked up as the panel is built.
  static constexpr const char* kTitleKey = "FEText.InviteFriends";
  static constexpr const char* kInviteKey = "FEText.InviteToGame";
  static constexpr const char* kAddKey = "FEText.AddToFriendsList";
  static constexpr const char* kRemoveKey = "FEText.RemoveFromFriendsList";
  static constexpr const char* kBlockKey = "FEText.AddToBlockList";

  Q7_InviteFriendsPanel();
  ~Q7_InviteFriendsPanel() override;

  // What AddPanelToScreen<Q7_InviteFriendsPanel> makes.
  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record) { return ZelPtr<BasePanel>(Create(&record).Get()); }
  // For a record of panel type 13: the frame edges made and written into it, then the panel made,
  // set up and placed under the record's parent; null otherwise or when the set-up fails.
  static ZelPtr<Q7_InviteFriendsPanel> Create(BasePanelStruct* record);

  // The base's, then the failed friends change noticed; 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // The wait ended, the friends service's callbacks for the panel dropped, the controls and the
  // edges let go, then the base's.
  void CleanUp() override;
  // The base's, then the panel's edges and its eight controls.
  void CreateControls() override;
  using BasePanel::Setup;
  // 0x80000008 unless the record is an invite-friend record and the base set-up succeeds; then
  // the contact's GUID and name kept.
  ZelResult Setup(const BasePanelStruct& record) override;

  // Hides the panel (which then goes, its record asked for that); also ends a friends wait.
  void CloseInviteFriendsPanel();
  // The match-settings panel of an invitation to the contact, shown over this one.
  void OnInviteToGame();
  void OnAddToFriends();
  void OnRemoveFromFriends();
  void OnAddToBlockList();

  // The text keys the panel looks up.
  static void CollectTextKeys(std::vector<std::string>& keys);

  const XString& GetContactGuid() const { return m_ContactGuid; }
  const XString& GetContactName() const { return m_ContactName; }
  bool IsWaitingForFriends() const { return m_Watch.IsWaiting(); }

 private:
  enum Action : uint32_t { kInvite = 0, kAdd, kRemove, kBlock, kActionCount };
  // One friends change with the contact's GUID, closing the panel when it has succeeded.
  void StartChange(void (Q7_FriendsMan::*change)(const char*, const ZelPtr<FrontEndCallback>&));
  void Keep(EdgeId edge) { m_Edges.push_back(std::move(edge)); }

  float m_CloseButtonSize = 0.08f;
  float m_RowHeight = 0.09f;
  float m_RowGap = 0.005f;
  float m_Overhang = 0.032f;
  XString m_ContactGuid;
  XString m_ContactName;
  FriendsActionWatch m_Watch{this};
  ZelPtr<BaseWindow> m_Actions[kActionCount];
  std::vector<EdgeId> m_Edges;
};
