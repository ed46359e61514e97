/*
 * Shows a received message with its sender's name and offers close, delete and reply. CreatePanel
 * makes the sliding sides, Setup takes the owner's two callbacks from the record, and
 * CreateControls lays out the controls. SetMessageReceived may come before or after the controls
 * exist, since both it and CreateControls end in ShowTexts. Delete and reply only queue the
 * owner's callbacks and leave the message in place, so the owner can ask GetMessageSender whom it
 * concerns. Close empties the message before hiding the panel.
 */
#include "VunksVUD/Screens/Messages/ViewMessagePanel.h"

#include <cstdio>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/TextMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

ZEL_CLASS_RECORD(ViewMessagePanel, "ViewMessagePanel", CLSID_ViewMessagePanel, &g_VunksVUDUnit, 0);
XEntityClass ViewMessagePanel::s_Class(&s_ViewMessagePanel_Record, BasePanel::StaticClass(),
                                       &ZelFactory<ViewMessagePanel>);

namespace {

using Self = ViewMessagePanel;
using TeamEditor::FixedOffset;
using TeamEditor::Length;
using TeamEditor::Relative;
constexpr uint32_t kV = kEdgeAxis_Vertical, kH = kEdgeAxis_Horizontal;
constexpr uint8_t kTextLayer = 28;
constexpr uint32_t kDeleteBoxStyle = 14, kReplyBoxStyle = 11;

// The control edges' names.
namespace Edge {
constexpr const char* kCloseTop = "ViewMessage_CloseTop";
constexpr const char* kCloseBottom = "ViewMessage_CloseBottom";
constexpr const char* kCloseLeft = "ViewMessage_CloseLeft";
constexpr const char* kCloseRight = "ViewMessage_CloseRight";
constexpr const char* kTitleTop = "ViewMessage_TitleTop";
constexpr const char* kTitleBottom = "ViewMessage_TitleBottom";
constexpr const char* kTitleLeft = "ViewMessage_TitleLeft";
constexpr const char* kTitleRight = "ViewMessage_TitleRight";
constexpr const char* kButtonsTop = "ViewMessage_ButtonsTop";
constexpr const char* kButtonsBottom = "ViewMessage_ButtonsBottom";
constexpr const char* kDeleteLeft = "ViewMessage_DeleteButtonLeft";
constexpr const char* kDeleteRight = "ViewMessage_DeleteButtonRight";
constexpr const char* kReplyLeft = "ViewMessage_ReplyButtonLeft";
constexpr const char* kReplyRight = "ViewMessage_ReplyButtonRight";
constexpr const char* kMessageTop = "ViewMessage_MessageTop";
constexpr const char* kMessageBottom = "ViewMessage_MessageBottom";
constexpr const char* kMessageLeft = "ViewMessage_MessageLeft";
constexpr const char* kMessageRight = "ViewMessage_MessageRight";
}  // namespace Edge

// Setup casts the record to PanelStruct_ViewMessage on the strength of this test, so both the
// class's answer and the stored type code have to agree.
bool IsViewRecord(const BasePanelStruct& record) {
  return record.IsOfType(kPanel_ViewMessage) && record.typeCode == kPanel_ViewMessage;
}

// Does nothing when the window is not a static text, which covers calls made before the controls
// exist.
void SetLiteral(BaseWindow* window, const XString& text) {
  // Another player's text: shown as it stands, never as markup.
  if (Q7_StaticText* t = Q7_StaticText::Cast(window)) t->SetText(TextMan::EscapeMarkup(text.c_str()).c_str(), false);
}

}  // namespace

// Starts in the same empty state that Close leaves behind, with server id -1. No controls exist
// yet, so only the stored values change.
ViewMessagePanel::ViewMessagePanel() { ClearMessage(); }

ViewMessagePanel::~ViewMessagePanel() {
  m_ReplyButton.Reset();
  m_DeleteButton.Reset();
  m_Text.Reset();
  m_Title.Reset();
  m_CloseButton.Reset();
}

