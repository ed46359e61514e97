/*
 * Turns raw mouse movement, buttons and wheel steps into mouse events, and, while the game's
 * cursor is visible, into a cursor position and the touches of one finger. The input methods only
 * store the position; UpdateCursor later moves the sprite there, creating it when there is none
 * yet. It also refreshes the touch area, which bounds the movement that follows. The system cursor
 * is a separate state, tied to whether the window captures the mouse.
 */
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"

#include "VunksiPhoneZIZ/Classes/OSXInput.h"
#include "VunksiPhoneZIZ/Classes/PlatformTouchList.h"
#include "XApp/InputService.h"
#include "XBase/XLog.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XSpriteSetInstance.h"

namespace {
OSXMouse::SensitivityGetFn g_GetSensitivity = nullptr;
OSXMouse::SensitivitySetFn g_SetSensitivity = nullptr;
OSXMouse::MouseEventFn g_Sink = nullptr;

// The finger the mouse is.
constexpr uint32_t kMouseFinger = 1;
// Mouse event controls and kinds.
constexpr uint32_t kLeftButton = 0, kAxisX = 0, kAxisY = 1, kWheel = 2;
constexpr uint32_t kButton = 0, kAxis = 1;

// Does nothing when the shell has installed no capture function.
void SetMouseCaptured(bool captured) {
  if (auto* set = OSXInput::GetWindowCalls().setMouseCaptured) set(captured);
}

// v held to 0 ... limit (the limit truncated).
int32_t HoldTo(int32_t v, float limit) {
  // The limit itself can be reached: with 1023.5, a v of 2000 gives 1023 and a v of -5 gives 0.
  const int32_t top = static_cast<int32_t>(limit);
  if (v > top) return top;
  return v < 0 ? 0 : v;
}
}  // namespace

void OSXMouse::SetSensitivityStore(SensitivityGetFn get, SensitivitySetFn set) {
  g_GetSensitivity = get;
  g_SetSensitivity = set;
}

void OSXMouse::SetMouseEventSink(MouseEventFn sink) { g_Sink = sink; }

OSXMouse* OSXMouse::GetInstance() {
  // Never destroyed: the cursor instance must not be released after the engine has gone.
  static OSXMouse* s_Mouse = new OSXMouse();
  return s_Mouse;
}

// An installed sink replaces the input service, so an event goes to one of them and not both; with
// neither it is dropped.
void OSXMouse::Push(uint32_t control, uint32_t kind, int32_t value, bool pressed) {
  if (g_Sink) {
    g_Sink(control, kind, value, pressed);
  } else if (InputService* input = InputService::GetInstance()) {
    input->InjectMouseEvent(control, kind, value, pressed);
  }
}

// ---- Cursors --------------------------------------------------------------------------------

void OSXMouse::ShowSystemCursor() {
  // The exchange lets the window system be called only on a real change, so repeated calls cost
  // nothing.
  if (m_SystemCursorShown.exchange(1) == 0) SetMouseCaptured(false);
}

void OSXMouse::HideSystemCursor() {
  if (m_SystemCursorShown.exchange(0) == 1) SetMouseCaptured(true);
}

void OSXMouse::ShowCursor() {
  // The flag is kept apart from the sprite, so a call made before the sprite exists still counts:
  // CreateCursor applies it.
  m_CursorVisible.store(1);
  if (m_Cursor) m_Cursor->SetVisible(true);
}

void OSXMouse::HideCursor() {
  m_CursorVisible.store(0);
  if (m_Cursor) m_Cursor->SetVisible(false);
}

void OSXMouse::TakeTouchArea() {
  m_TouchWidth.store(GetTouchWidth());
  m_TouchHeight.store(GetTouchHeight());
}

// Returns 0 at once when the sprite exists. A failure leaves m_Cursor empty, so the next
// UpdateCursor tries again.
int32_t OSXMouse::CreateCursor() {
  if (m_Cursor) return 0;
  IXResourceInstance* created = nullptr;
  const ZelResult r = GrmCreateInstance(kCursorName, &created, kCursorSceneBin, 0);
  if (ZelFailed(r)) return r;
  if (!created || created->GetType() != kResourceTypeSpriteSet) {
    // Nothing owns the instance yet, so a wrong type has to be released by hand here.
    if (created) created->Release();
    ZelLogPrint(kZelLogUnit, kZelLogWarning, "The cursor resource \"%s\" is not a sprite set\n", kCursorName);
    return ZEL_E_FAIL;
  }
  m_Cursor.Attach(static_cast<XSpriteSetInstance*>(created));
  XSpriteSetInstance* cursor = m_Cursor.Get();
  cursor->SetNumSprites(1);
  cursor->SetNumFrames(1);
  // Half extents of 1 scaled by 16: a 32-pixel square whose top-left corner (the arrow's tip)
  // is the instance's position.
  cursor->EditPositions()[0] = XCoord3f{1.0f, -1.0f, 0.0f};
  cursor->EditSizes()[0] = XVector2f{1.0f, 1.0f};
  cursor->EditColors()[0] = XColor4ub{0xFF, 0xFF, 0xFF, 0xFF};
  cursor->EditEnables()[0] = 1;
  cursor->EditFrameNumbers()[0] = 0;
  cursor->EditRotations()[0] = 0.0f;
  cursor->EditFrameCoords()[0] = XCoord2f{0.0f, 0.0f};
  cursor->EditFrameSizes()[0] = XVector2f{1.0f, 1.0f};
  cursor->SetScale(16.0f, 16.0f, 1.0f, false);
  cursor->SetVisible(IsCursorVisible());

  double stored = 0.0;
  // A stored value goes straight into the member, as writing it back would be pointless; the
  // default goes through SetSensitivity, which also stores it.
  if (g_GetSensitivity && g_GetSensitivity(&stored))
    m_Sensitivity.store(static_cast<float>(stored));
  else
    SetSensitivity(kDefaultSensitivity);
  TakeTouchArea();
  m_CursorX.store(static_cast<int32_t>(m_TouchWidth.load() * 0.5f));
  m_CursorY.store(static_cast<int32_t>(m_TouchHeight.load() * 0.5f));
  return 0;
}

