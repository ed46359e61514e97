#include "VunksVUD/Ui/BasePanel.h"

#include <algorithm>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

ZEL_CLASS_RECORD(BasePanel, "BasePanel", CLSID_BasePanel, &g_VunksVUDUnit, 0);
XEntityClass BasePanel::s_Class(&s_BasePanel_Record, RootWindow::StaticClass(), &ZelFactory<BasePanel>);

BasePanel::BasePanel() {
  m_InPanel = true;
  m_Navigation.AddWindow(this);
}

BasePanel::~BasePanel() = default;

namespace {
bool Missing(const char* text) { return !text || !*text; }
}  // namespace

ZelResult BasePanel::Setup(const BasePanelStruct& record) {
  if (Missing(record.name) || !record.parent || Missing(record.topEdge) || Missing(record.bottomEdge) ||
      Missing(record.leftEdge) || Missing(record.rightEdge) || Missing(record.slideEdge))
    return ZEL_E_FAIL;
  m_ScreenIndex = record.screenIndex;
  m_TypeCode = record.typeCode;
  std::copy(record.fadeColour, record.fadeColour + 4, m_Fade);
  m_BoxStyle = record.boxStyle;
  m_RemoveWhenHidden = record.removeWhenHidden != 0;
  SetName(record.name);
  m_HiddenCallback = record.hiddenCallback;
  m_ShownCallback = record.shownCallback;
  m_KilledCallback = record.killedCallback;
  m_Anchor.SetTopEdge(record.topEdge);
  m_Anchor.SetBottomEdge(record.bottomEdge);
  m_Anchor.SetLeftEdge(record.leftEdge);
  m_Anchor.SetRightEdge(record.rightEdge);
  if (!Missing(record.centreXEdge)) m_Anchor.SetCentreXEdge(record.centreXEdge);
  if (!Missing(record.centreYEdge)) m_Anchor.SetCentreYEdge(record.centreYEdge);
  // Slide mode 0 is hidden at multiplier 0 and shown at 1; mode 1 the other way round.
  if (record.slideMode == 1) m_HiddenValue = 1, m_ShownValue = 0;
  else if (record.slideMode == 0) m_HiddenValue = 0, m_ShownValue = 1;
  const EdgeId slide(ScreenEdgeManager::FindEdge(record.slideEdge));
  ScreenEdgeManager::SetEdgeMultiplier(slide, m_HiddenValue);
  m_TransitionMs = record.transitionMs;
  m_Slide.SetEdge(slide);
  m_Slide.SetRange(m_HiddenValue, m_ShownValue);
  m_Slide.SetDuration(m_TransitionMs);
  SetPanelFlag(kModal, record.modal != 0);
  m_PanelFlags = (m_PanelFlags & kModal) | kHidden;
  SetPanelHidden(true);
  SetParentScreen(record.owner);
  return ZEL_OK;
}

float BasePanel::GetShowProgress() const {
  if (m_Slide.GetEdge().IsNone()) return HasPanelFlag(kShown) ? 1.0f : 0.0f;
  const float span = m_ShownValue - m_HiddenValue;
  if (span == 0) return HasPanelFlag(kShown) ? 1.0f : 0.0f;
  return std::clamp((m_Slide.GetValue() - m_HiddenValue) / span, 0.0f, 1.0f);
}

XColor4ub BasePanel::GetFadeColour() const {
  const float p = GetShowProgress();
  const auto scaled = [p](uint8_t c) { return static_cast<uint8_t>(static_cast<float>(c) * p); };
  return {scaled(m_Fade[0]), scaled(m_Fade[1]), scaled(m_Fade[2]), scaled(m_Fade[3])};
}

void BasePanel::StartShow(bool ordinary, bool force) {
  m_Ordinary = ordinary;
  SetPanelFlag(kHidden | kHiding | kWaitingToShow | kHideRequested | kShowRequested, false);
  SetPanelFlag(kShowing, true);
  SetPanelHidden(false);
  if (force || m_Slide.GetEdge().IsNone()) {
    m_Slide.Start(0, m_Slide.GetValue(), m_ShownValue);
    Completed();
    return;
  }
  m_Slide.Start(m_TransitionMs, m_Slide.GetValue(), m_ShownValue);
}

void BasePanel::StartHide(bool ordinary, bool force) {
  m_Ordinary = ordinary;
  SetPanelFlag(kShown | kShowing | kShowRequested | kHideRequested, false);
  SetPanelFlag(kHiding, true);
  if (force || m_Slide.GetEdge().IsNone()) {
    m_Slide.Start(0, m_Slide.GetValue(), m_HiddenValue);
    Completed();
    return;
  }
  m_Slide.Start(m_TransitionMs, m_Slide.GetValue(), m_HiddenValue);
}

void BasePanel::ShowPanel(bool force) {
  if (HasPanelFlag(kShown | kShowing) && !HasPanelFlag(kHiding)) return;
  StartShow(true, force);
}

void BasePanel::HidePanel(bool force) {
  if (HasPanelFlag(kHidden | kHiding)) {
    SetPanelFlag(kWaitingToShow, false);
    return;
  }
  StartHide(true, force);
}

bool BasePanel::Suspend(uint32_t level) {
  if (!HasPanelFlag(kShown | kShowing | kShowRequested | kWaitingToShow)) return false;
  const bool wasWaiting = HasPanelFlag(kWaitingToShow);
  SetPanelFlag(kWaitingToShow, false);
  SetPanelFlag(kSuspended, true);
  m_SuspendLevel = level;
  if (!wasWaiting || HasPanelFlag(kShown | kShowing)) StartHide(false, false);
  return true;
}

bool BasePanel::Resume(uint32_t level) {
  if (!HasPanelFlag(kSuspended) || m_SuspendLevel != level) return false;
  SetPanelFlag(kSuspended, false);
  m_SuspendLevel = 0;
  StartShow(false, false);
  return true;
}

void BasePanel::Completed() {
  if (HasPanelFlag(kShowing)) {
    SetPanelFlag(kShowing, false);
    SetPanelFlag(kShown, true);
    if (m_Ordinary && m_ShownCallback) m_ShownCallback->Queue(m_Name.c_str(), -1);
    return;
  }
  if (!HasPanelFlag(kHiding)) return;
  SetPanelFlag(kHiding, false);
  SetPanelFlag(kHidden, true);
  SetPanelHidden(true);
  if (m_Ordinary) {
    if (m_HiddenCallback) m_HiddenCallback->Queue(m_Name.c_str(), -1);
    if (m_RemoveWhenHidden) SetPanelFlag(kPendingRemoval, true);
  }
  // The modal state ends with the hide: the panels it suspended come back.
  if (HasPanelFlag(kModal) && m_Ordinary)
    if (BaseScreen* screen = GetParentScreen()) screen->ResumeSuspendedPanels();
}

uint32_t BasePanel::GraphicUpdate(uint32_t timeMs) {
  const uint32_t result = RootWindow::GraphicUpdate(timeMs);
  if (HasPanelFlag(kShowing | kHiding)) {
    m_Slide.Update(timeMs);
    if (!m_Slide.IsRunning()) Completed();
  }
  return result;
}

void BasePanel::CleanUp() {
  RootWindow::CleanUp();
  if (ZelPtr<FrontEndCallback> killed = m_KilledCallback) {
    m_KilledCallback.Reset();
    killed->SetSender(m_Name.c_str(), -1);
    killed->execute();
  }
}
