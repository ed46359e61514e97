#include "VunksVUD/Ui/Q7_GenericScreen.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BasePanelStruct.h"
#include "VunksVUD/Ui/BaseWindow.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_IconTextButton.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenArguments.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksVUD/Ui/WidgetRecords.h"
#include "XInput/DisplayMetrics.h"

ZEL_CLASS_RECORD(Q7_GenericScreen, "Q7_GenericScreen", CLSID_Q7_GenericScreen, &g_VunksVUDUnit, 0);
XEntityClass Q7_GenericScreen::s_Class(&s_Q7_GenericScreen_Record, BaseScreen::StaticClass(),
                                       &ZelFactory<Q7_GenericScreen>);

namespace {

// The game flow's states and requests that mean a match is being entered or left.
constexpr uint32_t kFlowWaitGame = 4, kFlowInGame = 5, kFlowExiting = 7;
constexpr uint32_t kRequestGame = 2, kRequestQuit = 5;
constexpr uint32_t kTitleBoxStyle = 8;
constexpr uint32_t kColourSetMenuTitle = 16;

}  // namespace

Q7_GenericScreen::Q7_GenericScreen() = default;

Q7_GenericScreen::~Q7_GenericScreen() {
  m_NetworkIcon.Reset();
  m_NotificationButton.Reset();
  m_RightPanelGrid.Reset();
  m_TitleIcon.Reset();
  m_TitleSecondary.Reset();
  m_Title.Reset();
  m_MiddleEdge.Release();
  m_ButtonBottomEdge.Release();
  m_ButtonTopEdge.Release();
  m_TitleHeightEdge.Release();
  m_TitleOffsetEdge.Release();
  for (uint32_t i = kSlotCount; i-- > 0;) {
    m_Slots[i].bottom.Release();
    m_Slots[i].top.Release();
    m_Slots[i].right.Release();
    m_Slots[i].left.Release();
  }
}

bool Q7_GenericScreen::IsEnteringOrLeavingGame() {
  const uint32_t state = GetUiHooks().getGameFlowState();
  const uint32_t request = GetUiHooks().getGameFlowRequest();
  return state == kFlowWaitGame || state == kFlowInGame || state == kFlowExiting || request == kRequestGame ||
         request == kRequestQuit;
}

void Q7_GenericScreen::Initialize() {
  BaseScreen::Initialize();
  CreateFrameEdges();
  CreateTitleSlots();
  CreatePanelSlots();
  CreateBottomButtonSlots();
  CreateSideButtonSlots();
  if (!IsEnteringOrLeavingGame()) {
    CreateNotificationButton();
    CreateNetworkIcon();
  }
}

void Q7_GenericScreen::CleanUp() { BaseScreen::CleanUp(); }

uint32_t Q7_GenericScreen::LogicUpdate(uint32_t timeMs) {
  BaseScreen::LogicUpdate(timeMs);
  return 20;
}

uint32_t Q7_GenericScreen::GraphicUpdate(uint32_t timeMs) {
  const uint32_t next = BaseScreen::GraphicUpdate(timeMs);
  if (HasDisplaySizeChanged()) UpdateMarginRatios();
  return next;
}

// ---- Slots ---------------------------------------------------------------------------------

const char* Q7_GenericScreen::EdgeName(const EdgeId& id) const {
  const char* name = id.IsNone() ? nullptr : ScreenEdgeManager::GetEdgeName(id);
  return name ? name : "UNKNOWN";
}

void Q7_GenericScreen::GetSlotEdges(uint32_t slot, BaseScreenControlStruct* desc) const {
  if (slot >= kSlotCount || !desc) return;
  const Slot& s = m_Slots[slot];
  desc->topEdge = EdgeName(s.top);
  desc->bottomEdge = EdgeName(s.bottom);
  desc->leftEdge = EdgeName(s.left);
  desc->rightEdge = EdgeName(s.right);
}

