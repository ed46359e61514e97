/*
 * Keeps the tree of front-end windows and answers who is visible, where a window lies and which
 * one the cursor or focus should reach. Flags are pushed down: a change on a window is copied into
 * its children's inherited flags, while visibility and positions are worked out by walking up the
 * parents at each call. The child list and the task tree hold the same links, so AddChild and
 * RemoveChild change both. The selection marker is itself a child window; changes only mark it
 * dirty, and GraphicUpdate places it. Most searches go depth first in the order the children were
 * added.
 */
#include "VunksVUD/Ui/BaseWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/ColourSets.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XInput/DisplayMetrics.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"

ZEL_CLASS_RECORD(BaseWindow, "BaseWindow", CLSID_BaseWindow, &g_VunksVUDUnit, 0);
XEntityClass BaseWindow::s_Class(&s_BaseWindow_Record, EdgeCollectionEntity::StaticClass(), &ZelFactory<BaseWindow>);

namespace {
// The tick of the front-end graphic table.
constexpr int32_t kGraphicID_Q7_Tick = 135;
}  // namespace

BaseWindow::BaseWindow() {
  // Windows are front end, never part of a whole-tree snapshot.
  SetSnapshotMask(0);
  m_Children.reserve(4);
}

BaseWindow::~BaseWindow() {
  // A press, step or repeat of this window may still wait in the queue: it must not run on
  // the freed window.
  if (FrontendMan* man = FrontendMan::GetInstance()) man->RemoveCallbacksFor(this);
}

// ---- Updates -----------------------------------------------------------------------------------

uint32_t BaseWindow::LogicUpdate(uint32_t timeMs) {
  const uint32_t result = EdgeCollectionEntity::LogicUpdate(timeMs);
  // The first update has no earlier time and gives 0. The unsigned subtraction survives a wrap of
  // the clock: from 0xFFFFFFF0 to 0x10 gives 32.
  m_LogicDelta = m_HadLogicUpdate ? static_cast<int32_t>(timeMs - m_LastLogicTime) : 0;
  m_HadLogicUpdate = true;
  m_LastLogicTime = timeMs;
  if (m_CursorTracking && !IsCursorInside()) StopCursorTracking();
  return result;
}

void BaseWindow::IdleUntilDrawn() {
  // A window that tracks the cursor must not idle, because LogicUpdate is what notices that the
  // cursor has left.
  if (TaskMan::IsGraphicsWalkOn() || m_CursorTracking) return;
  m_IdleUntilDrawn = true;
  SetWalkIdle(true);
}

void BaseWindow::WakeLogic() {
  // Only idling started by IdleUntilDrawn is undone; a window made idle in another way stays idle.
  if (!m_IdleUntilDrawn) return;
  m_IdleUntilDrawn = false;
  SetWalkIdle(false);
}

uint32_t BaseWindow::GraphicUpdate(uint32_t timeMs) {
  WakeLogic();  // drawn again: its logic updates run again from the next pass
  const uint32_t result = EdgeCollectionEntity::GraphicUpdate(timeMs);
  m_GraphicDelta = m_HadGraphicUpdate ? static_cast<int32_t>(timeMs - m_LastGraphicTime) : 0;
  m_HadGraphicUpdate = true;
  m_LastGraphicTime = timeMs;
  // The marker's place depends on the window's size and on the display height, so a change of
  // either makes it stale.
  if (m_Anchor.TakeSizeChange() || HasDisplaySizeChanged()) m_MarkerDirty = true;
  if (m_MarkerDirty) PlaceMarker();
  return result;
}

void BaseWindow::CleanUp() {
  m_Zones.clear();
  m_ActiveZoneCount = 0;
  m_Children.clear();
  EdgeCollectionEntity::CleanUp();
}

// ---- Tree --------------------------------------------------------------------------------------

