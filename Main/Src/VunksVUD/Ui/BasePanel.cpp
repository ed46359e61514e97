/*
 * Slides a panel in and out of view by moving the multiplier of one named screen edge, and works
 * out whether it is hidden, showing, shown or hiding from where that multiplier stands. Show,
 * Hide, Suspend and UnSuspend choose a target and set bits. GraphicUpdate then moves the
 * multiplier, lets UpdateTransitionState turn the result into state, parking, hooks and callbacks,
 * and re-places the background box. Setup comes first, because it picks the edge and says which
 * multiplier means hidden.
 */
#include "VunksVUD/Ui/BasePanel.h"

#include <algorithm>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(BasePanel, "BasePanel", CLSID_BasePanel, &g_VunksVUDUnit, 0);
XEntityClass BasePanel::s_Class(&s_BasePanel_Record, RootWindow::StaticClass(), &ZelFactory<BasePanel>);

BasePanel::BasePanel() = default;

BasePanel::~BasePanel() = default;

namespace {
// A null and an empty string count alike as absent.
bool Missing(const char* text) { return !text || !*text; }
}  // namespace

// ---- Set-up --------------------------------------------------------------------------------------

ZelResult BasePanel::Setup(const BasePanelStruct& record) {
  // The first absent entry in this order is the one reported.
  const char* missing = Missing(record.name)         ? "name"
                        : !record.parent              ? "parent window"
                        : Missing(record.topEdge)     ? "top edge"
                        : Missing(record.bottomEdge)  ? "bottom edge"
                        : Missing(record.leftEdge)    ? "left edge"
                        : Missing(record.rightEdge)   ? "right edge"
                        : Missing(record.slideEdge)   ? "slide edge"
                                                      : nullptr;
  if (missing) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "BasePanel: panel %s has no %s: not made\n",
                Missing(record.name) ? "(unnamed)" : record.name, missing);
    // Nothing has been written to the panel yet, so a refused record leaves it as it was.
    return ZEL_E_FAIL;
  }
  m_ScreenIndex = record.screenIndex;
  m_TypeCode = record.typeCode;
  std::copy(record.fadeColour, record.fadeColour + 4, m_Fade);
  m_BoxStyle = record.boxStyle;
  SetName(record.name);
  m_KillWhenHidden = record.removeWhenHidden != 0;
  m_HiddenCallback = record.hiddenCallback;
  m_ShownCallback = record.shownCallback;
  m_KilledCallback = record.killedCallback;
  // An overlay window: its parts draw 32 layers higher.
  m_InPanel = true;
  // Direction 0 is hidden at multiplier 0 and shown at 1, direction 1 the other way round;
  // any other keeps what was there.
  if (record.slideMode == 0) m_HiddenMultiplier = 0, m_ShownMultiplier = 1;
  else if (record.slideMode == 1) m_HiddenMultiplier = 1, m_ShownMultiplier = 0;
  m_Anchor.SetTopEdge(record.topEdge);
  m_Anchor.SetBottomEdge(record.bottomEdge);
  m_Anchor.SetLeftEdge(record.leftEdge);
  m_Anchor.SetRightEdge(record.rightEdge);
  if (!Missing(record.centreXEdge)) m_Anchor.SetCentreXEdge(record.centreXEdge);
  if (!Missing(record.centreYEdge)) m_Anchor.SetCentreYEdge(record.centreYEdge);
  // Needs the hidden multiplier chosen above: the edge is put there at once, so the panel starts
  // out of view.
  SetSlideEdge(record.slideEdge, m_HiddenMultiplier);
  m_TransitionMs = record.transitionMs;
  if (record.modal) m_PanelFlags |= kModal;
  if (record.owner) SetParentScreen(record.owner);
  return ZEL_OK;
}

void BasePanel::SetSlideEdge(const char* name, float multiplier) {
  m_SlideEdge = EdgeId(ScreenEdgeManager::FindEdge(name));
  if (m_SlideEdge.IsNone()) {
    // Without its edge the panel never moves: its transitions never start.
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "BasePanel: %s: no slide edge named %s\n", m_Name.c_str(),
                name ? name : "(none)");
    return;
  }
  // kKeepMultiplier changes the edge alone; the new edge, the target and the running slide stay as
  // they are.
  if (multiplier == kKeepMultiplier) return;
  m_SlideTarget = multiplier;
  WriteMultiplier(multiplier);
  m_PanelFlags |= kSlideRunning | kStateDirty;
}

