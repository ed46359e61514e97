// The slide-in panel that lists the signed-in player's friends: a title, a one-column grid of
// contact cells (three in view) with a slider beside it, and a close button in its top left
// corner. Every time it has slid in it asks the friends service for a fresh list and shows a
// please-wait text over itself until the list is in; then one contact cell per friend, in the
// service's order. The cells get no press callback of the panel: what a contact cell does when
// touched is the cell's own.
//
// Made from a panel record of type 1 (PanelStruct_Custom); no screen of the game opens it, any
// screen can add it. The friends service keeps only the callback of its latest refresh, and a
// screen may leave it cancelled (the games screen does as it goes): the panel clears that before
// it refreshes, and its clean-up has the service drop the callback it holds for the panel, so a
// list that comes in after the panel has gone reaches nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "XBase/ZelPtr.h"

class GridList;

class Q7_Duzuz3FriendListPanel : public BasePanel {
  ZEL_DECLARE_CLASS(Q7_Duzuz3FriendListPanel, XEntityClass)

 public:
  static constexpr const char* kCloseName = "CloseButton";
  static constexpr const char* kTitleName = "titleButton";
  static constexpr const char* kGridName = "contactGridBox";
  static constexpr const char* kSliderName = "contactsSlider";
  static constexpr const char* kWaitName = "turnText";
  static constexpr const char* kTitleKey = "FEText.ChooseDuzuz3Friends";
  static constexpr const char* kWaitKey = "FEText.AsyncPleaseWait";
  // The cells' and the texts' look.
  static constexpr uint32_t kCellType = 13, kCellBoxStyle = 6, kCellColourSet = 2;
  static constexpr float kCellTextSize = 10.0f;
  static constexpr uint32_t kTextBoxStyle = 6, kTextColourSet = 2;
  static constexpr uint8_t kCloseLayer = 32, kTitleLayer = 29, kGridLayer = 27, kWaitLayer = 30;

  Q7_Duzuz3FriendListPanel();
  ~Q7_Duzuz3FriendListPanel() override;

  // What AddPanelToScreen<Q7_Duzuz3FriendListPanel> makes.
  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record) { return ZelPtr<BasePanel>(Create(&record).Get()); }
  // For a record of panel type 1: the panel made by class id, set up and placed under the
  // record's parent; null otherwise or when the set-up fails.
  static ZelPtr<Q7_Duzuz3FriendListPanel> Create(BasePanelStruct* record);

  uint32_t LogicUpdate(uint32_t timeMs) override { return BasePanel::LogicUpdate(timeMs); }
  uint32_t GraphicUpdate(uint32_t timeMs) override { return BasePanel::GraphicUpdate(timeMs); }
  // The friends service's callback for the panel dropped, then the base's.
  void CleanUp() override;
  // The base's, then (on a screen) the panel's edges and its four controls.
  void CreateControls() override;
  using BasePanel::Setup;
  // 0x80000008 unless the record is of panel type 1 and the base set-up succeeds; else 0.
  ZelResult Setup(const BasePanelStruct& record) override;

  // The cells emptied, the please-wait text shown and the friends list asked for; nothing new
  // while the list an earlier showing asked for is still on its way.
  void OnShown() override;

  // The list is in: the please-wait text goes and one cell per friend is added.
  void OnFriendsArrived();
  // Hides the panel on its screen.
  void OnClose();

  static void CollectTextKeys(std::vector<std::string>& keys);

  GridList* GetGrid() const;
  BaseWindow* GetPleaseWait() const { return m_PleaseWait.Get(); }

 private:
  void RemovePleaseWait();
  void RemoveCells();
  const char* SideName(int32_t edge) const;

  float m_CloseButtonSize = 0.08f;
  ZelPtr<BaseWindow> m_Grid;
  ZelPtr<BaseWindow> m_PleaseWait;
  std::vector<EdgeId> m_Edges;
};