void Q7_GenericScreen::GetSlotPanelEdges(uint32_t slot, BasePanelStruct* desc) const {
  if (slot >= kSlotCount || !desc) return;
  const Slot& s = m_Slots[slot];
  desc->topEdge = EdgeName(s.top);
  desc->bottomEdge = EdgeName(s.bottom);
  desc->leftEdge = EdgeName(s.left);
  desc->rightEdge = EdgeName(s.right);
  const EdgeId* sides[4] = {&s.left, &s.right, &s.top, &s.bottom};
  desc->slideEdge = EdgeName(*sides[s.slide & 3]);
}

int32_t Q7_GenericScreen::BoxStyleOf(uint32_t styleIndex) {
  static constexpr int32_t kStyles[4] = {0, 6, 14, 11};
  return styleIndex < 4 ? kStyles[styleIndex] : -1;
}

// ---- Title ---------------------------------------------------------------------------------

void Q7_GenericScreen::CreateTitle(bool withButtons, uint32_t, const ZelPtr<FrontEndCallback>& titleCallback,
                                   uint32_t, const ZelPtr<FrontEndCallback>& secondaryCallback, uint32_t,
                                   const ZelPtr<FrontEndCallback>& iconCallback) {
  if (m_Title) return;
  ScreenControlStruct_StaticText desc;
  desc.name = "GnrcScrnTitle";
  desc.screenIndex = kRootIndex;
  desc.text = " ";
  desc.lookUp = 0;
  desc.textSizeEdge = "LargeFont";
  desc.colourSet = kColourSetMenuTitle;
  desc.sceneBin = 27;
  desc.boxStyle = kTitleBoxStyle;
  desc.rotationMin = desc.rotationMax = 0;
  desc.textTiltMin = desc.textTiltMax = 0;
  desc.x = desc.y = desc.z = 0;
  if (!withButtons) {
    GetSlotEdges(12, &desc);
    m_Title = AddControl(&desc);
    return;
  }
  desc.name = "GnrcScrnTitleButton";
  GetSlotEdges(13, &desc);
  desc.callback = titleCallback;
  m_Title = AddControl(&desc);
  desc.name = "GnrcScrnTitleSecondary";
  GetSlotEdges(14, &desc);
  desc.callback = secondaryCallback;
  m_TitleSecondary = AddControl(&desc);

  ScreenControlStruct_IconTextButton icon;
  icon.name = "GnrcScrnTitleIcon";
  GetSlotEdges(15, &icon);
  icon.callback = iconCallback;
  icon.text = "";
  icon.iconGraphicId = -1;
  icon.iconPlacement = 4;
  icon.sceneBin = 27;
  icon.boxStyle = kTitleBoxStyle;
  icon.shown = 1;
  icon.rotationMin = icon.rotationMax = 0;
  m_TitleIcon = AddControl(&icon);
}

namespace {

void SetWindowText(BaseWindow* window, const char* text, bool lookUp) {
  if (auto* t = dynamic_cast<Q7_StaticText*>(window)) t->SetText(text, lookUp);
}
void SetWindowCallback(BaseWindow* window, const ZelPtr<FrontEndCallback>& callback) {
  if (window) window->SetCallback(callback);
}
void EnableWindow(BaseWindow* window, bool enabled) {
  if (window) window->SetFlag(BaseWindow::kFlagDisabled, !enabled);
}

}  // namespace

