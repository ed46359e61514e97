/*
 * Turns drags, wheel turns, keys and axis input into one slider position and hands it to the
 * linked peers, while values coming from the peers enter through setters that don't send. Input
 * and setters draw nothing themselves: they store the value and raise bits in m_Changes, which
 * GraphicUpdate reads later to call the look's hooks and move the fade. LogicUpdate decides
 * separately whether the slider is usable, and that switches the drag zone and sets the fade
 * target. Setup has to run the base part first, because the drag zone takes its size from the
 * window.
 */
#include "VunksVUD/Ui/BaseSliderControl.h"

#include <algorithm>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"

ZEL_CLASS_RECORD(BaseSliderControl, "BaseSliderControl", CLSID_BaseSliderControl, &g_VunksVUDUnit, 0);
XEntityClass BaseSliderControl::s_Class(&s_BaseSliderControl_Record, BaseWindowSource::StaticClass(),
                                        &ZelFactory<BaseSliderControl>);

BaseSliderControl::BaseSliderControl() {
  // Touches on the bar reach it, and the wheel over it scrolls it.
  SetScrollTarget(true);
}

BaseSliderControl::~BaseSliderControl() { ReleaseFadeEdge(); }

// The -1 marks "no edge", so a second call does nothing. Each AddRefEdge in SetFadeEdge is paired
// with one release here.
void BaseSliderControl::ReleaseFadeEdge() {
  if (m_FadeEdge != -1) ScreenEdgeManager::ReleaseEdge(m_FadeEdge);
  m_FadeEdge = -1;
}

void BaseSliderControl::Setup(const BaseScreenControlStruct& desc) {
  BaseWindowSource::Setup(desc);
  const XVector2f& size = GetSize();
  // The zone starts disabled and without a callback; UpdateShownState enables it once there is
  // something to scroll.
  AddFingerPoints(kZoneDrag, false, ZelPtr<FrontEndCallback>(), 0, 0, size.x, size.y);
  const auto* slider = dynamic_cast<const ScreenControlStruct_SliderControl*>(&desc);
  // A plain record is accepted too: the slider then keeps its default visible size and has no edge
  // bound here.
  if (!slider) return;
  SetFadeEdge(slider->referenceEdge);
  SetVisibleSize(slider->sizeValue);
}

void BaseSliderControl::Initialize() {
  BaseWindowSource::Initialize();
  InitBackground();
  const XVector2f& size = GetSize();
  // Passes on the zone's present enabled state, so adding it here doesn't switch a zone already in
  // use off, or an unused one on.
  AddFingerPoints(kZoneDrag, IsFingerPointsEnabled(kZoneDrag), ZelPtr<FrontEndCallback>(), 0, 0, size.x, size.y);
}

void BaseSliderControl::CleanUp() { BaseWindowSource::CleanUp(); }

// ---- Values ------------------------------------------------------------------------------------

void BaseSliderControl::SetRange(float range) {
  // MoveBy passes the range to std::clamp as the upper bound, which must not lie below the lower
  // bound of 0.
  range = std::max(range, 0.0f);
  if (range == m_Range) return;
  m_Range = range;
  m_Changes |= kRangeChanged;
}

void BaseSliderControl::SetPosition(float position) {
  // The range has to arrive before the position: while the range is still 0, a position of 50 is
  // stored as 0.
  position = std::min(m_Range, position);
  if (position == m_SliderPosition) return;
  m_SliderPosition = position;
  m_Changes |= kPositionChanged;
}

void BaseSliderControl::SetVisibleSize(float size) {
  // Step divides by this value. It starts at 20 and only positive sizes replace it, so a record
  // with size 0 leaves 20 in place.
  if (size > 0) m_VisibleSize = size;
}

void BaseSliderControl::SetTrackExtent(float start, float end) {
  // The start is stored even when the end is refused, which is why OnTouchDrag checks the track
  // length itself.
  m_TrackStart = start;
  if (start < end) m_TrackEnd = end;
}

