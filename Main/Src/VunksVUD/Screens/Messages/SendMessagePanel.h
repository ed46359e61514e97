// The panel in which the player writes a message to another player: the recipient's name as its
// title. The writing and sending are the messaging screens'; here it only takes its recipient
// and refuses to open without one.
#pragma once
#include <cstdint>
#include <vector>

#include "VunksVUD/Screens/TeamEditor/TeamEditorSupport.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

// Panel type 20.
class PanelStruct_SendMessage : public BasePanelStruct {
 public:
  PanelStruct_SendMessage() { PanelStruct_SendMessage::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kPanel_Base || code == kPanel_SendMessage; }
  void Reset() override {
    BasePanelStruct::Reset();
    typeCode = kPanel_SendMessage;
    flag = 0;
  }

  uint8_t flag;  // not read by the panel
};

class SendMessagePanel : public BasePanel {
  ZEL_DECLARE_CLASS(SendMessagePanel, XEntityClass)

 public:
  SendMessagePanel();
  ~SendMessagePanel() override;

  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record);
  using BasePanel::Setup;
  // 0x80000008 for a record that is not a send-message record.
  ZelResult Setup(const BasePanelStruct& record) override;
  void CreateControls() override;
  void CleanUp() override;
  void OnShowing() override;
  using BasePanel::Show;
  // Refused (logged) while the recipient or its name is unset.
  void Show(bool quiet) override;

  // The name goes into the title as it stands.
  void SetRecipient(const char* guid, const char* userName);
  const XString& GetRecipientId() const { return m_RecipientId; }
  const XString& GetRecipientName() const { return m_RecipientName; }
  void OnBack();

 private:
  XString m_RecipientId, m_RecipientName;
  ZelPtr<BaseWindow> m_Title;
  TeamEditor::BackEntry m_Back;
  std::vector<EdgeId> m_Edges;
};