// With force the edge jumps to the multiplier even when it is already the target, whatever the
// transition time.
void BasePanel::SetSlideTarget(float multiplier, bool force) {
  if (multiplier == m_SlideTarget && !force) return;
  m_SlideTarget = multiplier;
  if (m_TransitionMs == 0 || force) WriteMultiplier(multiplier);
  m_PanelFlags |= kSlideRunning | kStateDirty;
}

// m_SlideCurrent follows even without an edge; GetShowProgress reads this copy, not the edge.
void BasePanel::WriteMultiplier(float multiplier) {
  if (!m_SlideEdge.IsNone()) ScreenEdgeManager::SetEdgeMultiplier(m_SlideEdge, multiplier);
  m_SlideCurrent = multiplier;
}

// ---- Life ----------------------------------------------------------------------------------------

void BasePanel::Initialize() {
  RootWindow::Initialize();
  if (m_Parent && GetRootNode())
    if (IXResourceInstance* parentNode = m_Parent->pResource()) parentNode->AttachChild(GetRootNode());
  m_Navigation.AddWindow(this);
}

void BasePanel::CreateControls() {
  CreateBackgroundBox();
  SetParked(true);
}

void BasePanel::CreateBackgroundBox() {
  // Lets the box be rebuilt: the old one leaves the task tree before its reference is dropped.
  if (m_Box) {
    if (TaskMan* tasks = TaskMan::GetInstance()) tasks->RemoveChild(this, m_Box.Get());
    m_Box.Reset();
  }
  if (m_BoxStyle == 0) return;
  m_Box = MenuBox::Create(static_cast<int32_t>(m_BoxStyle));
  if (!m_Box) return;
  m_Box->SetSnapshotMask(0);  // a part of the panel, which stays out of the game's snapshots
  m_Box->SetLayer(kBoxLayer);
  m_Box->Initialize();
  m_Box->PostInitialize();
  if (TaskMan* tasks = TaskMan::GetInstance()) {
    tasks->AddChild(this, m_Box.Get());
    tasks->SetTreeChanged();
  }
  m_Box->AttachTo(GetRootNode());
  PlaceBackgroundBox();
}

void BasePanel::PlaceBackgroundBox() {
  if (!m_Box) return;
  const XVector3& at = GetPosition();
  m_Box->SetPosition(at.x, at.y, at.z);
  m_Box->SetSize(GetSize().x, GetSize().y);
}

void BasePanel::CleanUp() {
  // The local reference keeps the callback alive while it runs, and emptying the member first
  // means a second CleanUp, even one started from the callback, does not run it again.
  if (ZelPtr<FrontEndCallback> killed = m_KilledCallback) {
    m_KilledCallback.Reset();
    killed->SetSender(m_Name.c_str(), -1);
    killed->execute();
  }
  RootWindow::CleanUp();
}

uint32_t BasePanel::LogicUpdate(uint32_t timeMs) {
  RootWindow::LogicUpdate(timeMs);
  return 20;
}

// The panel's own position is not added; without a parent the answer is the origin.
XVector3 BasePanel::GetAbsolutePosition() { return m_Parent ? m_Parent->GetAbsolutePosition() : XVector3{0, 0, 0}; }

// ---- Flags and parking ---------------------------------------------------------------------------

bool BasePanel::IsParked() const {
  const IXResourceInstance* node = GetRootNode();
  const XVector3* at = node ? node->GetPosition() : nullptr;
  // The exact float comparison relies on SetParked writing this same constant.
  return at && at->z == kParkedZ;
}

void BasePanel::SetParked(bool parked) {
  // Only z changes. Unparking puts it at 0, not at an earlier depth, while x and y are kept.
  if (IXResourceInstance* node = GetRootNode())
    if (const XVector3* at = node->GetPosition()) node->SetPosition({at->x, at->y, parked ? kParkedZ : 0.0f}, false);
  SetPanelHidden(parked);
}

void BasePanel::SetPanelFlags(uint32_t bits) {
  const bool wasHidden = HasPanelFlag(kHidden);
  m_PanelFlags |= bits;
  // Parks only when the bit goes from clear to set. UpdateTransitionState writes m_PanelFlags
  // directly and so has to call SetParked itself.
  if (!wasHidden && HasPanelFlag(kHidden)) SetParked(true);
}