void BaseSliderControl::SetFadeEdge(const char* name) {
  if (!name || !*name) return;
  ReleaseFadeEdge();
  m_FadeEdge = ScreenEdgeManager::FindEdge(name);
  if (m_FadeEdge != -1) ScreenEdgeManager::AddRefEdge(m_FadeEdge);
  // Raised here because SetFadeTarget returns early on an unchanged target; without it a newly
  // bound edge would not be brought to the current target.
  m_Changes |= kFadeInProgress;
}

void BaseSliderControl::SetFadeTarget(float target) {
  if (target == m_FadeTarget) return;
  m_FadeTarget = target;
  m_Changes |= kFadeInProgress;
}

// Going through the setters, which don't send, keeps two linked controls from passing the same
// value back and forth.
void BaseSliderControl::RecieveRemoteValue(enumSliderConnectionValueType type, float value) {
  switch (type) {
    case kValueRange: SetRange(value); break;
    case kValuePosition: SetPosition(value); break;
    case kValueVisibleSize: SetVisibleSize(value); break;
    default: break;
  }
}

bool BaseSliderControl::MoveBy(float amount) {
  // With range 100 and visible size 20 a step is 5: from 98 a step forward stops at 100 and
  // returns true, and the next one returns false and sends nothing.
  const float moved = std::clamp(m_SliderPosition + amount, 0.0f, m_Range);
  if (moved == m_SliderPosition) return false;
  m_SliderPosition = moved;
  m_Changes |= kPositionChanged;
  SendValue(kValuePosition, moved);
  return true;
}

void BaseSliderControl::ScrollBy(float amount) {
  if (amount != 0) MoveBy(amount * Step());
}

// ---- Input -------------------------------------------------------------------------------------

bool BaseSliderControl::OnNavigate(int32_t direction) {
  const bool vertical = direction == kUp || direction == kDown;
  const bool horizontal = direction == kLeft || direction == kRight;
  if ((vertical && m_Horizontal) || (horizontal && !m_Horizontal) || (!vertical && !horizontal)) return true;
  const float sign = direction == kDown || direction == kRight ? 1.0f : -1.0f;
  // MoveBy's result is inverted: false tells the caller that the key was used up here.
  return !MoveBy(sign * Step());
}

void BaseSliderControl::OnScroll(float delta) {
  if (delta != 0) MoveBy(-delta * Step());
}

void BaseSliderControl::OnAxisInput(int32_t axis, bool flag, float value) {
  (void)flag;
  if (axis < 0 || axis > 5 || value == 0) return;
  const bool horizontalAxis = axis % 2 == 0;
  if (horizontalAxis != m_Horizontal) return;
  MoveBy(value * Step());
}

bool BaseSliderControl::OnTouchDrag(bool inside, bool began, bool ended, uint32_t timeMs, float x, float y) {
  BaseWindowSource::OnTouchDrag(inside, began, ended, timeMs, x, y);
  // The touch that starts a drag only arms it; the position first changes with the next move.
  if (began) {
    UpdatePressed(true);
    m_DragState = kDragging;
    return true;
  }
  if (ended) {
    UpdatePressed(false);
    const bool wasDragging = m_DragState == kDragging;
    m_DragState = kDragIdle;
    return wasDragging;
  }
  // Only the drag state counts, not inside, so a drag goes on when the finger slides off the bar.
  if (m_DragState != kDragging) return false;
  const float length = m_TrackEnd - m_TrackStart;
  if (length <= 0) return true;
  // The offset along the track from the slider's place on the display (touches are in display
  // space, so a slider in a panel or on a page maps them the same); y grows downwards along a
  // vertical slider.
  const XVector3 at = GetAbsolutePosition();
  const float t = m_Horizontal ? x - at.x : at.y - y;
  // With a track from -40 to 40 and range 200, t = 0 gives 40 / 80 * 200 = 100, and t = 60 is cut
  // to the length 80 and gives 200.
  const float position = std::min(m_Range, std::min(length, std::max(0.0f, t - m_TrackStart)) / length * m_Range);
  if (position != m_SliderPosition) {
    m_SliderPosition = position;
    m_Changes |= kPositionChanged;
  }
  // Sent for each move of the drag, even when the position stayed the same, unlike MoveBy.
  SendValue(kValuePosition, m_SliderPosition);
  return true;
}

