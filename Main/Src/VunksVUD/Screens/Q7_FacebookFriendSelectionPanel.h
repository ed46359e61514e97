// The panel in which the player picks the social-network friend to invite: opened on the
// current screen once the friend list has arrived, it keeps the list it was opened for, and a
// choice (or none) goes to the account facade, which the game then asks to send the invitation.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Data/VunksOSXFacebookWrapper.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"

class PanelStruct_FacebookFriendSelection : public BasePanelStruct {
 public:
  PanelStruct_FacebookFriendSelection() { PanelStruct_FacebookFriendSelection::Reset(); }
  void Reset() override {
    BasePanelStruct::Reset();
    typeCode = kPanel_FacebookFriendSelection;
  }
};

class Q7_FacebookFriendSelectionPanel : public BasePanel {
  ZEL_DECLARE_CLASS(Q7_FacebookFriendSelectionPanel, XEntityClass)

 public:
  static constexpr const char* kPanelName = "FBFrndPckr";

  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record);
  // The facade's opener: the panel on the current screen, modal and removed once hidden,
  // shown unless the screen had no free slot.
  static void OpenOnCurrentScreen();

  // The panel's own sides where the record has none; the friend list as the facade holds it.
  using BasePanel::Setup;
  ZelResult Setup(const BasePanelStruct& record) override;

  const std::vector<FacebookFriendInfo>& GetFriends() const { return m_Friends; }
  // The friend at n becomes the invitee (out of range: none); the panel hides.
  void ChooseFriend(uint32_t n);
  void ChooseNobody();

 private:
  std::vector<FacebookFriendInfo> m_Friends;
};
