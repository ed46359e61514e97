// The panel that shows one message another player sent: a close cross at its top left, the
// sender's name over the message, and a delete and a reply button straddling its bottom edge,
// whose actions are its owner's (callbacks of its record). It slides up from below the screen.
// It knows nothing of the web service; the owner hands it the message and reads the sender back.
// The back key closes it while it is shown.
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
  static constexpr const char* kCloseName = "CloseButton";
  static constexpr const char* kTitleName = "ViewMessageTitle";
  static constexpr const char* kMessageName = "MessageText";
  static constexpr const char* kDeleteName = "DeleteButton";
  static constexpr const char* kReplyName = "ReplyButton";
  static constexpr const char* kDeleteKey = "FEText.Delete";
  static constexpr const char* kReplyKey = "FEText.Reply";
  // The panel's own edges; the top one is the slide edge, the panel below the screen while it
  // is hidden.
  static constexpr const char* kOffscreenEdge = "ViewMessage_OffscreenBottom";
  static constexpr const char* kTopEdge = "m_ViewMessage_Top";
  static constexpr const char* kBottomEdge = "m_ViewMessage_Bottom";
  static constexpr const char* kLeftEdge = "m_ViewMessage_Left";
  static constexpr const char* kRightEdge = "m_ViewMessage_Right";
  static constexpr const char* kMessageFontEdge = "m_ViewMessage_MessageFont";
  static constexpr const char* kMessageMinFontEdge = "m_ViewMessage_MessageMinFont";
  static constexpr int32_t kCloseGraphic = 134;  // kGraphicID_Q7_Cross
  // The four lines Show prints for a message field not set, in their order.
  static constexpr const char* kNoGuidLine =
      "Sender GUID has not been set, call SetMessageReceived before trying to open panel";
  static constexpr const char* kNoNameLine =
      "Sender user name has not been set, call SetMessageReceived before trying to open panel";
  static constexpr const char* kNoMessageLine =
      "Message has not been set, call SetMessageReceived before trying to open panel";
  static constexpr const char* kNoServerIdLine =
      "Server ID has not been set, call SetMessageReceived before trying to open panel";

  ViewMessagePanel();
  ~ViewMessagePanel() override;

  // The panel's edges made and named in the record, then the panel made; null for a record of
  // another type or one the set-up refuses.
  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record);
  using BasePanel::Setup;
  // 0x80000008 for a record that is not a view-message record or that the base refuses; keeps
  // its two callbacks.
  ZelResult Setup(const BasePanelStruct& record) override;
  // The close button, the sender's name, the message and the two buttons.
  void CreateControls() override;
  void CleanUp() override;
  void OnShowing() override;
  using BasePanel::Show;
  // A line on standard output for each message field not set, then shown in every case.
  void Show(bool quiet) override;

  // Stored, and shown as they stand (never as text keys or markup).
  void SetMessageReceived(const char* senderId, const char* senderName, const char* message, int32_t serverId);
  void GetMessageSender(XString& senderId, XString& senderName, int32_t& serverId) const;
  // Clears the message and hides the panel through its screen.
  void Close() override;
  // The GUID, name and message emptied, the server id -1, both texts empty.
  void ClearMessage();

  void OnDeletePressed();
  void OnReplyPressed();
  // The back key: the panel closes.
  void OnBack();

  const XString& GetMessage() const { return m_Message; }
  BaseWindow* GetTitleText() const { return m_Title.Get(); }
  BaseWindow* GetMessageText() const { return m_Text.Get(); }
  BaseWindow* GetCloseButton() const { return m_CloseButton.Get(); }
  BaseWindow* GetDeleteButton() const { return m_DeleteButton.Get(); }
  BaseWindow* GetReplyButton() const { return m_ReplyButton.Get(); }
  static void CollectTextKeys(std::vector<std::string>& keys);

 private:
  void ShowTexts();

  // The panel's four edges and the message's two text-size edges.
  EdgeId m_TopEdge, m_BottomEdge, m_LeftEdge, m_RightEdge, m_MessageFont, m_MessageMinFont;
  ZelPtr<BaseWindow> m_CloseButton, m_Title, m_Text, m_DeleteButton, m_ReplyButton;
  ZelPtr<FrontEndCallback> m_DeleteCallback, m_ReplyCallback;
  XString m_SenderId, m_SenderName, m_Message;
  int32_t m_ServerId = -1;
  TeamEditor::BackEntry m_Back;
  // The control edges, held while the panel lives.
  std::vector<EdgeId> m_Edges;
};
