/*
 * Gives a window a scene node of its own and animates it by setting the node's scale and rotation.
 * Initialize picks the starting scale from the intro type, so Setup has to have stored that type
 * by then. Setting the parent screen arms the intro, and its clock starts at the first graphic
 * step. Each graphic update advances at most one animation, an intro step before the focus pulse,
 * while focus and press changes write the scale at once through UpdateScale. All of them share the
 * node's scale, so the last writer decides what is drawn.
 */
#include "VunksVUD/Ui/BaseWindowSource.h"

#include <cmath>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/XRandom.h"
#include "XBase/ZelTime.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XGraphicalResourceManager.h"

ZEL_CLASS_RECORD(BaseWindowSource, "BaseWindowSource", CLSID_BaseWindowSource, &g_VunksVUDUnit, 0);
XEntityClass BaseWindowSource::s_Class(&s_BaseWindowSource_Record, BaseWindow::StaticClass(),
                                       &ZelFactory<BaseWindowSource>);

BaseWindowSource::BaseWindowSource() = default;

// The node goes with the window: a node that never had a parent is released here.
BaseWindowSource::~BaseWindowSource() = default;

uint32_t BaseWindowSource::LogicUpdate(uint32_t timeMs) {
  BaseWindow::LogicUpdate(timeMs);
  return 20;
}

void BaseWindowSource::Setup(const BaseScreenControlStruct& desc) {
  m_IntroType = static_cast<int32_t>(desc.introType);
  m_IntroRepeats = static_cast<int32_t>(desc.introRepeats);
  const uint32_t shortest = desc.introMinMs, longest = desc.introMaxMs;
  // Equal bounds need no random draw. Otherwise bounds of 200 and 600 with a draw of 0.5 give 400
  // ms. The difference is unsigned, so the longest must not be below the shortest.
  m_IntroDuration = shortest == longest ? static_cast<float>(shortest)
                                        : static_cast<float>(shortest) +
                                              static_cast<float>(longest - shortest) * ZelLocalRandFloat();
  BaseWindow::Setup(desc);
}

void BaseWindowSource::Initialize() {
  BaseWindow::Initialize();
  IXResourceInstance* made = nullptr;
  if (GrmCreateInstance("NULL", &made, kNodeSceneBin, 0) >= 0 && made) {
    m_Node = made;
    // m_Node holds its own reference, so the one that came with the creation is given back.
    made->Release();
  }
  if (!m_Node) return;
  // The base version is called by name because the override would now answer the new node, which
  // would then be attached to itself.
  if (IXResourceInstance* parent = BaseWindow::pResource()) parent->AttachChild(m_Node.Get());
  m_Node->SetPosition(GetPosition(), false);
  // A wobble only rotates, so it starts at full size; an unknown type shows no intro.
  if (m_IntroType == kIntroGrow || m_IntroType == kIntroGrowAlt)
    SetNodeScale(0.001f, 0.001f);
  else
    SetNodeScale(1.0f, 1.0f);
}

void BaseWindowSource::CleanUp() {
  if (m_Node) {
    // The parent is reached through the node, so the detach has to come before the reset that may
    // free it.
    if (IXResourceInstance* parent = m_Node->GetParent()) {
      parent->DetachChild(m_Node.Get());
      m_Node.Reset();
    }
  }
  m_IntroStep = Step::kNone;
  BaseWindow::CleanUp();
}

// Before Initialize, or when the node could not be made, the base's resource stands in.
IXResourceInstance* BaseWindowSource::pResource() { return m_Node ? m_Node.Get() : BaseWindow::pResource(); }

void BaseWindowSource::SetParentScreen(BaseScreen* screen) {
  BaseWindow::SetParentScreen(screen);
  RestartIntroAnimation();
}

void BaseWindowSource::RestartIntroAnimation() {
  // A running intro is left to finish, so setting the screen again does not start it over.
  if (m_IntroStep != Step::kNone) return;
  // The start time is taken at the first step, so time that passes before the window is drawn does
  // not shorten the intro.
  m_IntroStarted = false;
  switch (m_IntroType) {
    case kIntroGrow:
    case kIntroGrowAlt: m_IntroStep = Step::kGrow; break;
    case kIntroWobble:
    case kIntroHalfWobble: m_IntroStep = Step::kWobble; break;
    default: break;
  }
}

void BaseWindowSource::SetIntroAnimation(int32_t type, int32_t repeats, bool restart, float durationMs) {
  // The steps read these values as they run, so new ones also affect an intro already under way;
  // restart matters only when none is running.
  m_IntroType = type;
  m_IntroRepeats = repeats;
  m_IntroDuration = durationMs;
  if (restart && m_IntroStep == Step::kNone) RestartIntroAnimation();
}