void BaseWindow::AddChild(BaseWindow* child) {
  if (!child || child == this) return;
  TaskMan* tasks = TaskMan::GetInstance();
  // Checked before the child is touched, so a failed add leaves it without a new parent or flags.
  if (!tasks) {
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "BaseWindow: %s: no task tree for the child %s\n", m_Name.c_str(),
                child->m_Name.c_str());
    return;
  }
  child->SetAbsolutePositioning(true);
  // Parent and inherited flags are set before Initialize, so the child's own set-up can already
  // ask for its resource, visibility and absolute position. The flags are written directly,
  // without a call to OnFlagsChanged. The child joins m_Children only at the end, so a search from
  // this window doesn't find it while it initializes.
  child->m_Parent = this;
  child->m_InheritedFlags = m_OwnFlags | m_InheritedFlags;
  child->Initialize();
  child->PostInitialize();
  tasks->AddChild(this, child);
  tasks->SetTreeChanged();
  m_Children.push_back(child);
}

void BaseWindow::RemoveChild(BaseWindow* child) {
  auto it = std::find(m_Children.begin(), m_Children.end(), child);
  // Only direct children are removed. The child's m_Parent is left as it was, so a second call for
  // the same child ends here.
  if (it == m_Children.end()) return;
  m_Children.erase(it);
  if (TaskMan* tasks = TaskMan::GetInstance()) tasks->RemoveChild(this, child);
}

void BaseWindow::RemoveChildByName(const char* name) {
  for (BaseWindow* child : m_Children)
    if (child->m_Name == name) {
      RemoveChild(child);
      // The loop must end here: RemoveChild has erased from the vector being walked, which
      // invalidates the iterator. Only the first child of that name goes.
      return;
    }
}

void BaseWindow::RemoveFromParent() {
  if (!m_Parent) return;
  ZelLogDebugLine("Removing %s from parent\n", m_Name.c_str());
  m_Parent->RemoveChild(this);
}

// By identity: a sibling of the same name stays.
void BaseWindow::Close() {
  if (m_Parent) m_Parent->RemoveChild(this);
}

// Each child's whole subtree is searched before the next sibling, so a deep match under the first
// child wins over a second child of the same name. The window itself is not tested.
BaseWindow* BaseWindow::FindChild(const char* name) {
  for (BaseWindow* child : m_Children) {
    if (child->m_Name == name) return child;
    if (BaseWindow* found = child->FindChild(name)) return found;
  }
  return nullptr;
}

bool BaseWindow::HasFocusableSibling() {
  if (!m_Parent) return false;
  // Visibility is not asked for here, unlike in GetFocusableChild.
  for (BaseWindow* sibling : m_Parent->m_Children)
    if (sibling != this && sibling->IsFocusable()) return true;
  return false;
}

BaseWindow* BaseWindow::GetFocusableChild() {
  // Walks backwards, so the child added last gets the focus first.
  for (auto it = m_Children.rbegin(); it != m_Children.rend(); ++it)
    if ((*it)->IsFocusable() && (*it)->IsVisible()) return *it;
  return nullptr;
}

// Climbs until some ancestor supplies a resource; with no parent the answer here is null.
IXResourceInstance* BaseWindow::pResource() { return m_Parent ? m_Parent->pResource() : nullptr; }

// ---- State -------------------------------------------------------------------------------------

bool BaseWindow::IsVisible() {
  // The panel state counts only for windows in a panel. As the ancestors are asked at each call,
  // hiding a window hides its subtree without touching the children.
  if (!m_Shown || !m_OnActivePage || (m_InPanel && m_PanelHidden)) return false;
  return m_Parent ? m_Parent->IsVisible() : true;
}

// Compares the child's effective flags, own and inherited together, before and after. If the child
// already had the new bit itself, its descendants have it as well and the walk stops there. Deeper
// windows are told of the change before the child is.
void BaseWindow::PropagateFlags() {
  const uint32_t flags = m_OwnFlags | m_InheritedFlags;
  for (BaseWindow* child : m_Children) {
    if (flags == child->m_InheritedFlags) continue;
    const uint32_t before = child->m_OwnFlags | child->m_InheritedFlags;
    child->m_InheritedFlags = flags;
    const uint32_t after = child->m_OwnFlags | child->m_InheritedFlags;
    if (before != after) {
      child->PropagateFlags();
      child->OnFlagsChanged(before ^ after);
    }
  }
}

void BaseWindow::SetFlag(uint32_t mask, bool on) {
  // Give it one bit at a time: the test is true as soon as one bit of the mask is set, so turning
  // on mask 3 while bit 1 is set returns without setting bit 2.
  if (on == ((m_OwnFlags & mask) != 0)) return;
  m_OwnFlags = on ? (m_OwnFlags | mask) : (m_OwnFlags & ~mask);
  // A bit that is also inherited stays in force whatever this window's own bit does, so the
  // children have nothing to learn.
  if ((m_InheritedFlags & mask) == 0) PropagateFlags();
  OnFlagsChanged(mask);
}

