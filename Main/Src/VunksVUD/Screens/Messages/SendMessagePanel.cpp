#include "VunksVUD/Screens/Messages/SendMessagePanel.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Screens/Messages/MessagePanelLayout.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(SendMessagePanel, "SendMessagePanel", CLSID_SendMessagePanel, &g_VunksVUDUnit, 0);
XEntityClass SendMessagePanel::s_Class(&s_SendMessagePanel_Record, BasePanel::StaticClass(),
                                       &ZelFactory<SendMessagePanel>);

namespace {

using Self = SendMessagePanel;
constexpr const char* kPrefix = "SM";

bool IsSendRecord(const BasePanelStruct& record) {
  return record.IsOfType(kPanel_SendMessage) && record.typeCode == kPanel_SendMessage;
}

}  // namespace

SendMessagePanel::SendMessagePanel() = default;
SendMessagePanel::~SendMessagePanel() = default;

ZelPtr<BasePanel> SendMessagePanel::CreatePanel(BasePanelStruct& record) {
  if (!IsSendRecord(record)) return {};
  std::vector<EdgeId> edges = MessagePanelLayout::PanelEdges(record, kPrefix);
  ZelPtr<Self> panel = BasePanel::Create<Self>(CLSID_SendMessagePanel, kPanel_SendMessage, record);
  if (!panel) return {};
  panel->m_Edges = std::move(edges);
  return ZelPtr<BasePanel>(panel.Get());
}

ZelResult SendMessagePanel::Setup(const BasePanelStruct& record) {
  if (!IsSendRecord(record)) return ZEL_E_FAIL;
  return BasePanel::Setup(record) == ZEL_OK ? ZEL_OK : ZEL_E_FAIL;
}

void SendMessagePanel::CreateControls() {
  BasePanel::CreateControls();
  BaseScreen* screen = GetParentScreen();
  if (!screen) return;
  MessagePanelLayout::InnerEdges(kPrefix, m_Edges);
  const MessagePanelLayout::Names& n = MessagePanelLayout::Names::Of(kPrefix);
  m_Title = MessagePanelLayout::AddText(*screen, GetScreenIndex(), n, "SendMessageRecipient", n.titleTop.c_str(),
                                        n.titleBottom.c_str(), "MediumFont", 1);
}

void SendMessagePanel::CleanUp() {
  m_Back.Remove();
  m_Title.Reset();
  BasePanel::CleanUp();
}

void SendMessagePanel::OnShowing() { m_Back.Replace(GenericCallback::ZeroParam<Self>::Make(&Self::OnBack, this)); }

void SendMessagePanel::Show(bool quiet) {
  const char* missing = m_RecipientId.IsEmpty() ? "Recipient GUID" : m_RecipientName.IsEmpty() ? "Recipient user name" : nullptr;
  if (missing) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "%s has not been set, call SetRecipient before trying to open panel\n",
                missing);
    return;
  }
  BasePanel::Show(quiet);
}

void SendMessagePanel::SetRecipient(const char* guid, const char* userName) {
  m_RecipientId = XString(guid ? guid : "");
  m_RecipientName = XString(userName ? userName : "");
  if (Q7_StaticText* title = Q7_StaticText::Cast(m_Title.Get()))
    title->SetText(TextMan::EscapeMarkup(m_RecipientName.c_str()).c_str(), false);
}

void SendMessagePanel::OnBack() { TeamEditor::Conclude(*this, m_Back, false); }
