/*
 * Describes the default device to the class system and supplies its refusals: these operations
 * return ZEL_E_NOTIMPL without looking at their arguments, so a platform device overrides the ones
 * it supports and inherits the rest.
 */
#include "XInput/XInputDevice.h"

#include "XBase/XBaseIds.h"
#include "XInput/XInputUnit.h"

ZEL_CLASS_RECORD(XInputDevice, "XInputDevice", CLSID_XInputDevice, &g_XInputUnit, 0);
ZelClass XInputDevice::s_Class(&s_XInputDevice_Record, nullptr, &ZelFactory<XInputDevice>, kZelCategoryPlain,
                               nullptr);

ZEL_BEGIN_INTERFACE_MAP(XInputDevice)
ZEL_INTERFACE_ENTRY(IXInputDevice)
ZEL_INTERFACE_ENTRY(IXTypedObject)
ZEL_END_INTERFACE_MAP()

ZelResult XInputDevice::Update(IXDeviceState** state) {
  // Cleared although the call fails, so a caller that ignores the result doesn't use a stale
  // pointer.
  if (state) *state = nullptr;
  return ZEL_E_NOTIMPL;
}
ZelResult XInputDevice::RegisterControlCallback(XInputEventCallback, const XInputEvent&) { return ZEL_E_NOTIMPL; }
ZelResult XInputDevice::UnregisterControlCallback(XInputEventCallback, const XInputEvent&) { return ZEL_E_NOTIMPL; }
ZelResult XInputDevice::AddCallback(XInputEventCallback) { return ZEL_E_NOTIMPL; }
ZelResult XInputDevice::RemoveCallback(XInputEventCallback) { return ZEL_E_NOTIMPL; }
// The name is left as the caller passed it.
ZelResult XInputDevice::GetControlName(uint32_t, uint32_t, XString&) { return ZEL_E_NOTIMPL; }
ZelResult XInputDevice::Initialize(uint32_t) { return ZEL_E_NOTIMPL; }
ZelResult XInputDevice::PushEvent(uint32_t, bool) { return ZEL_E_NOTIMPL; }
ZelResult XInputDevice::PushEvent(const MouseData&) { return ZEL_E_NOTIMPL; }