void BaseWindow::ToggleFlag(uint32_t mask) {
  m_OwnFlags ^= mask;
  if ((m_InheritedFlags & mask) == 0) PropagateFlags();
  OnFlagsChanged(mask);
}

void BaseWindow::SetInheritedFlags(uint32_t flags) {
  const uint32_t before = m_OwnFlags | m_InheritedFlags;
  m_InheritedFlags = flags;
  const uint32_t after = m_OwnFlags | m_InheritedFlags;
  // The new inherited flags are kept even when the effective ones are unchanged; they matter once
  // the window's own bit is cleared.
  if (before == after) return;
  PropagateFlags();
  OnFlagsChanged(before ^ after);
}

void BaseWindow::OnFlagsChanged(uint32_t changed) {
  // Only marked here: several flag changes between two draws lead to one PlaceMarker.
  if (changed & kFlagSelected) m_MarkerDirty = true;
}

void BaseWindow::SetPanelHidden(bool hidden) {
  m_PanelHidden = hidden;
  // Passed to all children, whether in a panel or not; IsVisible ignores it for those outside one.
  for (BaseWindow* child : m_Children) child->SetPanelHidden(hidden);
}

// Returns whether the state changed, so an override can react to real changes alone.
bool BaseWindow::SetFocused(bool focused) {
  if (focused == m_Focused) return false;
  m_Focused = focused;
  return true;
}

void BaseWindow::SetColourSet(int32_t set) {
  if (set < 0 || set >= kColourSetCount || set == m_ColourSet) return;
  m_ColourSet = set;
  ColourSetHasChanged();
}

XColor4ub BaseWindow::GetColour(int32_t colourIndex, bool enabled, bool pressed, bool selected) const {
  // The custom set has just two colours: index 0 is the foreground and any other index the shadow,
  // whatever the enabled, pressed and selected states.
  if (m_ColourSet == kColourSet_Custom) return colourIndex == 0 ? m_Foreground : m_Shadow;
  return *GetColourSetColour(m_ColourSet, colourIndex, enabled, pressed, selected);
}

namespace {
// The lowest byte becomes the first component: 0x80FF0010 gives {0x10, 0x00, 0xFF, 0x80}.
XColor4ub FromWord(uint32_t rgba) {
  return {static_cast<uint8_t>(rgba), static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba >> 16),
          static_cast<uint8_t>(rgba >> 24)};
}
bool Same(const XColor4ub& a, const XColor4ub& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }
}  // namespace

void BaseWindow::SetForegroundColour(uint32_t rgba) {
  const XColor4ub c = FromWord(rgba);
  if (Same(c, m_Foreground)) return;
  m_Foreground = c;
  // The colour is stored under any set but only shows under the custom one, so the others need no
  // notice. Switching to the custom set later picks it up.
  if (m_ColourSet == kColourSet_Custom) ColourSetHasChanged();
}

void BaseWindow::SetShadowColour(uint32_t rgba) {
  const XColor4ub c = FromWord(rgba);
  if (Same(c, m_Shadow)) return;
  m_Shadow = c;
  if (m_ColourSet == kColourSet_Custom) ColourSetHasChanged();
}

void BaseWindow::SetCallback(const ZelPtr<FrontEndCallback>& callback) {
  m_Callback = callback;
  // The main zone may not exist yet. The window keeps the callback too, because RunCallback uses
  // it without a touch.
  if (FindFingerPointsIndex(kZoneMain) >= 0) SetFingerPointsCallback(kZoneMain, callback);
}

void BaseWindow::RunCallback() {
  // Queued, not run at once, so the callback can't change the tree under a caller that is still
  // walking it. The destructor takes waiting entries out again.
  if (m_Callback) m_Callback->Queue(m_Name.c_str(), -1);
}

bool BaseWindow::IsParentScreenSwiping() const { return m_ParentScreen && m_ParentScreen->IsPageSwiping(); }