void BasePanel::ClearPanelFlags(uint32_t bits) {
  const bool wasHidden = HasPanelFlag(kHidden);
  m_PanelFlags &= ~bits;
  if (wasHidden && !HasPanelFlag(kHidden)) SetParked(false);
}

// ---- Requests ------------------------------------------------------------------------------------

void BasePanel::RequestTarget(float multiplier) {
  if (multiplier == m_SlideTarget) return;
  m_SlideTarget = multiplier;
  if (m_TransitionMs == 0 && !m_SlideEdge.IsNone() &&
      ScreenEdgeManager::GetEdgeMultiplier(m_SlideEdge) != multiplier)
    WriteMultiplier(multiplier);
  m_PanelFlags |= kSlideRunning | kStateDirty;
}

void BasePanel::Show(bool quiet) {
  RequestTarget(m_ShownMultiplier);
  m_PanelFlags &= ~(kHideRequested | kSuspended);
  m_PanelFlags |= kShowRequested;
  // A requested hide turned back before it arrived is over: a later quiet hide (a suspension)
  // must not report it, nor remove a kill-when-hidden panel.
  m_HiddenCallbackDue = false;
  if (!quiet) m_ShownCallbackDue = true;
}

void BasePanel::Hide(bool quiet) {
  // Cleared before the early return too: a plain hide of a suspended panel ends the suspension,
  // and a later UnSuspend will not bring it back.
  m_PanelFlags &= ~kSuspended;
  // After a Show in the same frame kHidden is still set, but so is kShowRequested, and the target
  // has to be turned back below.
  if (HasPanelFlag(kHidden) && !HasPanelFlag(kShowRequested | kWaitingToShow)) {
    if (m_KillWhenHidden && !quiet) m_PanelFlags |= kPendingRemoval;
    return;
  }
  RequestTarget(m_HiddenMultiplier);
  m_PanelFlags &= ~(kShowRequested | kHideRequested | kWaitingToShow | kSuspended);
  m_PanelFlags |= kHideRequested;
  if (!quiet) m_HiddenCallbackDue = true;
}

bool BasePanel::Suspend(uint32_t id) {
  if (!HasPanelFlag(kShowRequested | kWaitingToShow | kShowing | kShown)) return false;
  // Quiet, so it asks for no hidden callback and no removal. Hide clears kSuspended, hence the bit
  // is set after it.
  Hide(true);
  m_PanelFlags |= kSuspended;
  m_SuspendId = id;
  OnSuspended();
  return true;
}

bool BasePanel::UnSuspend(uint32_t id) {
  // Only the id that suspended the panel can bring it back.
  if (!HasPanelFlag(kSuspended) || m_SuspendId != id) return false;
  Show(true);
  m_PanelFlags &= ~kSuspended;
  OnUnSuspended();
  // Cleared last, so OnUnSuspended can still read the id.
  m_SuspendId = 0;
  return true;
}

// ---- The slide -----------------------------------------------------------------------------------

void BasePanel::AdvanceTransition(uint32_t deltaMs) {
  if (m_SlideEdge.IsNone() || !HasPanelFlag(kSlideRunning)) return;
  const float c = ScreenEdgeManager::GetEdgeMultiplier(m_SlideEdge), g = m_SlideTarget;
  if (c == g && deltaMs != 0) {
    m_PanelFlags &= ~kSlideRunning;
    return;
  }
  float next = g;
  // The time is for a whole unit of multiplier: with 400 ms and a 100 ms frame the step is 0.25,
  // so 0 to 1 takes four frames, and a slide turned back at 0.5 takes two. A delta of 0 goes
  // straight to the target.
  if (deltaMs != 0 && m_TransitionMs != 0) {
    const float step = static_cast<float>(deltaMs) / static_cast<float>(m_TransitionMs);
    // Clamping lands exactly on the target, which the equality tests here and in
    // UpdateTransitionState depend on.
    next = c < g ? std::min(c + step, g) : std::max(c - step, g);
  }
  WriteMultiplier(next);
  if (next == g) {
    m_PanelFlags &= ~kSlideRunning;
    m_PanelFlags |= kStateDirty;
  }
}