bool BaseWindowSource::SetFocused(bool focused) {
  if (!BaseWindow::SetFocused(focused)) return false;
  // Time 0 is the pulse's smallest size, and -1 stops the pulse so that UpdateScale goes back to
  // full size unless the window is pressed.
  m_PulseTime = focused ? 0 : -1;
  UpdateScale();
  return true;
}

void BaseWindowSource::OnFlagsChanged(uint32_t changed) {
  BaseWindow::OnFlagsChanged(changed);
  if ((changed & kFlagPressed) == 0) return;
  // On release the own pressed flag is already clear, and a focused window starts its pulse again
  // from the beginning.
  if (!HasFlag(kFlagPressed, false) && IsFocused()) m_PulseTime = 0;
  UpdateScale();
}

uint32_t BaseWindowSource::GraphicUpdate(uint32_t timeMs) {
  BaseWindow::GraphicUpdate(timeMs);
  if (m_Anchor.TakePositionChange() && m_Node) m_Node->SetPosition(GetPosition(), false);
  if (m_IntroStep == Step::kGrow) {
    GrowStep(timeMs);
  } else if (m_IntroStep == Step::kWobble) {
    WobbleStep(timeMs);
  } else if (m_PulseTime != -1) {
    // The pulse clock stands still while an intro runs and goes on once it has ended.
    m_PulseTime += GetGraphicDelta();
    UpdateScale();
  }
  return 0;
}

// The intro animations follow the graphic time the task is given, so that they take the same
// frames whenever the frames are stepped at a fixed rate (an unpaced run shows the same picture
// at the same update every time).
void BaseWindowSource::GrowStep(uint32_t timeMs) {
  if (!m_IntroStarted) StartIntro(timeMs);
  float p = static_cast<float>(timeMs - m_IntroStart) / m_IntroDuration;
  // With a duration of 0 the first step computes 0/0, and NaN fails every comparison, so only the
  // negated test ends the intro there. A normal run of 400 ms is at p = 0.25 after 100 ms.
  if (!(p <= 1.0f)) {  // past the end, or a duration of 0
    m_IntroStep = Step::kNone;
    p = 1.0f;
  }
  SetNodeScale(p, p);
}

void BaseWindowSource::StartIntro(uint32_t timeMs) {
  m_IntroStarted = true;
  m_IntroStart = timeMs;
}

void BaseWindowSource::WobbleStep(uint32_t timeMs) {
  if (!m_IntroStarted) StartIntro(timeMs);
  // A sawtooth of degrees: 0 to 20, then -1 to -19.
  const uint32_t q = timeMs % 40;
  // The phase comes from the graphic time itself and not from the intro's start, so windows
  // wobbling together swing in step. A q of 10 gives 10 degrees and a q of 30 gives -10.
  const float d = q <= 20 ? static_cast<float>(q) : 20.0f - static_cast<float>(q);
  float angle = std::sin(d * 0.017453292f);
  if (m_IntroType == kIntroHalfWobble) angle *= 0.5f;
  const float elapsed = static_cast<float>(timeMs - m_IntroStart);
  if (elapsed > m_IntroDuration) {
    // Between runs the control rests for 0.8 of a run.
    if (m_IntroRepeats > 0) {
      // With a duration of 500 the rest lasts until 900 ms, then the next step begins a new run.
      // The first run is not counted, so 2 repeats make three runs.
      if (elapsed > 1.8f * m_IntroDuration) {
        --m_IntroRepeats;
        m_IntroStarted = false;
      }
    } else {
      m_IntroStep = Step::kNone;
    }
    // Zero covers both the rest and the final step, so the node is left upright.
    angle = 0;
  }
  if (m_Node) m_Node->SetOrientation({0, 0, angle}, false);
}

void BaseWindowSource::UpdateScale() {
  const XVector2f& size = GetSize();
  const float displayHeight = GetDisplayHeight();
  if (HasFlag(kFlagPressed, false)) {
    // The same length comes off both sides, so small windows shrink by a larger share. At a
    // display height of 1000, d is 10: a width of 200 scales to 0.95 and a height of 100 to 0.9.
    const float d = 0.01f * displayHeight;
    SetNodeScale(1.0f - d / size.x, 1.0f - d / size.y);
  } else if (m_PulseTime != -1 && m_IntroStep == Step::kNone && AllowsFocusPulse()) {
    const int32_t k = m_PulseTime % 500;
    const float tri = static_cast<float>(k <= 250 ? k : 500 - k);
    // One pulse lasts 500 ms. At a display height of 1000, f falls from 30 at k = 0 through 15 at
    // k = 125 to 0 at k = 250, which is full size, and then rises again.
    const float f = (1.0f - tri / 250.0f) * 0.03f * displayHeight;
    SetNodeScale(1.0f - f / size.x, 1.0f - f / size.y);
  } else {
    SetNodeScale(1.0f, 1.0f);
  }
}

void BaseWindowSource::SetNodeScale(float x, float y) {
  if (m_Node) m_Node->SetScale({x, y, 1.0f}, false);
}