// The position is the centre of the rectangle and its borders count as inside: centre 10 and width
// 20 cover x from 0 to 20.
bool BaseWindow::IsPointInside(float x, float y, const XVector2f& size) {
  const XVector3 c = GetAbsolutePosition();
  const float left = c.x - size.x / 2, bottom = c.y - size.y / 2;
  return left <= x && x <= left + size.x && bottom <= y && y <= bottom + size.y;
}

bool BaseWindow::IsCursorInside() {
  const OSXMouse* mouse = OSXMouse::GetInstance();
  // Window coordinates start at the middle of the display, so on a display 480 wide the cursor's x
  // of 0 becomes -240.
  const float x = static_cast<float>(mouse->GetCursorX()) - GetHalfDisplayWidth();
  const float y = static_cast<float>(mouse->GetCursorY()) - GetHalfDisplayHeight();
  return IsPointInside(x, y, GetSize());
}

// ---- Positions and bins ------------------------------------------------------------------------

XVector3 BaseWindow::GetAbsolutePosition() {
  // Decided for each axis alone: a coordinate tied to a layout edge (index 0 or above) is already
  // in display space, and only an untied one adds the parent's. With a left edge, own x 100 and
  // parent x 50 give 100; without one they give 150. Depth is summed in both cases.
  XVector3 p = GetPosition();
  if (!m_Parent) return p;
  const XVector3 q = m_Parent->GetAbsolutePosition();
  if (m_Anchor.GetLeftEdge() < 0 && m_Anchor.GetRightEdge() < 0 && m_Anchor.GetCentreXEdge() < 0) p.x += q.x;
  if (m_Anchor.GetTopEdge() < 0 && m_Anchor.GetBottomEdge() < 0 && m_Anchor.GetCentreYEdge() < 0) p.y += q.y;
  p.z += q.z;
  return p;
}

// Sums the parents on all axes and ignores layout edges, so it can differ from
// GetAbsolutePosition, which the hit tests use.
XVector3 BaseWindow::GetWorldPosition() {
  XVector3 p = GetPosition();
  if (m_Parent) {
    const XVector3 q = m_Parent->GetWorldPosition();
    p = {p.x + q.x, p.y + q.y, p.z + q.z};
  }
  return p;
}

uint8_t BaseWindow::ResolveSceneBin(uint8_t bin) {
  // These two bins are exempt from any offset.
  if (bin == 89 || bin == 90) return bin;
  const FrontendMan* man = FrontendMan::GetInstance();
  // The clip region's offset takes precedence over the panel's 32. The sum wraps to a byte: 240 +
  // 32 gives 16.
  int32_t result = bin;
  if (m_Clipped && man)
    result += man->GetClipRegionBinOffset(static_cast<uint32_t>(m_ClipRegion));
  else if (m_InPanel)
    result += 32;
  return static_cast<uint8_t>(result & 0xff);
}

// ---- Set-up and controls -----------------------------------------------------------------------

void BaseWindow::Setup(const BaseScreenControlStruct& desc) {
  m_Anchor.SetTextSize(desc.textSize);
  m_Anchor.SetSubTextSize(desc.subTextSize);
  SetName(desc.name);
  m_Anchor.SetTopEdge(desc.topEdge);
  m_Anchor.SetBottomEdge(desc.bottomEdge);
  m_Anchor.SetLeftEdge(desc.leftEdge);
  m_Anchor.SetRightEdge(desc.rightEdge);
  m_Anchor.SetCentreXEdge(desc.centreXEdge);
  m_Anchor.SetCentreYEdge(desc.centreYEdge);
  m_Anchor.SetTextSizeEdge(desc.textSizeEdge);
  m_Anchor.SetSubTextSizeEdge(desc.subTextSizeEdge);
  SetPosition(desc.x, desc.y, desc.z);
  SetSize(desc.width, desc.height);
  // Read back from the anchor once its edges are set, so these fields hold what the anchor
  // reports, not the raw record values.
  m_TextSize = m_Anchor.GetTextSize();
  m_SubTextSize = m_Anchor.GetSubTextSize();
  m_InPanel = desc.inPanel != 0;
  m_PanelHidden = desc.panelHidden != 0;
  m_Clipped = desc.clipToRegion != 0;
  m_ClipRegion = static_cast<int32_t>(desc.clipRegion);
  m_ColourSet = static_cast<int32_t>(desc.colourSet);
  m_MarkerCorner = static_cast<int32_t>(desc.markerCorner);
  m_MarkerScale = desc.markerScale;
  // From -5 to 5, a random value of 0.25 gives -2.5.
  m_Rotation = desc.rotationMin == desc.rotationMax
                   ? desc.rotationMin
                   : desc.rotationMin + (desc.rotationMax - desc.rotationMin) * ZelLocalRandFloat();
}

