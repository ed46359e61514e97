// The slide-in confirmation that deletes one saved team, named by its index in the saved list:
// a message naming the team and two buttons, Yes on the right and No on the left, the focus on
// No. Yes removes the team from the match set-up (by its identifier) and from the saved list,
// keeps the current team index on the same team (or the one before a deleted current team),
// asks for an auto-save when the record says so and queues the finished callback; No or the
// back key queues the closed callback. Which team may be deleted is the callers' rule.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/FrontEndCallback.h"
#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "XBase/ZelPtr.h"

// Panel type 7.
class PanelStruct_DeleteTeam : public BasePanelStruct {
 public:
  PanelStruct_DeleteTeam() { PanelStruct_DeleteTeam::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kPanel_Base || code == kPanel_DeleteTeam; }
  void Reset() override;

  ZelPtr<FrontEndCallback> finishedCallback;
  ZelPtr<FrontEndCallback> closedCallback;
  int32_t teamIndex;
  uint8_t saveFlag;
};

class Q7_DeleteTeamPanel : public BasePanel {
  ZEL_DECLARE_CLASS(Q7_DeleteTeamPanel, XEntityClass)

 public:
  static constexpr const char* kMessageKey = "FEText.ConfirmDeleteTeam";
  static constexpr const char* kYesName = "Delete Button";
  static constexpr const char* kNoName = "Cancel Button";

  Q7_DeleteTeamPanel();
  ~Q7_DeleteTeamPanel() override;

  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record) { return ZelPtr<BasePanel>(Create(record).Get()); }
  // The panel's four edges written into the record, then the panel made and set up; null for
  // a record of another type, one naming no saved team, or one the set-up refuses.
  static ZelPtr<Q7_DeleteTeamPanel> Create(BasePanelStruct& record);
  // 0x80000008 for a record of another type, whose team index names no saved team, or that
  // the panel's set-up refuses.
  using BasePanel::Setup;
  ZelResult Setup(const BasePanelStruct& record) override;
  // The buttons and the message, then the panel shown.
  void CreateControls() override;
  void CleanUp() override;
  void OnShowing() override;

  void OnDelete();
  void OnCancel();

  // The message with every %TEAMNAME% replaced by the name (shown as it stands).
  static XString ComposeMessage(const char* teamName);
  static void CollectTextKeys(std::vector<std::string>& keys);

  int32_t GetTeamIndex() const { return m_TeamIndex; }
  int32_t GetBackHandlerId() const { return m_Back.Id(); }
  const XString& GetMessage() const { return m_Message; }

 private:
  int32_t m_TeamIndex = -1;
  bool m_SaveFlag = true;
  ZelPtr<FrontEndCallback> m_FinishedCallback, m_ClosedCallback;
  TeamEditor::BackEntry m_Back;
  XString m_Message;
  std::vector<EdgeId> m_Edges;
};