ZelPtr<BasePanel> ViewMessagePanel::CreatePanel(BasePanelStruct& record) {
  if (!IsViewRecord(record)) return {};
  // The panel's edges: 0.8 of the width, centred; 0.68 of the height, its top the slide edge at
  // multiplier 0 (hidden), so the hidden panel lies wholly below the screen.
  EdgeId offscreen = FixedOffset(kOffscreenEdge, "BOTTOM", kV, -2.0f);
  // Shown, the top is 0.88 screen heights above the offscreen edge, and the bottom is 0.88 - 0.68
  // = 0.2 above it. The bottom is measured from the top, so the two slide together.
  EdgeId top = Relative(kTopEdge, kOffscreenEdge, "TOP", "BOTTOM", 0.88f, kV, 0.0f);
  EdgeId bottom = Relative(kBottomEdge, kTopEdge, "TOP", "BOTTOM", -0.68f, kV);
  EdgeId left = Relative(kLeftEdge, "LEFT", "LEFT", "RIGHT", 0.1f, kH);
  EdgeId right = Relative(kRightEdge, "RIGHT", "LEFT", "RIGHT", -0.1f, kH);
  // The sides are named in the record before Create, which sets the panel up from it. The top is
  // given again as the slide edge.
  record.SetSides(kTopEdge, kBottomEdge, kLeftEdge, kRightEdge, kTopEdge);
  ZelPtr<Self> panel = BasePanel::Create<Self>(CLSID_ViewMessagePanel, kPanel_ViewMessage, record);
  if (!panel) return {};
  // The panel takes over the ids of its edges: the four sides have members of their own, while the
  // offscreen edge joins the control edges in m_Edges.
  panel->m_Edges.push_back(std::move(offscreen));
  panel->m_TopEdge = std::move(top);
  panel->m_BottomEdge = std::move(bottom);
  panel->m_LeftEdge = std::move(left);
  panel->m_RightEdge = std::move(right);
  return ZelPtr<BasePanel>(panel.Get());
}

ZelResult ViewMessagePanel::Setup(const BasePanelStruct& record) {
  if (!IsViewRecord(record)) return ZEL_E_FAIL;
  // The cast is valid only after the check above, as the callbacks exist in this record type
  // alone.
  const auto& r = static_cast<const PanelStruct_ViewMessage&>(record);
  m_DeleteCallback = r.deleteCallback;
  m_ReplyCallback = r.replyCallback;
  if (BasePanel::Setup(record) != ZEL_OK) return ZEL_E_FAIL;
  return ZEL_OK;
}