ZelPtr<BaseWindow> BaseWindow::AddControl(BaseScreenControlStruct& desc, BaseScreen* screen) {
  // The caller's record is changed here. Panel membership and clipping come from this window even
  // when another parent is requested; only the hidden state comes from that parent.
  desc.inPanel = m_InPanel ? 1 : 0;
  BaseWindow* parent = desc.requestedParent ? desc.requestedParent : this;
  desc.parent = parent;
  desc.panelHidden = (parent->m_InPanel && parent->m_PanelHidden) ? 1 : 0;
  desc.clipToRegion = m_Clipped ? 1 : 0;
  desc.clipRegion = static_cast<uint32_t>(m_ClipRegion);
  // No grow-in for controls made under a window.
  if (desc.introType == 1) desc.introType = 0;
  return BaseScreen::CreateControl(desc, screen);
}

// ---- The selection marker ----------------------------------------------------------------------

void BaseWindow::RemoveMarker() {
  if (!m_Marker) return;
  // The local reference keeps the marker alive through RemoveChild, and the member is already
  // empty by then.
  ZelPtr<BaseWindow> marker = m_Marker;
  m_Marker.Reset();
  RemoveChild(marker.Get());
}

void BaseWindow::PlaceMarker() {
  m_MarkerDirty = false;
  // Without a corner, a scale or the selected flag there is no marker, so deselecting removes it
  // on the next draw.
  if (m_MarkerCorner == 0 || m_MarkerScale == 0 || !HasFlag(kFlagSelected, true)) {
    RemoveMarker();
    return;
  }
  const XVector2f size = GetHitSize();
  const float w = size.x, h = size.y;
  // For a hit size of 200 x 80, scale 0.5 and display height 640: s = 40, d = 16, ax = 100 - 20 +
  // 16 = 96 and ay = 40 - 20 = 20. The marker thus sticks out 16 past the side but stays level
  // with the top or bottom.
  const float s = m_MarkerScale * std::min(w, h);
  const float d = GetDisplayHeight() / 40.0f;
  const float ax = w / 2 - s / 2 + d, ay = h / 2 - s / 2;
  float x = 0, y = 0;
  uint32_t code = 0;
  switch (m_MarkerCorner) {
    case 1: x = ax, y = ay, code = 9; break;
    case 2: x = ax, y = -ay, code = 10; break;
    case 3: x = -ax, y = ay, code = 5; break;
    default: x = -ax, y = -ay, code = 6; break;
  }
  // An existing marker is moved and resized, not rebuilt. Its alignment goes with the corner, so
  // it is set again as well.
  if (m_Marker) {
    m_Marker->m_Anchor.SetPosition(x, y, 0);
    m_Marker->m_Anchor.SetSize(s, s);
    if (Q7_StaticGraphic* graphic = Q7_StaticGraphic::Cast(m_Marker.Get())) graphic->SetAlignment(code);
    return;
  }
  // Static, because the record holds a pointer to it: the pointer stays valid after this call
  // returns.
  static const int32_t kTick[1] = {kGraphicID_Q7_Tick};
  ScreenControlStruct_StaticGraphic desc;
  desc.name = "SelectedMarker";
  desc.screenIndex = kScreenIndex_Root;
  desc.x = x;
  desc.y = y;
  desc.z = 0;
  desc.width = desc.height = s;
  desc.textSize = desc.subTextSize = 10;
  desc.colourSet = 9;
  // As a child the marker can inherit the selected flag; corner 0 makes its own PlaceMarker stop
  // early, so it doesn't get a marker too.
  desc.markerCorner = 0;
  desc.markerScale = 0.75f;
  // AddControl clears only intro type 1, so this one is kept.
  desc.introType = 2;
  desc.introMinMs = desc.introMaxMs = 150;
  desc.sceneBin = 32;
  desc.graphicIds = kTick;
  desc.graphicCount = 1;
  desc.alignment = code;
  desc.alignWithoutEdges = 1;
  desc.shown = 1;
  m_Marker = AddControl(desc, nullptr);
}