void Q7_GenericScreen::SetTitleText(const char* text, bool lookUp) { SetWindowText(m_Title.Get(), text, lookUp); }
void Q7_GenericScreen::SetTitleCallback(const ZelPtr<FrontEndCallback>& callback) {
  SetWindowCallback(m_Title.Get(), callback);
}
void Q7_GenericScreen::EnableTitle(bool enabled) { EnableWindow(m_Title.Get(), enabled); }
void Q7_GenericScreen::SetTitleSecondaryText(const char* text, bool lookUp) {
  SetWindowText(m_TitleSecondary.Get(), text, lookUp);
}
void Q7_GenericScreen::SetTitleSecondaryCallback(const ZelPtr<FrontEndCallback>& callback) {
  SetWindowCallback(m_TitleSecondary.Get(), callback);
}
void Q7_GenericScreen::EnableTitleSecondary(bool enabled) { EnableWindow(m_TitleSecondary.Get(), enabled); }
void Q7_GenericScreen::SetTitleIcon(const char* text, int32_t graphicId, bool lookUp) {
  if (auto* icon = dynamic_cast<Q7_IconTextButton*>(m_TitleIcon.Get())) {
    icon->SetText(text, lookUp);
    icon->SetIconGraphicId(graphicId);
  }
}
void Q7_GenericScreen::SetTitleIconCallback(const ZelPtr<FrontEndCallback>& callback) {
  SetWindowCallback(m_TitleIcon.Get(), callback);
}
void Q7_GenericScreen::EnableTitleIcon(bool enabled) { EnableWindow(m_TitleIcon.Get(), enabled); }

// ---- Notification button and network icon --------------------------------------------------

void Q7_GenericScreen::CreateNotificationButton() {
  ScreenControlStruct_NotificationButton desc;
  desc.name = "NotificationButton";
  desc.sceneBin = 28;
  desc.introType = desc.introMinMs = desc.introMaxMs = 0;
  desc.topEdge = "TopButtonGuideTop";
  desc.bottomEdge = "TopButtonGuideBottom";
  desc.leftEdge = "LeftButtonGuideLeft";
  desc.rightEdge = "LeftButtonGuideRight";
  desc.callback = GenericCallback::ZeroParam<Q7_GenericScreen>::Make(&Q7_GenericScreen::OnNotificationButton, this);
  m_NotificationButton = AddControl(&desc);
}

void Q7_GenericScreen::CreateNetworkIcon() {
  if (!m_ShowNetworkIcon) return;
  ScreenControlStruct_NetworkIcon desc;
  desc.name = "NetworkIcon";
  desc.sceneBin = 28;
  desc.introType = desc.introMinMs = desc.introMaxMs = 0;
  desc.topEdge = "TopButtonGuideTop";
  desc.bottomEdge = "TopButtonGuideBottom";
  desc.leftEdge = "NetButtonGuideLeft";
  desc.rightEdge = "NetButtonGuideRight";
  desc.slideEdge = "NetButtonGuideRight";
  desc.slideTimeMs = 200;
  m_NetworkIcon = AddControl(&desc);
}

void Q7_GenericScreen::ShowNotificationButton(bool shown) {
  if (!m_NotificationButton) return;
  m_NotificationButton->SetFlag(BaseWindow::kFlagDisabled, !shown);
  m_NotificationButton->SetShown(shown);
}

void Q7_GenericScreen::SetNotificationCallback(const ZelPtr<FrontEndCallback>& callback) {
  SetWindowCallback(m_NotificationButton.Get(), callback);
}

namespace {

// The player hub's entry: it hands the hub the name of the entry to return to.
class PlayerHubEntry : public FrontendMan::ScreenStack {
 public:
  explicit PlayerHubEntry(const char* cameFrom)
      : ScreenStack("Q7_PlayerHubScreen", CLSID_Q7_PlayerHubScreen), m_CameFrom(cameFrom) {}

 protected:
  void Prepare(BaseScreen* screen) override {
    if (auto* hub = dynamic_cast<PlayerHubArguments*>(screen)) hub->SetCameFrom(m_CameFrom.c_str());
  }

 private:
  XString m_CameFrom;
};

}  // namespace

void Q7_GenericScreen::OnNotificationButton() {
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return;
  const char* top = man->GetTopScreenName();
  // The entry is kept by name: the push may replace this screen.
  man->PushScreenStack(new PlayerHubEntry(top ? top : ""));
  man->ShowTopScreen();
}