void ViewMessagePanel::CreateControls() {
  BasePanel::CreateControls();
  BaseScreen* screen = GetParentScreen();
  if (!screen) return;
  const char *T = kTopEdge, *B = kBottomEdge, *L = kLeftEdge, *R = kRightEdge;
  // Keeps each id in m_Edges, so the control edges stay with the panel after this method returns.
  auto keep = [this](EdgeId edge) { m_Edges.push_back(std::move(edge)); };
  // Lengths measured on the panel's height (H) or width (W).
  keep(Relative(Edge::kCloseTop, T, T, B, 0.04f, kV));
  keep(Relative(Edge::kCloseBottom, T, T, B, -0.125f, kV));
  // The horizontal sides are also measured on the panel's height, which makes the button square:
  // 0.04 + 0.125 = 0.165 H each way. It reaches 0.04 H outside the panel's upper left corner.
  keep(Relative(Edge::kCloseLeft, L, T, B, -0.04f, kH));
  keep(Relative(Edge::kCloseRight, L, T, B, 0.125f, kH));
  keep(Relative(Edge::kTitleTop, T, T, B, -0.07f, kV));
  keep(Relative(Edge::kTitleBottom, T, T, B, -0.24f, kV));
  keep(Relative(Edge::kTitleLeft, Edge::kCloseRight, L, R, 0.04f, kH));
  // The unit is the distance from the panel's left side to the title's left edge, so the title
  // ends as far from the right side as it starts from the left and stays centred beside the close
  // button. kTitleLeft therefore has to be made first.
  keep(Relative(Edge::kTitleRight, R, L, Edge::kTitleLeft, -1.0f, kH));
  keep(Relative(Edge::kButtonsTop, B, T, B, 0.11f, kV));
  keep(Relative(Edge::kButtonsBottom, B, T, B, -0.11f, kV));
  keep(Relative(Edge::kDeleteLeft, L, L, R, 0.01f, kH));
  keep(Relative(Edge::kDeleteRight, L, L, R, 0.49f, kH));
  keep(Relative(Edge::kReplyLeft, R, L, R, -0.49f, kH));
  keep(Relative(Edge::kReplyRight, R, L, R, -0.03f, kH));
  // The message area runs from 0.24 + 0.05 = 0.29 H below the top to 0.11 + 0.1 = 0.21 H above the
  // bottom, half the panel's height.
  keep(Relative(Edge::kMessageTop, Edge::kTitleBottom, T, B, -0.05f, kV));
  keep(Relative(Edge::kMessageBottom, Edge::kButtonsTop, T, B, 0.1f, kV));
  keep(Relative(Edge::kMessageLeft, L, L, R, 0.1f, kH));
  keep(Relative(Edge::kMessageRight, R, L, R, -0.1f, kH));
  // Both text sizes are lengths taken on the panel's height, so they scale with it. The larger is
  // an eighth of H, a quarter of the message area's height.
  m_MessageFont = Length(kMessageFontEdge, T, B, 0.125f);
  m_MessageMinFont = Length(kMessageMinFontEdge, T, B, 0.07692308f);

  const int32_t index = GetScreenIndex();
  // Static because the record holds only a pointer to the array, which then stays valid after this
  // method returns.
  static const int32_t kCross[] = {kCloseGraphic};
  ScreenControlStruct_StaticGraphic close;
  close.name = kCloseName;
  close.screenIndex = index;
  close.SetEdges(Edge::kCloseTop, Edge::kCloseBottom, Edge::kCloseLeft, Edge::kCloseRight);
  close.graphicIds = kCross;
  close.graphicCount = 1;
  close.dropShadow = 1;
  // Goes straight to Close, whereas the back entry goes through OnBack, which also plays a sound.
  close.callback = GenericCallback::ZeroParam<Self>::Make(&Self::Close, this);
  m_CloseButton = screen->AddControl(&close);

  ScreenControlStruct_StaticText title;
  title.name = kTitleName;
  title.screenIndex = index;
  title.SetEdges(Edge::kTitleTop, Edge::kTitleBottom, Edge::kTitleLeft, Edge::kTitleRight);
  title.text = "";
  title.lookUp = 0;
  title.textSizeEdge = "LargeFont";
  title.sceneBin = kTextLayer;
  m_Title = screen->AddControl(&title);

  // Delete and reply share everything but name, key, columns, box style and handler. Capturing by
  // reference is fine because the lambda is used only inside this method.
  auto button = [&](const char* name, const char* key, const char* left, const char* right, uint32_t style,
                    void (Self::*press)()) {
    ScreenControlStruct_StaticText b;
    b.name = name;
    b.screenIndex = index;
    b.SetEdges(Edge::kButtonsTop, Edge::kButtonsBottom, left, right);
    b.text = key;
    b.lookUp = 1;
    b.textSizeEdge = "SmallFont";
    b.boxStyle = style;
    b.callback = GenericCallback::ZeroParam<Self>::Make(press, this);
    return screen->AddControl(&b);
  };
  m_DeleteButton =
      button(kDeleteName, kDeleteKey, Edge::kDeleteLeft, Edge::kDeleteRight, kDeleteBoxStyle, &Self::OnDeletePressed);
  m_ReplyButton =
      button(kReplyName, kReplyKey, Edge::kReplyLeft, Edge::kReplyRight, kReplyBoxStyle, &Self::OnReplyPressed);

  ScreenControlStruct_StaticText message;
  message.name = kMessageName;
  message.screenIndex = index;
  message.SetEdges(Edge::kMessageTop, Edge::kMessageBottom, Edge::kMessageLeft, Edge::kMessageRight);
  message.text = "";
  message.lookUp = 0;
  message.textSizeEdge = kMessageFontEdge;
  message.subTextSizeEdge = kMessageMinFontEdge;
  message.sceneBin = kTextLayer;
  message.rotationMin = message.rotationMax = 0.0f;
  // A message runs over several lines.
  message.fitMode = 2;
  m_Text = screen->AddControl(&message);
  // Both controls were created empty. This fills them from the stored message, so it has to follow
  // the assignments to m_Title and m_Text.
  ShowTexts();

  // The keys reach the three buttons: delete and reply side by side, the close button above.
  ControlNavigationMap& nav = GetNavigation();
  nav.AddEntry(kCloseName);
  nav.AddEntry(kDeleteName);
  nav.AddEntry(kReplyName);
  // Each direction letter belongs to the name in the same position: from the close button, down
  // leads to delete and right to reply.
  nav.SetLinks(kCloseName, "DR", kDeleteName, kReplyName);
  nav.SetLinks(kDeleteName, "UR", kCloseName, kReplyName);
  nav.SetLinks(kReplyName, "UL", kCloseName, kDeleteName);
  nav.SetSelected(kReplyName);
}

