#include "VunksVUD/Screens/Messages/ViewMessagePanel.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Messages/MessagePanelLayout.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(ViewMessagePanel, "ViewMessagePanel", CLSID_ViewMessagePanel, &g_VunksVUDUnit, 0);
XEntityClass ViewMessagePanel::s_Class(&s_ViewMessagePanel_Record, BasePanel::StaticClass(),
                                       &ZelFactory<ViewMessagePanel>);

namespace {

using Self = ViewMessagePanel;
constexpr const char* kPrefix = "VM";

bool IsViewRecord(const BasePanelStruct& record) {
  return record.IsOfType(kPanel_ViewMessage) && record.typeCode == kPanel_ViewMessage;
}

}  // namespace

ViewMessagePanel::ViewMessagePanel() = default;
ViewMessagePanel::~ViewMessagePanel() = default;

ZelPtr<BasePanel> ViewMessagePanel::CreatePanel(BasePanelStruct& record) {
  if (!IsViewRecord(record)) return {};
  std::vector<EdgeId> edges = MessagePanelLayout::PanelEdges(record, kPrefix);
  ZelPtr<Self> panel = BasePanel::Create<Self>(CLSID_ViewMessagePanel, kPanel_ViewMessage, record);
  if (!panel) return {};
  panel->m_Edges = std::move(edges);
  return ZelPtr<BasePanel>(panel.Get());
}

ZelResult ViewMessagePanel::Setup(const BasePanelStruct& record) {
  if (!IsViewRecord(record)) return ZEL_E_FAIL;
  if (BasePanel::Setup(record) != ZEL_OK) return ZEL_E_FAIL;
  const auto& r = static_cast<const PanelStruct_ViewMessage&>(record);
  m_DeleteCallback = r.deleteCallback;
  m_ReplyCallback = r.replyCallback;
  return ZEL_OK;
}

void ViewMessagePanel::CreateControls() {
  BasePanel::CreateControls();
  BaseScreen* screen = GetParentScreen();
  if (!screen) return;
  MessagePanelLayout::InnerEdges(kPrefix, m_Edges);
  const MessagePanelLayout::Names& n = MessagePanelLayout::Names::Of(kPrefix);
  const int32_t index = GetScreenIndex();
  m_Title = MessagePanelLayout::AddText(*screen, index, n, "ViewMessageSender", n.titleTop.c_str(),
                                        n.titleBottom.c_str(), "MediumFont", 1);
  m_Text = MessagePanelLayout::AddText(*screen, index, n, "ViewMessageText", n.titleBottom.c_str(),
                                       n.buttonsTop.c_str(), "SmallFont", 2);
  // Delete in the red look on the left, reply in the green one on the right.
  MessagePanelLayout::AddButton(*screen, index, n, kDeleteName, kDeleteKey, n.leftButtonLeft.c_str(),
                                n.leftButtonRight.c_str(), 16,
                                GenericCallback::ZeroParam<Self>::Make(&Self::OnDeletePressed, this));
  MessagePanelLayout::AddButton(*screen, index, n, kReplyName, kReplyKey, n.rightButtonLeft.c_str(),
                                n.rightButtonRight.c_str(), 13,
                                GenericCallback::ZeroParam<Self>::Make(&Self::OnReplyPressed, this));
  ShowTexts();
  ControlNavigationMap& nav = GetNavigation();
  nav.AddEntry(kDeleteName);
  nav.AddEntry(kReplyName);
  nav.SetLinks(kDeleteName, "R", kReplyName);
  nav.SetLinks(kReplyName, "L", kDeleteName);
  nav.SetSelected(kReplyName);
}

void ViewMessagePanel::CleanUp() {
  m_Back.Remove();
  m_Title.Reset();
  m_Text.Reset();
  m_DeleteCallback.Reset();
  m_ReplyCallback.Reset();
  BasePanel::CleanUp();
}

void ViewMessagePanel::OnShowing() { m_Back.Replace(GenericCallback::ZeroParam<Self>::Make(&Self::OnBack, this)); }

void ViewMessagePanel::Show(bool quiet) {
  const char* missing = m_SenderId.IsEmpty()     ? "Sender GUID"
                        : m_SenderName.IsEmpty() ? "Sender user name"
                        : m_Message.IsEmpty()    ? "Message"
                                                 : nullptr;
  if (missing) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning,
                "%s has not been set, call SetMessageReceived before trying to open panel\n", missing);
    return;
  }
  BasePanel::Show(quiet);
}

void ViewMessagePanel::SetMessageReceived(const char* senderId, const char* senderName, const char* message,
                                          int32_t serverId) {
  m_SenderId = XString(senderId ? senderId : "");
  m_SenderName = XString(senderName ? senderName : "");
  m_Message = XString(message ? message : "");
  m_ServerId = serverId;
  ShowTexts();
}

void ViewMessagePanel::GetMessageSender(XString& senderId, XString& senderName, int32_t& serverId) const {
  senderId = m_SenderId;
  senderName = m_SenderName;
  serverId = m_ServerId;
}

void ViewMessagePanel::Close() {
  m_SenderId = XString();
  m_SenderName = XString();
  m_Message = XString();
  m_ServerId = -1;
  m_Back.Remove();
  if (BaseScreen* screen = GetParentScreen()) screen->HidePanel(GetScreenIndex());
}

void ViewMessagePanel::OnDeletePressed() {
  if (m_DeleteCallback) m_DeleteCallback->Queue(kDeleteName, -1);
}

void ViewMessagePanel::OnReplyPressed() {
  if (m_ReplyCallback) m_ReplyCallback->Queue(kReplyName, -1);
}

void ViewMessagePanel::OnBack() {
  Close();
  if (FrontendMan* man = FrontendMan::GetInstance()) man->PlayNegativeSound();
}

void ViewMessagePanel::ShowTexts() {
  // The name and the message are another player's: shown as they stand, never as markup.
  if (Q7_StaticText* title = Q7_StaticText::Cast(m_Title.Get()))
    title->SetText(TextMan::EscapeMarkup(m_SenderName.c_str()).c_str(), false);
  if (Q7_StaticText* text = Q7_StaticText::Cast(m_Text.Get()))
    text->SetText(TextMan::EscapeMarkup(m_Message.c_str()).c_str(), false);
}

void ViewMessagePanel::CollectTextKeys(std::vector<std::string>& keys) { keys.insert(keys.end(), {kDeleteKey, kReplyKey}); }
