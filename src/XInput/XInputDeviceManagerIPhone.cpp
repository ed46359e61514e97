/*
 * Creates the keyboard, mouse and joystick and routes calls to them. Two lists share their
 * positions: m_Devices owns the references, while m_Active borrows the same pointers and holds
 * null for a device that failed to initialize. Filtered registrations and state queries turn a
 * type and index into a position; plain callbacks search the active list by type. Update refreshes
 * the active list, then runs the devices in it.
 */
#include "XInput/XInputDeviceManagerIPhone.h"

#include <cstdio>

#include "XBase/XBaseIds.h"
#include "XBase/Zelmo.h"
#include "XInput/XInputUnit.h"
#include "XInput/XJoystickDeviceIPhone.h"
#include "XBase/XLog.h"

ZEL_CLASS_RECORD(XInputDeviceManagerIPhone, "XInputDeviceManagerIPhone", CLSID_XInputDeviceManagerIPhone,
                 &g_XInputUnit, 0);
ZelClass XInputDeviceManagerIPhone::s_Class(&s_XInputDeviceManagerIPhone_Record, nullptr,
                                            &ZelFactory<XInputDeviceManagerIPhone>, kZelCategoryPlain, nullptr);

ZEL_BEGIN_INTERFACE_MAP(XInputDeviceManagerIPhone)
ZEL_INTERFACE_ENTRY(IXInputDeviceManager)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

XInputDeviceManagerIPhone::XInputDeviceManagerIPhone() {
  ZelLogDebugLine("\nCreate MAC keyboard");
  // The order is fixed: ResolveDeviceIndex expects the keyboard at 0, the mouse at 1 and joysticks
  // from 2 on.
  AddDevice(CLSID_XKeyboardDeviceIPhone, 0);
  AddDevice(CLSID_XMouseDeviceIPhone, 1);
  AddDevice(CLSID_XJoystickDeviceIPhone, 2);
  // AddDevice appends an entry even on failure, so the last one is the joystick's, possibly null.
  IXInputDevice* joystick = m_Devices.back();
  // The exact class is compared because the cast below is unchecked.
  if (joystick && joystick->GetClass() == XJoystickDeviceIPhone::StaticClass())
    m_Joystick = static_cast<XJoystickDeviceIPhone*>(joystick);
}

XInputDeviceManagerIPhone::~XInputDeviceManagerIPhone() {
  // Releases through m_Devices alone: it also holds devices that failed to initialize, and
  // m_Active has no references of its own to give back.
  for (IXInputDevice* device : m_Devices)
    if (device) device->Release();
}

// A failure still fills a place in both lists, so later positions don't move: without a mouse,
// entry 1 is null and the joystick stays at 2.
void XInputDeviceManagerIPhone::AddDevice(const _ZELGUID& clsid, uint32_t number) {
  IXInputDevice* device = nullptr;
  if (ZelCreateInstance(clsid, IID_IXInputDevice, reinterpret_cast<void**>(&device)) < 0) device = nullptr;
  // Set before Initialize, so the device can already reach its manager during setup.
  if (device) device->SetManager(this);
  m_Active.push_back(device && device->Initialize(number) >= 0 ? device : nullptr);
  m_Devices.push_back(device);
}

// Only this exact class passes; another manager or null gives null.
XInputDeviceManagerIPhone* XInputDeviceManagerIPhone::From(IXInputDeviceManager* manager) {
  return manager && manager->GetClass() == StaticClass() ? static_cast<XInputDeviceManagerIPhone*>(manager)
                                                         : nullptr;
}

// A failing device doesn't stop the walk, and a later success doesn't hide its error: with no
// active device the result is ZEL_OK.
template <class Op>
ZelResult XInputDeviceManagerIPhone::ForEachActive(Op op) {
  ZelResult last = ZEL_OK;
  for (IXInputDevice* device : m_Active) {
    if (!device) continue;
    const ZelResult r = op(device);
    if (r < 0) last = r;
  }
  return last;
}

ZelResult XInputDeviceManagerIPhone::Update() {
  // Comes first because it can put the keyboard back into the active list, which the pass below
  // then includes. It has no failure result to check.
  RefreshDevices();
  return ForEachActive([](IXInputDevice* device) { return device->Update(nullptr); });
}

ZelResult XInputDeviceManagerIPhone::RefreshDevices() {
  // Written only when it changes: other threads read the entry to push keys.
  if (!m_Devices.empty() && m_Devices[0] && !m_Devices[0]->IsConnected() && m_Active[0] != m_Devices[0])
    m_Active[0] = m_Devices[0];
  return ZEL_OK;
}

IXInputDevice* const* XInputDeviceManagerIPhone::GetDevices(uint32_t* count) {
  RefreshDevices();
  if (count) *count = static_cast<uint32_t>(m_Active.size());
  // This is the live list, not a copy: a later refresh can change its first entry.
  return m_Active.empty() ? nullptr : m_Active.data();
}

