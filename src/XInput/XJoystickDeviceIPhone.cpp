/*
 * Turns the touch state into joystick events once per update. Update copies the device's arrays,
 * lets the installed recogniser rewrite the copy, stores it back and compares it with the values
 * from before to find what changed. Filtered button callbacks are served first, then the plain
 * callback functions. Initialize must have sized the arrays before Update does any of this.
 */
#include "XInput/XJoystickDeviceIPhone.h"

#include <algorithm>
#include <cstdio>

#include "XBase/XBaseIds.h"
#include "XInput/XInputUnit.h"
#include "XBase/XLog.h"

namespace {
void RecogniseNothing(XTouchJoystickArrays&) {}
void ResetNothing() {}

// Neither pointer is ever null: they start at the empty functions and SetTouchRecogniser puts
// those back for a null argument, so Update and ResetTouchState call them without a test.
XTouchRecogniseFn g_Recognise = &RecogniseNothing;
XTouchResetFn g_Reset = &ResetNothing;

// Buttons the update clears before the recogniser runs: tap, touching and the unused 7.
constexpr uint32_t kClearedButtons[] = {0, 1, 7};
}  // namespace

void SetTouchRecogniser(XTouchRecogniseFn recognise, XTouchResetFn reset) {
  g_Recognise = recognise ? recognise : &RecogniseNothing;
  g_Reset = reset ? reset : &ResetNothing;
}

ZEL_CLASS_RECORD(XJoystickDeviceIPhone, "XJoystickDeviceIPhone", CLSID_XJoystickDeviceIPhone, &g_XInputUnit, 0);
ZelClass XJoystickDeviceIPhone::s_Class(&s_XJoystickDeviceIPhone_Record, nullptr, &ZelFactory<XJoystickDeviceIPhone>,
                                        kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XJoystickDeviceIPhone)
ZEL_INTERFACE_ENTRY(IXInputDevice)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

XJoystickDeviceIPhone::XJoystickDeviceIPhone() : XPlatformInputDevice(kXInputJoystick) {}

ZelResult XJoystickDeviceIPhone::Initialize(uint32_t) {
  ZelLogDebugLine("\nJoystick iphone init");
  m_Buttons.assign(kTouchJoystickButtons, 0);
  m_Axes.assign(kTouchJoystickAxes, 0.0f);
  m_Previous = {};
  return ZEL_OK;
}

// The drop to zero is not reported to callbacks: the next Update takes its previous values from
// the arrays zeroed here.
void XJoystickDeviceIPhone::ResetTouchState() {
  std::fill(m_Buttons.begin(), m_Buttons.end(), 0);
  std::fill(m_Axes.begin(), m_Axes.end(), 0.0f);
  m_Previous = {};
  g_Reset();
}

ZelResult XJoystickDeviceIPhone::Update(IXDeviceState** state) {
  if (state) *state = this;
  // The sizes are checked because the copies below run between these vectors and fixed arrays of
  // 10 and 22 elements. The caller still gets the state pointer.
  if (m_Buttons.size() != kTouchJoystickButtons || m_Axes.size() != kTouchJoystickAxes) return ZEL_OK;  // not initialised

  XTouchJoystickArrays current;
  std::copy(m_Buttons.begin(), m_Buttons.end(), current.buttons);
  std::copy(m_Axes.begin(), m_Axes.end(), current.axes);
  // The previous values are kept before the buttons are cleared, so a button the recogniser does
  // not set again counts as a change. A tap that sets button 0 for one update is reported with
  // value 1, then with value 0 in the next update.
  m_Previous = current;
  for (uint32_t b : kClearedButtons) current.buttons[b] = 0;
  g_Recognise(current);
  std::copy(std::begin(current.buttons), std::end(current.buttons), m_Buttons.begin());
  std::copy(std::begin(current.axes), std::end(current.axes), m_Axes.begin());

  const auto buttonChanged = [&](uint32_t b) { return current.buttons[b] != m_Previous.buttons[b]; };
  // A not-a-number axis compares unequal to itself, so it is reported every update.
  const auto axisChanged = [&](uint32_t a) { return current.axes[a] != m_Previous.axes[a]; };

  for (size_t i = 0; i < m_Filtered.size(); ++i) {
    const uint32_t b = m_Filtered[i].filter.code;
    // The range test comes before buttonChanged, which indexes arrays of 10 with the code the
    // filter supplied.
    if (m_Filtered[i].filter.eventKind != kXJoystickButton || b >= kTouchJoystickButtons || !buttonChanged(b)) continue;
    // The filter keeps the value it was last called with; the callback gets a copy, as it may
    // register callbacks and so move the list.
    m_Filtered[i].filter.extra.raw = current.buttons[b] != 0 ? 1 : 0;
    const CallbackData entry = m_Filtered[i];
    if (entry.callback) entry.callback(this, &entry.filter);
  }

  for (size_t i = 0; i < m_Callbacks.size(); ++i) {
    XInputEventCallback callback = m_Callbacks[i];
    if (!callback) continue;
    // One callback gets all its axis changes and then all its button changes before the next
    // callback is called.
    for (uint32_t a = 0; a < kTouchJoystickAxes; ++a) {
      if (!axisChanged(a)) continue;
      XInputEvent e = MakeEvent(kXJoystickAxis, a, 0);
      e.extra.axisValue = current.axes[a];
      callback(this, &e);
    }
    for (uint32_t b = 0; b < kTouchJoystickButtons; ++b) {
      if (!buttonChanged(b)) continue;
      const XInputEvent e = MakeEvent(kXJoystickButton, b, current.buttons[b] != 0 ? 1 : 0);
      callback(this, &e);
    }
  }
  return ZEL_OK;
}