// m_ShownState is set during LogicUpdate, so a new slider can't take the focus before its first
// logic update.
bool BaseSliderControl::CanTakeFocus() { return BaseWindowSource::CanTakeFocus() && m_ShownState == kShownUsable; }

// ---- Updates -----------------------------------------------------------------------------------

void BaseSliderControl::UpdateShownState() {
  const bool visible = IsVisible();
  const bool usable = !HasFlag(kFlagDisabled, true) && visible && m_Range > 0;
  // kShownUndecided matches neither case, so the first call gets through and sets the zone and the
  // fade target.
  if ((m_ShownState == kShownUsable && usable) || (m_ShownState == kShownHidden && !usable)) return;
  m_ShownState = usable ? kShownUsable : kShownHidden;
  EnableFingerPoints(kZoneDrag, usable);
  // Disabling keeps the bar in place; only an invisible or empty slider fades out.
  SetFadeTarget(visible && m_Range > 0 ? 1.0f : 0.0f);
}

uint32_t BaseSliderControl::LogicUpdate(uint32_t timeMs) {
  BaseWindowSource::LogicUpdate(timeMs);
  UpdateShownState();
  return 20;
}

uint32_t BaseSliderControl::GraphicUpdate(uint32_t timeMs) {
  const uint32_t result = BaseWindowSource::GraphicUpdate(timeMs);
  const bool laidOut = m_Anchor.TakeAnyChange();
  if (laidOut) {
    const XVector2f& size = GetSize();
    SetFingerPointsWidth(kZoneDrag, size.x);
    SetFingerPointsHeight(kZoneDrag, size.y);
    // A 300 x 20 control is horizontal; a square one counts as vertical.
    m_Horizontal = size.x > size.y;
  }
  const bool enabled = !HasFlag(kFlagDisabled, true);
  // m_Enabled starts false, so an enabled slider gets its background updated on the first pass.
  // The else keeps it to one call when the layout changed as well.
  if (enabled != m_Enabled) {
    m_Enabled = enabled;
    UpdateSliderBackground(timeMs);
  } else if (laidOut) {
    UpdateSliderBackground(timeMs);
  }
  if (m_Changes & (kRangeChanged | kPositionChanged)) {
    UpdateSliderTab(timeMs);
    m_Changes &= ~(kRangeChanged | kPositionChanged);
  }
  if ((m_Changes & kFadeInProgress) && m_FadeEdge != -1) {
    // The first update gives a step of 0, which below means jumping straight to the target, so a
    // new slider doesn't fade in from an old multiplier.
    const float step = m_FirstUpdate ? 0.0f : static_cast<float>(std::max(GetGraphicDelta(), 0));
    float m = ScreenEdgeManager::GetEdgeMultiplier(m_FadeEdge);
    if (m != m_FadeTarget || step == 0) {
      if (step == 0) {
        m = m_FadeTarget;
      } else if (m < m_FadeTarget) {
        // A 16 ms update moves the multiplier by 0.064. The min and max make it land exactly on
        // the target, which the equality test that ends the fade relies on.
        m = std::min(m_FadeTarget, m + kFadePerMs * step);
      } else {
        m = std::max(m_FadeTarget, m - kFadePerMs * step);
      }
      ScreenEdgeManager::SetEdgeMultiplier(m_FadeEdge, m);
    }
    if (m == m_FadeTarget) m_Changes &= ~kFadeInProgress;
  }
  m_FirstUpdate = false;
  return result;
}