int32_t XInputDeviceManagerIPhone::ResolveDeviceIndex(uint32_t controllerType, uint32_t index) const {
  const auto count = static_cast<uint32_t>(m_Devices.size());
  switch (controllerType) {
    case kXInputKeyboard: return 0;
    case kXInputMouse: return 1;
    // The count test also guards the unsigned subtraction, which would wrap with fewer than two
    // devices. With three devices index 0 gives position 2, and index 1 gives -1.
    case kXInputJoystick: return count > 2 && index < count - 2 ? static_cast<int32_t>(index + 2) : -1;
    case kXInputAnyDevice: return index < count ? static_cast<int32_t>(index) : -1;
    default: return -1;
  }
}

IXInputDevice* XInputDeviceManagerIPhone::Resolve(uint32_t controllerType, uint32_t index, int32_t* position) {
  const int32_t at = ResolveDeviceIndex(controllerType, index);
  if (position) *position = at;
  // Null can mean a position out of range or a device that isn't active.
  return at >= 0 && static_cast<size_t>(at) < m_Active.size() ? m_Active[static_cast<size_t>(at)] : nullptr;
}

ZelResult XInputDeviceManagerIPhone::ForFilter(XInputEventCallback callback, const XInputEvent& filter,
                                               FilterOp op) {
  int32_t position = -1;
  IXInputDevice* device = Resolve(filter.deviceKind, static_cast<uint32_t>(filter.binding), &position);
  if (!device) return ZEL_E_FAIL;
  // The caller's binding counts within its type, the device's copy carries the list position: a
  // joystick filter with binding 0 arrives with 2. Registering and unregistering both pass here,
  // so the two filters match.
  XInputEvent copy = filter;
  copy.binding = position;
  return (device->*op)(callback, copy);
}

ZelResult XInputDeviceManagerIPhone::RegisterControlCallback(XInputEventCallback callback, const XInputEvent& filter) {
  return ForFilter(callback, filter, &IXInputDevice::RegisterControlCallback);
}

ZelResult XInputDeviceManagerIPhone::UnregisterControlCallback(XInputEventCallback callback,
                                                               const XInputEvent& filter) {
  return ForFilter(callback, filter, &IXInputDevice::UnregisterControlCallback);
}

ZelResult XInputDeviceManagerIPhone::ForControllerType(XInputEventCallback callback, uint32_t controllerType,
                                                       CallbackOp op) {
  if (controllerType == kXInputAnyDevice)
    return ForEachActive([&](IXInputDevice* device) { return (device->*op)(callback); });
  // Type 5 was handled above, so this turns away 3, 4 and everything from 6 up.
  if (controllerType > kXInputJoystick) return ZEL_E_FAIL;
  // Asks the devices for their type instead of using fixed positions; the first match alone gets
  // the call.
  for (IXInputDevice* device : m_Active)
    if (device && device->GetControllerType() == controllerType) return (device->*op)(callback);
  return ZEL_E_FAIL;
}

ZelResult XInputDeviceManagerIPhone::AddCallback(XInputEventCallback callback, uint32_t controllerType) {
  return ForControllerType(callback, controllerType, &IXInputDevice::AddCallback);
}

ZelResult XInputDeviceManagerIPhone::RemoveCallback(XInputEventCallback callback, uint32_t controllerType) {
  return ForControllerType(callback, controllerType, &IXInputDevice::RemoveCallback);
}

ZelResult XInputDeviceManagerIPhone::GetDeviceState(uint32_t controllerType, uint32_t index, IXDeviceState** state) {
  IXInputDevice* device = Resolve(controllerType, index);
  if (state) *state = device ? device->GetState() : nullptr;
  // Success depends on the device alone: one whose GetState is null still gives ZEL_OK with a null
  // state.
  return device ? ZEL_OK : ZEL_E_FAIL;
}

ZelResult XInputDeviceManagerIPhone::GetControlName(uint32_t controllerType, uint32_t index, uint32_t value,
                                                    uint32_t control, XString& name) {
  IXInputDevice* device = Resolve(controllerType, index);
  return device ? device->GetControlName(value, control, name) : ZEL_E_FAIL;
}

IXInputDevice* XInputDeviceManagerIPhone::GetDevice(uint32_t position) {
  return position < m_Active.size() ? m_Active[position] : nullptr;
}

int32_t XInputDeviceManagerIPhone::GetLastBoundIndex() {
  if (m_Active.empty()) return -1;
  uint32_t mask = 0;
  // Each bound player index sets one bit. The remainder keeps the shift below the width of the
  // mask, so index 32 shares the bit of index 0.
  for (IXInputDevice* device : m_Active)
    if (device && device->IsBound()) mask |= 1u << (static_cast<uint32_t>(device->GetBinding()) % 32);
  // Counts the unbroken run of set bits from 0: bindings 0, 1 and 3 give a run of 2 and the answer
  // 1, while 1 and 3 alone give -1. The limit of 32 keeps the shift valid when the mask is full.
  int32_t run = 0;
  while (run < 32 && (mask & (1u << run)) != 0) ++run;
  return run - 1;
}

void XInputDeviceManagerIPhone::ResetTouchState() {
  // Without a joystick of the expected class there is no touch state to reset.
  if (m_Joystick) m_Joystick->ResetTouchState();
}