// Drops the back entry before the controls, and also lets go of the owner's callbacks, which come
// back only through Setup. The stored message is not cleared here.
void ViewMessagePanel::CleanUp() {
  m_Back.Remove();
  m_CloseButton.Reset();
  m_Title.Reset();
  m_Text.Reset();
  m_DeleteButton.Reset();
  m_ReplyButton.Reset();
  m_DeleteCallback.Reset();
  m_ReplyCallback.Reset();
  BasePanel::CleanUp();
}

void ViewMessagePanel::OnShowing() { m_Back.Replace(GenericCallback::ZeroParam<Self>::Make(&Self::OnBack, this)); }

void ViewMessagePanel::Show(bool quiet) {
  // These checks only report what is missing; the panel opens in any case. Server id 0 counts as
  // set, since only negative values are reported.
  if (m_SenderId.IsEmpty()) std::printf("%s\n", kNoGuidLine);
  if (m_SenderName.IsEmpty()) std::printf("%s\n", kNoNameLine);
  if (m_Message.IsEmpty()) std::printf("%s\n", kNoMessageLine);
  if (m_ServerId < 0) std::printf("%s\n", kNoServerIdLine);
  // Pushes the lines out at once instead of leaving them in the stdout buffer.
  std::fflush(stdout);
  BasePanel::Show(quiet);
}

// Null strings are stored as empty ones. The texts are kept as received and escaped only on their
// way into the controls, so GetMessageSender returns the sender's name without escapes.
void ViewMessagePanel::SetMessageReceived(const char* senderId, const char* senderName, const char* message,
                                          int32_t serverId) {
  m_SenderId = XString(senderId ? senderId : "");
  m_SenderName = XString(senderName ? senderName : "");
  m_Message = XString(message ? message : "");
  m_ServerId = serverId;
  ShowTexts();
}

// Has to be called before Close or ClearMessage, after which it yields empty strings and -1.
void ViewMessagePanel::GetMessageSender(XString& senderId, XString& senderName, int32_t& serverId) const {
  senderId = m_SenderId;
  senderName = m_SenderName;
  serverId = m_ServerId;
}

void ViewMessagePanel::ClearMessage() {
  m_SenderId = XString();
  m_SenderName = XString();
  m_Message = XString();
  m_ServerId = -1;
  ShowTexts();
}

void ViewMessagePanel::Close() {
  // The stored message and the back entry go even when there is no parent screen to hide the panel
  // on.
  ClearMessage();
  m_Back.Remove();
  if (BaseScreen* screen = GetParentScreen()) screen->HidePanel(GetScreenIndex());
}

void ViewMessagePanel::OnDeletePressed() {
  // Without a callback the press does nothing. The panel neither closes nor clears itself here, so
  // that is up to the owner.
  if (m_DeleteCallback) m_DeleteCallback->Queue(kDeleteName, -1);
}

void ViewMessagePanel::OnReplyPressed() {
  if (m_ReplyCallback) m_ReplyCallback->Queue(kReplyName, -1);
}

void ViewMessagePanel::OnBack() {
  // Same closing as the close button, followed by the negative sound if there is a front-end
  // manager to play it.
  Close();
  if (FrontendMan* man = FrontendMan::GetInstance()) man->PlayNegativeSound();
}

// The one place where stored values reach the controls; code that changes the sender's name or the
// message has to call it afterwards.
void ViewMessagePanel::ShowTexts() {
  SetLiteral(m_Title.Get(), m_SenderName);
  SetLiteral(m_Text.Get(), m_Message);
}

// Only the two button captions are looked up. The title and the message are literal text and have
// no keys.
void ViewMessagePanel::CollectTextKeys(std::vector<std::string>& keys) { keys.insert(keys.end(), {kDeleteKey, kReplyKey}); }
