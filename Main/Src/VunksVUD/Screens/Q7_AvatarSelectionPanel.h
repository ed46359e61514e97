// The slide-in panel in which the player picks an avatar: a title, the 151 avatars of the avatar
// table in a scrolling grid of five columns with a slider beside it, and a back button (the
// screen's bottom-left one, or a close cross of its own at the panel's top-left corner).
// Pressing an avatar hides the panel and tells the owner, who reads the chosen index; back
// hides it without a choice.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class GridList;

// Panel type 17.
class PanelStruct_AvatarSelection : public BasePanelStruct {
 public:
  PanelStruct_AvatarSelection() { PanelStruct_AvatarSelection::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kPanel_Base || code == kPanel_AvatarSelection; }
  void Reset() override {
    BasePanelStruct::Reset();
    typeCode = kPanel_AvatarSelection;
    chosenCallback.Reset();
    closedCallback.Reset();
    ownBackButton = 0;
  }

  ZelPtr<FrontEndCallback> chosenCallback;  // queued when an avatar is pressed
  ZelPtr<FrontEndCallback> closedCallback;  // queued when the panel closes without a choice
  uint8_t ownBackButton;
};

class Q7_AvatarSelectionPanel : public BasePanel {
  ZEL_DECLARE_CLASS(Q7_AvatarSelectionPanel, XEntityClass)

 public:
  static constexpr const char* kTitleKey = "FEText.Account.ChooseAvatar";
  static constexpr const char* kSliderName = "AvatarSelectionSlider";
  static constexpr int32_t kGraphicBack = 15, kGraphicClose = 53;

  Q7_AvatarSelectionPanel();
  ~Q7_AvatarSelectionPanel() override;

  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record) { return ZelPtr<BasePanel>(Create(record).Get()); }
  // The four panel edges made and written into the record with box style 1, then the panel
  // made, set up and placed under the record's parent; null for a record of another type,
  // without a parent, or one the set-up refuses. Its controls are built once, by the screen's
  // BuildPanel.
  static ZelPtr<Q7_AvatarSelectionPanel> Create(BasePanelStruct& record);
  using BasePanel::Setup;
  // 0x80000008 for a record that is not an avatar-selection record; keeps its callbacks and
  // its back-button choice.
  ZelResult Setup(const BasePanelStruct& record) override;
  // The title, the back button, the grid of avatars and its slider, and the navigation.
  void CreateControls() override;
  void CleanUp() override;
  // One back-stack entry, however often it shows.
  void OnShowing() override;

  void OnAvatarChosen(uint32_t index);
  void OnBack();

  int32_t GetChosenIndex() const { return m_ChosenIndex; }
  int32_t GetBackHandlerId() const { return m_Back.Id(); }
  bool HasOwnBackButton() const { return m_OwnBackButton != 0; }
  GridList* GetGrid() const { return m_Grid.Get(); }
  const XString& GetBackButtonName() const { return m_BackButtonName; }
  static void CollectTextKeys(std::vector<std::string>& keys) { keys.emplace_back(kTitleKey); }

 private:
  void CreateAvatarCells();

  XString m_BackButtonName;
  ZelPtr<GridList> m_Grid;
  ZelPtr<FrontEndCallback> m_ChosenCallback, m_ClosedCallback;
  int32_t m_ChosenIndex = -1;
  TeamEditor::BackEntry m_Back;
  uint8_t m_OwnBackButton = 0;
  std::vector<EdgeId> m_Edges;
};
