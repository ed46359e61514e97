// The panel in which the player writes a short message to another player: the recipient's name
// as its title, a one-line entry and the buttons Cancel and Send. Sending hands the text to the
// online service manager and, when the recipient is not yet a friend, asks the friends service to
// add them. The panel slides down from above the screen; its owner sets the recipient and shows
// it.
#pragma once
#include <cstdint>
#include <string>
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

class Q7_StaticText;
class Q7_TextEntry;

class SendMessagePanel : public BasePanel {
  ZEL_DECLARE_CLASS(SendMessagePanel, XEntityClass)

 public:
  static constexpr const char* kTitleName = "SendMessageTitle";
  static constexpr const char* kCancelName = "CancelButton";
  static constexpr const char* kSendName = "SendButton";
  static constexpr const char* kEntryName = "TextEntry";
  static constexpr const char* kCancelKey = "Menu.Option.Cancel";
  static constexpr const char* kSendKey = "Menu.Option.Send";
  static constexpr const char* kEntryHintKey = "FEText.MessageEntry";
  // The panel's own edges, written into its record.
  static constexpr const char* kOffscreenTop = "SendMessage_OffscreenTop";
  static constexpr const char* kTop = "m_SendMessage_Top";
  static constexpr const char* kBottom = "m_SendMessage_Bottom";
  static constexpr const char* kLeft = "m_SendMessage_Left";
  static constexpr const char* kRight = "m_SendMessage_Right";
  // The longest message the web service carries whole, in bytes.
  static constexpr size_t kMostMessageBytes = 159;

  SendMessagePanel();
  ~SendMessagePanel() override;

  // The panel's edges made and named in the record, then the panel made; null for a record of
  // another type or one the set-up refuses.
  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record);
  using BasePanel::Setup;
  // 0x80000008 for a record that is not a send-message record, or when the base set-up fails.
  ZelResult Setup(const BasePanelStruct& record) override;
  // The title, the two buttons, the entry and the navigation between them.
  void CreateControls() override;
  void CleanUp() override;
  void OnShowing() override;
  using BasePanel::Show;
  // Logs a missing recipient GUID or name; opens in any case.
  void Show(bool quiet) override;

  // The name goes into the title as it stands, never as a text key or markup.
  void SetRecipient(const char* guid, const char* userName);
  const XString& GetRecipientId() const { return m_RecipientId; }
  const XString& GetRecipientName() const { return m_RecipientName; }
  // Empties the recipient, the title and the entry.
  void Reset();
  // The message to the recipient (and a friend request when they are not yet a friend) when
  // both are there; then the panel resets and closes in every case.
  void OnSend();
  void OnCancel();
  // What a send does: the text (cleaned as the entry cleans it) to the player through the online
  // service manager, then a friend request for a player the friends service does not list as a
  // friend. The message's request slot, or -1 when nothing went (an empty text or GUID, no
  // manager, a full pool); requested tells whether the friend request went too.
  static int32_t SendTo(const char* guid, const char* text, const ZelPtr<FrontEndCallback>& sent,
                     const ZelPtr<FrontEndCallback>& added, bool* requested = nullptr);

  // What the entry may hold of a typed text: no "^" or "|" (the web service's separators), no
  // control character, at most kMostMessageBytes bytes cut on a whole character.
  static std::string CleanMessage(const char* text);
  static void CollectTextKeys(std::vector<std::string>& keys);

 private:
  void OnEntryChanged();
  // Reset, then hidden with the sound of a send or of a cancel.
  void Dismiss(bool sent);

  XString m_RecipientId, m_RecipientName;
  ZelPtr<BaseWindow> m_Title, m_Entry, m_Cancel, m_Send;
  TeamEditor::BackEntry m_Back;
  std::vector<EdgeId> m_Edges;
};
