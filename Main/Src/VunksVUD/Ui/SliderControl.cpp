/*
 * Keeps one styled box in step with the slider's size, state and position. InitBackground builds
 * it hidden, the background and tab updates copy the slider's values into it, and GraphicUpdate
 * decides whether it shows. There may be no box, so its uses are guarded.
 */
#include "VunksVUD/Ui/SliderControl.h"

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/ControlParts.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"

ZEL_CLASS_RECORD(SliderControl, "SliderControl", CLSID_SliderControl, &g_VunksVUDUnit, 0);
XEntityClass SliderControl::s_Class(&s_SliderControl_Record, BaseSliderControl::StaticClass(),
                                    &ZelFactory<SliderControl>);

namespace {
constexpr float kQuarterTurn = 1.5707964f;
}  // namespace

SliderControl::SliderControl() = default;

// The box is a child task and goes with the tree; the reference lets go of it here.
SliderControl::~SliderControl() = default;

bool SliderControl::Create(ZelPtr<SliderControl>& out, ScreenControlStruct_SliderControl& desc) {
  return CreateControlOfClass(out, desc, kControl_SliderControl, CLSID_SliderControl);
}

void SliderControl::Setup(const BaseScreenControlStruct& desc) {
  BaseSliderControl::Setup(desc);
  m_Layer = ResolveSceneBin(desc.sceneBin);
  if (const auto* slider = dynamic_cast<const ScreenControlStruct_SliderControl*>(&desc))
    m_BoxStyle = static_cast<int32_t>(slider->boxStyle);
}

void SliderControl::InitBackground() {
  // A second call replaces the box: the old one leaves the task tree first, while the reference
  // still holds it.
  if (m_Box) {
    if (TaskMan* tasks = TaskMan::GetInstance()) tasks->RemoveChild(this, m_Box.Get());
    m_Box.Reset();
  }
  // Shown by the graphic update once the slider is visible and has a size.
  m_Box = ControlParts::MakeBox(*this, m_BoxStyle, m_Layer, false);
  if (!m_Box) return;
  PlaceBox();
}

void SliderControl::PlaceBox() {
  const XVector2f& size = GetSize();
  // A 200 by 20 slider is horizontal: its upright box is sized 20 by 200 and turned, and the track
  // runs from -80 to 80. A square one counts as vertical.
  const bool horizontal = size.x > size.y;
  if (m_Box) {
    m_Box->SetRotation(horizontal ? kQuarterTurn : 0.0f);
    if (horizontal)
      m_Box->SetSize(size.y, size.x);
    else
      m_Box->SetSize(size.x, size.y);
  }
  const float length = horizontal ? size.x : size.y;
  const float thickness = horizontal ? size.y : size.x;
  SetTrackExtent(-length / 2 + thickness, length / 2 - thickness);
}

void SliderControl::UpdateSliderBackground(uint32_t timeMs) {
  (void)timeMs;
  if (!m_Box) return;
  PlaceBox();
  m_Box->SetDisabled(HasFlag(kFlagDisabled, true));
}

void SliderControl::UpdateSliderTab(uint32_t timeMs) {
  (void)timeMs;
  if (!m_Box) return;
  m_Box->SetHasRange(m_Range != 0);
  // A zero range would divide by zero, so the thumb then stands at 0. Position 50 in a range of
  // 200 gives 0.25.
  m_Box->SetSliderPosition(m_Range != 0 ? m_SliderPosition / m_Range : 0.0f);
}

void SliderControl::UpdatePressed(bool pressed) {
  if (pressed) {
    // Once per drag; the player's own sensitivity is never touched.
    if (m_Range > kFineDragRange && !m_FineDrag) {
      OSXMouse::GetInstance()->SetTemporarySensitivity(kFineSensitivity);
      m_FineDrag = true;
    }
  } else {
    // Every release ends it, whatever the range has become meanwhile.
    EndFineDrag();
  }
  if (m_Box) m_Box->SetPressed(pressed);
}

void SliderControl::EndFineDrag() {
  // The flag keeps this slider from clearing a temporary sensitivity it did not set itself.
  if (!m_FineDrag) return;
  OSXMouse::GetInstance()->ClearTemporarySensitivity();
  m_FineDrag = false;
}

uint32_t SliderControl::GraphicUpdate(uint32_t timeMs) {
  const uint32_t result = BaseSliderControl::GraphicUpdate(timeMs);
  if (m_Box) {
    const XVector2f& size = GetSize();
    // A size of 1 or less in either direction hides the box.
    const bool visible = IsVisible() && size.x > 1 && size.y > 1;
    if (visible != m_Box->IsVisible()) m_Box->SetVisible(visible);
  }
  return result;
}

void SliderControl::CleanUp() {
  BaseSliderControl::CleanUp();
  EndFineDrag();
  m_DragState = kDragIdle;
}