void BasePanel::UpdateTransitionState() {
  m_PanelFlags &= ~(kShowRequested | kHideRequested | kStateDirty);
  if (m_SlideEdge.IsNone()) return;
  const float c = ScreenEdgeManager::GetEdgeMultiplier(m_SlideEdge), g = m_SlideTarget, h = m_HiddenMultiplier;
  const bool wasHidden = HasPanelFlag(kHidden);
  if (c != g) {
    // The direction comes from the hidden multiplier, not from the sign of the movement: with
    // hidden 1 and shown 0, a target of 0 means showing.
    const bool toShown = g != h;
    const uint32_t state = toShown ? kShowing : kHiding;
    // Already in this state, so OnShowing or OnHiding runs once per entry.
    if (HasPanelFlag(state)) return;
    m_PanelFlags = (m_PanelFlags & ~(kHidden | kHiding | kShown | kShowing)) | state;
    // Unparked as the movement starts, not on arrival, so the slide itself can be seen.
    if (wasHidden) SetParked(false);
    if (toShown) OnShowing();
    else OnHiding();
    return;
  }
  if (g != h) {
    if (HasPanelFlag(kShown)) return;
    m_PanelFlags = (m_PanelFlags & ~(kHidden | kHiding | kShowing)) | kShown;
    if (wasHidden) SetParked(false);
    if (m_ShownCallbackDue && m_ShownCallback) m_ShownCallback->Queue(m_Name.c_str(), -1);
    OnShown();
    m_ShownCallbackDue = false;
    return;
  }
  if (wasHidden) return;
  m_PanelFlags = (m_PanelFlags & ~(kHiding | kShown | kShowing)) | kHidden;
  SetParked(true);
  // Read once, because a Show made from the calls below would clear the member.
  const bool requested = m_HiddenCallbackDue;
  // The modal state ends with a requested hide: the panels it suspended come back.
  if (HasPanelFlag(kModal) && requested)
    if (BaseScreen* screen = GetParentScreen()) screen->ResumeSuspendedPanels();
  if (requested && m_HiddenCallback) m_HiddenCallback->Queue(m_Name.c_str(), -1);
  OnHidden();
  if (requested && m_KillWhenHidden) m_PanelFlags |= kPendingRemoval;
  m_HiddenCallbackDue = false;
}

uint32_t BasePanel::GraphicUpdate(uint32_t timeMs) {
  const uint32_t result = RootWindow::GraphicUpdate(timeMs);
  const int32_t delta = GetGraphicDelta();
  // The slide moves before the state is worked out, so an arrival is noticed in the same frame. A
  // zero delta must be kept out, since AdvanceTransition would take it as a jump.
  if (delta != 0 && HasPanelFlag(kSlideRunning)) AdvanceTransition(static_cast<uint32_t>(delta));
  if (HasPanelFlag(kStateDirty)) UpdateTransitionState();
  if (m_Anchor.TakeAnyChange()) m_PanelFlags |= kBoxDirty;
  // kBoxSawVisible holds the visibility last seen; the flip brings it up to date.
  if (IsVisible() != HasPanelFlag(kBoxSawVisible)) m_PanelFlags ^= kBoxSawVisible, m_PanelFlags |= kBoxDirty;
  if (HasPanelFlag(kBoxDirty)) {
    m_PanelFlags &= ~kBoxDirty;
    PlaceBackgroundBox();
    if (m_Box) m_Box->SetVisible(HasPanelFlag(kHiding | kShown | kShowing) && IsVisible());
  }
  return result;
}

// ---- The fade ------------------------------------------------------------------------------------

float BasePanel::GetShowProgress() const {
  // The span is negative when hidden is 1 and shown is 0, and the signs cancel: at 0.25 it gives
  // -0.75 / -1 = 0.75. Equal multipliers give 0 instead of a division by zero.
  const float span = m_ShownMultiplier - m_HiddenMultiplier;
  if (span == 0) return 0;
  return std::clamp((m_SlideCurrent - m_HiddenMultiplier) / span, 0.0f, 1.0f);
}

XColor4ub BasePanel::GetFadeColour() const {
  const float p = GetShowProgress();
  // Alpha fades along with the colour, and fractions are cut off: 255 at progress 0.5 gives 127.
  const auto scaled = [p](uint8_t c) { return static_cast<uint8_t>(static_cast<float>(c) * p); };
  return {scaled(m_Fade[0]), scaled(m_Fade[1]), scaled(m_Fade[2]), scaled(m_Fade[3])};
}