// ---- Searches ----------------------------------------------------------------------------------

BaseWindow* BaseWindow::FindScrollTarget(float x, float y) {
  // Testing the window's own m_Shown is enough: a hidden ancestor has already ended the walk from
  // above.
  if (HasFlag(kFlagDisabled, true) || !m_Shown) return nullptr;
  // Children come first, so an inner scroll area wins over the one around it. They are asked even
  // when the point lies outside this window, since a child may reach beyond its parent.
  for (BaseWindow* child : m_Children)
    if (BaseWindow* found = child->FindScrollTarget(x, y)) return found;
  return m_ScrollTarget && IsPointInside(x, y, GetSize()) ? this : nullptr;
}

BaseWindow* BaseWindow::FindHoverWindow(float x, float y) {
  if (HasFlag(kFlagDisabled, true) || !m_Shown) return nullptr;
  // When the children are left out, this window takes the hover for the whole group.
  if (!m_ChildrenNotHoverTargets)
    for (BaseWindow* child : m_Children)
      if (BaseWindow* found = child->FindHoverWindow(x, y)) return found;
  // A window without an active zone can't be hovered. The hit size is used here, where
  // FindScrollTarget uses the plain size.
  return m_HoverTarget && m_ActiveZoneCount != 0 && IsPointInside(x, y, GetHitSize()) ? this : nullptr;
}

BaseWindow* BaseWindow::FindCursorOverWindow() {
  // Visibility plays no part here; pCurrentCursor asks for it.
  if (HasCursorOver()) return this;
  for (BaseWindow* child : m_Children)
    if (BaseWindow* found = child->FindCursorOverWindow()) return found;
  return nullptr;
}

BaseWindow* BaseWindow::FindActiveWindow() {
  if (IsActive()) return this;
  for (BaseWindow* child : m_Children)
    if (BaseWindow* found = child->FindActiveWindow()) return found;
  return nullptr;
}

// Looks only below this window and never returns the window itself.
BaseWindow* BaseWindow::pCurrentCursor() {
  for (BaseWindow* child : m_Children) {
    if (child->HasCursorOver() && child->IsVisible()) return child;
    if (BaseWindow* found = child->pCurrentCursor()) return found;
  }
  return nullptr;
}

// The window's own cursor state doesn't count, only that of its descendants.
bool BaseWindow::IsActive() {
  if (pCurrentCursor()) return true;
  for (BaseWindow* child : m_Children)
    if (child->IsActive()) return true;
  return false;
}

void BaseWindow::OnCross() {
  // The outermost visible window under the cursor takes the press, and its children don't see it.
  if (HasCursorOver() && IsVisible()) {
    RunCallback();
    return;
  }
  for (BaseWindow* child : m_Children)
    if (child->FindCursorOverWindow()) child->OnCross();
}

// The direction must have length 1, because the dot product is divided only by the distance; a
// longer vector would widen the accepted cone. Returns null when nothing focusable lies inside it.
BaseWindow* BaseWindow::FindNearestInDirection(const std::vector<BaseWindow*>& candidates, BaseWindow* from,
                                               const XVector3& direction) {
  if (!from) return nullptr;
  const XVector3 origin = from->GetWorldPosition();
  BaseWindow* best = nullptr;
  float bestDistance = 3.4028235e38f;
  for (BaseWindow* candidate : candidates) {
    if (!candidate || candidate == from) continue;
    const XVector3 p = candidate->GetWorldPosition();
    const XVector3 d{p.x - origin.x, p.y - origin.y, p.z - origin.z};
    const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A window at the same place has no direction, and the division below would be by zero.
    if (dist == 0) continue;
    const float cosine = (d.x * direction.x + d.y * direction.y + d.z * direction.z) / dist;
    // 0.7071 is the cosine of 45 degrees. Going right, an offset of (30, 10) gives 0.95 and
    // passes, while (10, 30) gives 0.32 and is skipped. Of two equally near windows the earlier
    // candidate stays.
    if (cosine > 0.70710677f && dist < bestDistance && candidate->IsFocusable()) {
      best = candidate;
      bestDistance = dist;
    }
  }
  return best;
}
