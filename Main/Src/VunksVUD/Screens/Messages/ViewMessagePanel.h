// The panel that shows one message another player sent: the sender's name over the message,
// and a delete and a reply button whose actions are its owner's (callbacks of its record). It
// knows nothing of the web service; the owner hands it the message and reads the sender back.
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

// Panel type 21: the two actions of the panel's buttons.
class PanelStruct_ViewMessage : public BasePanelStruct {
 public:
  PanelStruct_ViewMessage() { PanelStruct_ViewMessage::Reset(); }
  bool IsOfType(uint32_t code) const override { return code == kPanel_Base || code == kPanel_ViewMessage; }
  void Reset() override {
    BasePanelStruct::Reset();
    typeCode = kPanel_ViewMessage;
    deleteCallback.Reset();
    replyCallback.Reset();
  }

  ZelPtr<FrontEndCallback> deleteCallback;
  ZelPtr<FrontEndCallback> replyCallback;
};

class Q7_StaticText;

class ViewMessagePanel : public BasePanel {
  ZEL_DECLARE_CLASS(ViewMessagePanel, XEntityClass)

 public:
  static constexpr const char* kDeleteName = "DeleteButton";
  static constexpr const char* kReplyName = "ReplyButton";
  static constexpr const char* kDeleteKey = "FEText.Delete";
  static constexpr const char* kReplyKey = "FEText.Reply";

  ViewMessagePanel();
  ~ViewMessagePanel() override;

  // The panel's own edges when the record names none, then the panel made; null for a record
  // of another type or one the set-up refuses.
  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record);
  using BasePanel::Setup;
  // 0x80000008 for a record that is not a view-message record; keeps its two callbacks.
  ZelResult Setup(const BasePanelStruct& record) override;
  // The sender's name, the message and the two buttons.
  void CreateControls() override;
  void CleanUp() override;
  void OnShowing() override;
  using BasePanel::Show;
  // Refused (logged) while the sender, the name or the message is unset.
  void Show(bool quiet) override;

  // Stored, and shown as they stand (never as text keys).
  void SetMessageReceived(const char* senderId, const char* senderName, const char* message, int32_t serverId);
  void GetMessageSender(XString& senderId, XString& senderName, int32_t& serverId) const;
  // Clears the message and hides the panel through its screen.
  void Close() override;

  void OnDeletePressed();
  void OnReplyPressed();
  // The back key: the panel closes.
  void OnBack();

  const XString& GetMessage() const { return m_Message; }
  static void CollectTextKeys(std::vector<std::string>& keys);

 private:
  void ShowTexts();

  ZelPtr<FrontEndCallback> m_DeleteCallback, m_ReplyCallback;
  XString m_SenderId, m_SenderName, m_Message;
  int32_t m_ServerId = -1;
  ZelPtr<BaseWindow> m_Title, m_Text;
  TeamEditor::BackEntry m_Back;
  std::vector<EdgeId> m_Edges;
};