void OSXMouse::UpdateCursor() {
  TakeTouchArea();
  if (!m_Cursor && ZelFailed(CreateCursor())) return;
  m_Cursor->SetPosition(static_cast<float>(m_CursorX.load()), static_cast<float>(m_CursorY.load()), 0.0f, false);
}

void OSXMouse::SetSensitivity(float sensitivity) {
  m_Sensitivity.store(sensitivity);
  if (g_SetSensitivity) g_SetSensitivity(static_cast<double>(sensitivity));
}

// Negative values are ignored and leave the previous one in force. Zero counts as a value:
// movement then runs at kSpeedBase alone.
void OSXMouse::SetTemporarySensitivity(float sensitivity) {
  if (sensitivity >= 0.0f) m_Temporary.store(sensitivity);
}

float OSXMouse::GetAppliedSensitivity() const {
  // Read once, so that the value tested is the value returned even if it changes in between.
  const float temporary = m_Temporary.load();
  return temporary >= 0.0f ? temporary : m_Sensitivity.load();
}

// ---- Raw input ------------------------------------------------------------------------------

void OSXMouse::MoveMouseX(int32_t dx) {
  const float s = GetAppliedSensitivity() + kSpeedBase;
  if (IsCursorVisible()) {
    // The fraction is cut off: from 100 with s = 1.5, a dx of 3 gives 104.5 and is stored as 104.
    const int32_t x = HoldTo(static_cast<int32_t>(static_cast<float>(m_CursorX.load()) + s * static_cast<float>(dx)),
                             m_TouchWidth.load());
    m_CursorX.store(x);
    if (IsLeftButtonDown())
      PlatformTouchList::TouchMoved(kMouseFinger, static_cast<float>(x), static_cast<float>(m_CursorY.load()));
  }
  // The event carries the scaled movement before clamping, so it continues at the screen edge and
  // with the cursor hidden.
  Push(kAxisX, kAxis, static_cast<int32_t>(static_cast<float>(dx) * s), IsLeftButtonDown());
}

void OSXMouse::MoveMouseY(int32_t dy) {
  const float s = GetAppliedSensitivity() + kSpeedBase;
  if (IsCursorVisible()) {
    // Subtracted, because a positive dy moves the cursor towards 0 while the event keeps its sign:
    // from 100 with s = 2, a dy of 10 gives y = 80 and an event of 20.
    const int32_t y = HoldTo(static_cast<int32_t>(static_cast<float>(m_CursorY.load()) - s * static_cast<float>(dy)),
                             m_TouchHeight.load());
    m_CursorY.store(y);
    if (IsLeftButtonDown())
      PlatformTouchList::TouchMoved(kMouseFinger, static_cast<float>(m_CursorX.load()), static_cast<float>(y));
  }
  Push(kAxisY, kAxis, static_cast<int32_t>(static_cast<float>(dy) * s), IsLeftButtonDown());
}

void OSXMouse::PressPrimaryButton(bool pressed) {
  // Sent before the visibility test, so button events arrive with the cursor hidden too; touches
  // and the held state need it visible.
  Push(kLeftButton, kButton, 0, pressed);
  if (!IsCursorVisible()) return;
  m_LeftDown.store(pressed ? 1 : 0);
  if (pressed)
    PlatformTouchList::TouchBegan(kMouseFinger, static_cast<float>(m_CursorX.load()),
                                  static_cast<float>(m_CursorY.load()));
  else
    PlatformTouchList::TouchEnded(kMouseFinger);
  // A click takes the mouse back by hiding the system cursor, unless the mouse is meant to be
  // released.
  if (!OSXInput::GetInstance()->IsMouseReleased() && !IsSystemCursorHidden()) HideSystemCursor();
}

void OSXMouse::AddWheelDelta(int32_t notches) {
  m_WheelTotal.fetch_add(static_cast<float>(notches));
  // The event carries this step alone, while m_WheelTotal adds the steps up.
  Push(kWheel, kAxis, notches, false);
}
