/*
 * Queues mouse events from the input thread and dispatches them on the logic thread as button or
 * motion events. Update first sends the zero that ends a wheel movement from the update before,
 * then the newly taken events in the order they arrived.
 */
#include "XInput/XMouseDeviceIPhone.h"

#include "XBase/XBaseIds.h"
#include "XInput/XInputUnit.h"

namespace {
constexpr uint32_t kMouseDataButton = 0;
constexpr uint32_t kMouseDataAxis = 1;
}  // namespace

ZEL_CLASS_RECORD(XMouseDeviceIPhone, "XMouseDeviceIPhone", CLSID_XMouseDeviceIPhone, &g_XInputUnit, 0);
ZelClass XMouseDeviceIPhone::s_Class(&s_XMouseDeviceIPhone_Record, nullptr, &ZelFactory<XMouseDeviceIPhone>,
                                     kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XMouseDeviceIPhone)
ZEL_INTERFACE_ENTRY(IXInputDevice)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

XMouseDeviceIPhone::XMouseDeviceIPhone() : XPlatformInputDevice(kXInputMouse) {}

ZelResult XMouseDeviceIPhone::Initialize(uint32_t) {
  XLockWordGuard hold(m_Lock);
  m_Queue.clear();
  m_WheelMoved = false;
  return ZEL_OK;
}

ZelResult XMouseDeviceIPhone::PushEvent(const MouseData& event) {
  XLockWordGuard hold(m_Lock);
  m_Queue.push_back(event);
  return ZEL_OK;
}

ZelResult XMouseDeviceIPhone::Update(IXDeviceState** state) {
  // Taken whole under the lock, handed out after it (as the keyboard does).
  m_Taken.clear();
  {
    XLockWordGuard hold(m_Lock);
    m_Taken.swap(m_Queue);
  }
  if (m_WheelMoved) {
    // The flag is cleared before the new events are read, so a wheel event among them can set it
    // again. A wheel step of 3 is sent as 3 in one update and as 0 at the start of the next.
    m_WheelMoved = false;
    Dispatch(MakeEvent(kXMouseMotion, kWheelAxis, 0));
  }
  for (const MouseData& m : m_Taken) {
    if (m.kind == kMouseDataAxis) {
      // Controls above 2 are dropped, as are entries that are neither axis nor button.
      if (m.control > kWheelAxis) continue;
      if (m.control == kWheelAxis) m_WheelMoved = true;
      Dispatch(MakeEvent(kXMouseMotion, m.control, static_cast<uint32_t>(m.value)));
    } else if (m.kind == kMouseDataButton) {
      // Only the low byte of pressed decides: 0x01 is sent as 1, 0x100 as 0.
      Dispatch(MakeEvent(kXMouseButton, m.control, (m.pressed & 0xFF) != 0 ? 1 : 0));
    }
  }
  if (state) *state = this;
  return ZEL_OK;
}
